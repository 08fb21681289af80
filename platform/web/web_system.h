// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/system.h"

// Browsers show every page in full colour: no depth to warn about.
class WebDisplayInfo : public DisplayInfo {
public:
    int bitsPerPixel() override { return 32; }
};

// The device the player used last, as the page has seen it: its keys, its
// touch controls, and the pad as the pad driver tells it.
class WebInputDevices : public InputDevices {
public:
    InputDevice lastUsed() override;
};

// The game's end replaces the page with a short note and a link to start again.
class WebProcessControl : public ProcessControl {
public:
    [[noreturn]] void endProgram(int exitCode) override;
    // Runs first: what the session still has to hand over (its recording).
    std::function<void()> beforeEnd;
};

// Lines for the developer, in the browser's console.
class ConsoleLog : public Log {
public:
    void write(const std::string& line) override;
};
