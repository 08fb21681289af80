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

// Every operating-system service the game calls, handed to it in one bundle.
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
    FileSystem& files;
    SettingsStore& settings;
    GraphicsDevice& graphics;
    MidiSynth& midi;
    Log& log;
};
