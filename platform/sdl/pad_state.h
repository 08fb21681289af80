// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

#include "platform/input.h"

// What one device shows at a reading, before it becomes a joystick record:
// the stick as SDL gives it (-32768..32767), the d-pad, and the buttons that
// count as the fire button, one bit each.
struct PadState {
    int16_t stickX = 0;
    int16_t stickY = 0;
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    uint32_t buttons = 0;
};

// Positions of the joystick record: 0 full left or up, 65535 full right or
// down, 32767 centred.
constexpr uint32_t kPadCentre = 32767;
constexpr uint32_t kPadFullLow = 0;
constexpr uint32_t kPadFullHigh = 65535;

// A stick this close to its middle reads exactly centred, so a worn stick at
// rest never moves anything. Steering needs far more (about 70 % of the way).
constexpr int kPadDeadZone = 8000;

// Where a record's axis counts as pushed for the boxes and the menu bar: the
// game's own steering windows.
constexpr uint32_t kPadStickLow = 10000;
constexpr uint32_t kPadStickHigh = 55024;

// Fills the position and button fields of `info`; the others keep their values.
void FillJoyInfo(const PadState& state, JOYINFOEX& info);
