// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string_view>

struct _SDL_Joystick;

// A pad that exists only inside this program, for the end-to-end tests: SDL
// lists it among the joysticks as a game controller with every standard
// button and axis, and the game reads it as it reads a plugged-in pad.
// The test sets its controls through `apply`.
class VirtualPad {
public:
    // Attaches the pad; `attached()` says whether SDL took it.
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return stick_ != nullptr; }
    // One control as "NAME VALUE", NAME in SDL's words for a controller's
    // buttons and axes ("a", "start", "guide", "dpup", "leftx"): a button
    // 1 (down) or 0 (up), an axis -32768 to 32767. False for anything else.
    bool apply(std::string_view line);

private:
    bool started_ = false;
    _SDL_Joystick* stick_ = nullptr;
};
