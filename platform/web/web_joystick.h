// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/input.h"
#include "platform/keys/pad_commands.h"

// Joystick 0 is one pad of the browser's Gamepad API, with the desktop's
// mapping (see gamepad_mapping.h). The first pad that steers keeps control
// until it is unplugged; then the next one takes over at the next reading.
class WebJoystick : public Joystick, public PadReader {
public:
    uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) override;
    PadButtons readButtons() override;

private:
    int steering_ = -1;
};
