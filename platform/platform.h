// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/main_window.h"
#include "platform/message_box.h"
#include "platform/midi_synth.h"
#include "platform/surface.h"
#include "platform/system.h"

struct PlatformOverrides;

// Every operating-system service the game calls, handed to it in one bundle.
// A real platform fills it in its composition root (app/desktop_platform.cpp,
// app/web_platform.cpp) and the stand-in in platform/fake; whatever stands
// between the game and a platform (the recorder, the player, a test that swaps
// one service) starts from an existing bundle and replaces what it handles,
// with `with`. A new service is a member here, in PlatformOverrides and in
// `with`, in each composition root and in the stand-in.
struct Platform {
    MainWindow& window;
    MessageBoxes& messages;
    ModelessDialogs& dialogs;
    FileDialogs& fileDialogs;
    Clock& clock;
    EventPump& events;
    RandomSource& random;
    DisplayInfo& display;
    ProcessControl& process;
    Keyboard& keyboard;
    Joystick& joystick;
    InputDevices& inputDevices;
    FileSystem& files;
    SettingsStore& settings;
    GraphicsDevice& graphics;
    MidiSynth& midi;
    Log& log;

    // The same bundle with the services `replaced` names in place of these.
    Platform with(const PlatformOverrides& replaced) const;
};

// The services a layer puts in place of a bundle's own; null keeps the bundle's.
struct PlatformOverrides {
    MainWindow* window = nullptr;
    MessageBoxes* messages = nullptr;
    ModelessDialogs* dialogs = nullptr;
    FileDialogs* fileDialogs = nullptr;
    Clock* clock = nullptr;
    EventPump* events = nullptr;
    RandomSource* random = nullptr;
    DisplayInfo* display = nullptr;
    ProcessControl* process = nullptr;
    Keyboard* keyboard = nullptr;
    Joystick* joystick = nullptr;
    InputDevices* inputDevices = nullptr;
    FileSystem* files = nullptr;
    SettingsStore* settings = nullptr;
    GraphicsDevice* graphics = nullptr;
    MidiSynth* midi = nullptr;
    Log* log = nullptr;
};

inline Platform Platform::with(const PlatformOverrides& replaced) const {
    auto pick = [](auto* replacement, auto& own) -> decltype(own) { return replacement ? *replacement : own; };
    return Platform{pick(replaced.window, window),
                    pick(replaced.messages, messages),
                    pick(replaced.dialogs, dialogs),
                    pick(replaced.fileDialogs, fileDialogs),
                    pick(replaced.clock, clock),
                    pick(replaced.events, events),
                    pick(replaced.random, random),
                    pick(replaced.display, display),
                    pick(replaced.process, process),
                    pick(replaced.keyboard, keyboard),
                    pick(replaced.joystick, joystick),
                    pick(replaced.inputDevices, inputDevices),
                    pick(replaced.files, files),
                    pick(replaced.settings, settings),
                    pick(replaced.graphics, graphics),
                    pick(replaced.midi, midi),
                    pick(replaced.log, log)};
}
