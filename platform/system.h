// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

// Time. Game code reads time only from here, so tests can run a virtual clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Blocks for `milliSeconds` without handling any window event.
    virtual void Sleep(int milliSeconds) = 0;
    virtual int64_t nowMs() = 0;
};

// The window system's event delivery.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Delivers every pending event (menu commands, dialog input, repaints).
    virtual void yield() = 0;
    // Waits up to `milliSeconds` for events, delivering them as they come.
    virtual void waitEvents(int milliSeconds) = 0;
};

// Uniform random numbers in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float Rnd() = 0;
    // Re-seeds from the clock.
    virtual void Randomize() = 0;
};

// Bits per pixel of the primary display, or -1 when it cannot be asked.
class DisplayInfo {
public:
    virtual ~DisplayInfo() = default;
    virtual int bitsPerPixel() = 0;
};

// Ends the process at once: nothing after the call runs.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    [[noreturn]] virtual void endProgram(int exitCode) = 0;
};
