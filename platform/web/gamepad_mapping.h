// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <vector>

#include "platform/keys/pad_commands.h"
#include "platform/sdl/pad_state.h"

// One entry of the browser's gamepad list, as the page reads it.
struct BrowserPad {
    bool connected = false;
    // The browser knows the pad's layout ("standard" mapping): face buttons
    // 0-3, d-pad 12-15, left stick on axes 0 and 1.
    bool standard = false;
    double axisX = 0.0;  // -1 full left .. 1 full right
    double axisY = 0.0;  // -1 full up .. 1 full down
    std::vector<bool> buttons;
};

// The pad as the desktop reads it: a known layout steers with its left stick
// and d-pad, fires with any face button and gives Tab with a shoulder
// button; an unknown one steers with its first two axes and fires with every
// button.
PadState PadStateFromBrowser(const BrowserPad& pad);

// Its buttons by role, for the commands around the game; an unknown layout's
// first button is A and its second B.
PadButtons PadButtonsFromBrowser(const BrowserPad& pad);

// A browser axis as a stick position: -1 is -32768 and 1 is 32767, so full
// deflection reaches both ends of the joystick record.
int16_t StickFromAxis(double axis);

// Which pad steers: the one that has it keeps it while connected; otherwise
// the first pad of a known layout, else the first of any; -1 when none is.
int ChooseSteeringPad(int current, const std::vector<BrowserPad>& pads);
