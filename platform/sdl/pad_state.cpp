// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/pad_state.h"

#include <bit>
#include <cstdlib>

namespace {

uint32_t StickPosition(int16_t value) {
    if (std::abs(value) < kPadDeadZone) return kPadCentre;
    return static_cast<uint32_t>(value + 32768);
}

// A d-pad direction pressed is the stick pushed all the way; both directions
// of an axis at once cancel out and leave the stick to decide.
uint32_t AxisPosition(int16_t stick, bool towardsLow, bool towardsHigh) {
    if (towardsLow && !towardsHigh) return kPadFullLow;
    if (towardsHigh && !towardsLow) return kPadFullHigh;
    return StickPosition(stick);
}

}  // namespace

void FillJoyInfo(const PadState& state, JOYINFOEX& info) {
    info.dwXpos = AxisPosition(state.stickX, state.left, state.right);
    info.dwYpos = AxisPosition(state.stickY, state.up, state.down);
    info.dwButtons = state.buttons;
    info.dwButtonNumber = static_cast<uint32_t>(std::popcount(state.buttons));
}
