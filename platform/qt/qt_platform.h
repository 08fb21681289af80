#pragma once
#include <memory>

#include "platform/platform.h"
#include "platform/posix/ini_settings_store.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/stderr_log.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_graphics_device.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_modeless_dialogs.h"
#include "platform/qt/qt_system.h"
#include "platform/sdl/sdl_joystick.h"

// Every real platform service in one owner, for the program's main(). Needs a
// QApplication. The main window exists from construction on and appears when
// the game shows it.
class QtPlatform {
public:
    explicit QtPlatform(MidiSynth& midi);
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    Platform& platform() { return platform_; }
    QtMainWindow& window() { return window_; }

private:
    QtKeyboard keyboard_;
    PosixFileSystem files_;      // before the settings, written through it
    IniSettingsStore settings_;  // before the window, which keeps its size there
    QtMainWindow window_;
    QtMessageBoxes messages_;
    QtModelessDialogs dialogs_;
    QtFileDialogs fileDialogs_;
    QtClock clock_;
    QtEventPump events_;
    QtRandom random_;
    QtDisplayInfo display_;
    QtProcessControl process_;
    SdlJoystick joystick_;
    QtGraphicsDevice graphics_;
    StderrLog log_;
    Platform platform_;
};
