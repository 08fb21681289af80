// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The browser's composition root: every web service made in one place and
// bundled as the `Platform` the game is given.
#include "platform/platform.h"
#include "platform/posix/ini_settings_store.h"
#include "platform/posix/seeded_random.h"
#include "platform/web/web_dialogs.h"
#include "platform/web/web_event_pump.h"
#include "platform/web/web_file_dialogs.h"
#include "platform/web/web_file_system.h"
#include "platform/web/web_graphics_device.h"
#include "platform/web/web_joystick.h"
#include "platform/web/web_keyboard.h"
#include "platform/web/web_main_window.h"
#include "platform/web/web_message_boxes.h"
#include "platform/web/web_midi_synth.h"
#include "platform/web/web_pad_driver.h"
#include "platform/web/web_system.h"

// Made once by main() and never destroyed (the game never returns). The
// construction opens the browser's file store and waits until it is ready.
class WebPlatform {
public:
    WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    Platform& platform() { return platform_; }
    WebEventPump& events() { return events_; }
    WebClock& clock() { return clock_; }
    WebProcessControl& process() { return process_; }
    // Where the page's own options (Whole Multiples Only) are kept from now
    // on: a replay keeps them in its copy of the settings.
    void keepSettingsIn(SettingsStore* settings) { windowSettings_ = settings ? settings : &settings_; }

private:
    void applyWholeMultiplesOnly(bool on);

    WebClock clock_;
    WebKeyboard keyboard_;
    WebMainWindow window_;
    WebMessageBoxes messages_{clock_, keyboard_};
    WebDialogs dialogs_;
    WebFileDialogs fileDialogs_{clock_, keyboard_};
    WebEventPump events_{clock_, keyboard_, window_, dialogs_};
    SeededRandom random_;
    WebDisplayInfo display_;
    WebProcessControl process_;
    WebJoystick joystick_;
    WebInputDevices inputDevices_;
    WebFileSystem files_{clock_};
    ConsoleLog log_;
    IniSettingsStore settings_{files_, "/player/skyplunge.ini"};
    SettingsStore* windowSettings_ = &settings_;
    WebGraphicsDevice graphics_;
    WebMidiSynth midi_;
    WebPadDriver pad_{joystick_, window_};
    Platform platform_;
};
