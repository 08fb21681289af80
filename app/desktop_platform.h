// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <memory>

#include "app/test_pad.h"
#include "platform/platform.h"
#include "platform/posix/ini_settings_store.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_process.h"
#include "platform/posix/seeded_random.h"
#include "platform/posix/stderr_log.h"
#include "platform/qt/ending_signals.h"
#include "platform/qt/qt_display_info.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_graphics_device.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_modeless_dialogs.h"
#include "platform/qt/qt_pad_driver.h"
#include "platform/sdl/sdl_joystick.h"

// The desktop's composition root: every real service of the Linux desktop
// made and bundled here, and nowhere else. Qt draws and runs the window and
// its dialogs, SDL reads the pads, FluidSynth plays the tunes, the C library
// keeps the files, the time and the log. Needs a QApplication; the main
// window exists from construction on and appears when the game shows it.
class DesktopPlatform {
public:
    DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    Platform& platform() { return platform_; }
    QtMainWindow& window() { return window_; }
    // SIGTERM and SIGHUP: until the game is given them, they end the program
    // with status 0, the window's size written.
    EndingSignals& endingSignals() { return endingSignals_; }

private:
    StderrLog log_;               // first: the others may speak from their constructors on
    LastInputDevice lastDevice_;  // as the keyboard and the pad tell it
    QtKeyboard keyboard_;
    PosixFileSystem files_;      // before the settings, written through it
    IniSettingsStore settings_;  // before the window, which keeps its size there
    QtMainWindow window_;
    QtMessageBoxes messages_;
    QtModelessDialogs dialogs_;
    QtFileDialogs fileDialogs_;
    PosixClock clock_;
    QtEventPump events_;
    SeededRandom random_;
    QtDisplayInfo display_;
    PosixProcessControl process_;
    SdlJoystick joystick_;
    std::unique_ptr<TestPad> testPad_;  // only when a test asks for one (SKY_TEST_PAD)
    QtGraphicsDevice graphics_;
    std::unique_ptr<MidiSynth> midi_;
    QtPadDriver pad_{joystick_, window_};  // the pad's commands, boxes and menus around the game
    Platform platform_;
    EndingSignals endingSignals_{[this] { process_.endProgram(0); }};
};
