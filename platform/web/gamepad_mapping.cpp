// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/gamepad_mapping.h"

#include <cmath>

namespace {

// Indices into BrowserPad::buttons for the standard layout; the face buttons are 0 up to
// kFaceButtons - 1.
constexpr int kFaceButtons = 4;
constexpr int kLeftShoulder = 4;
constexpr int kRightShoulder = 5;
constexpr int kBack = 8;
constexpr int kStart = 9;
constexpr int kGuide = 16;
constexpr int kPadUp = 12;
constexpr int kPadDown = 13;
constexpr int kPadLeft = 14;
constexpr int kPadRight = 15;
constexpr int kMaxButtons = 32;

// An index past the list the browser reported reads as not pressed, so pads with fewer buttons
// need no check at each caller.
bool Pressed(const BrowserPad& pad, int button) {
    return button < static_cast<int>(pad.buttons.size()) && pad.buttons[static_cast<size_t>(button)];
}

}  // namespace

// The two halves scale separately: 0.5 gives lround(16383.5) = 16384 and -0.5 gives -16384. NaN
// and infinities read as centred.
int16_t StickFromAxis(double axis) {
    if (!std::isfinite(axis)) return 0;
    if (axis >= 1.0) return 32767;
    if (axis <= -1.0) return -32768;
    const double scaled = axis >= 0 ? axis * 32767.0 : axis * 32768.0;
    return static_cast<int16_t>(std::lround(scaled));
}

PadState PadStateFromBrowser(const BrowserPad& pad) {
    PadState state;
    state.stickX = StickFromAxis(pad.axisX);
    state.stickY = StickFromAxis(pad.axisY);
    if (pad.standard) {
        state.up = Pressed(pad, kPadUp);
        state.down = Pressed(pad, kPadDown);
        state.left = Pressed(pad, kPadLeft);
        state.right = Pressed(pad, kPadRight);
        // Face button i sets bit i, so button 2 sets the bit of value 4.
        for (int i = 0; i < kFaceButtons; ++i) {
            if (Pressed(pad, i)) state.buttons |= 1u << i;
        }
        if (Pressed(pad, kLeftShoulder) || Pressed(pad, kRightShoulder)) state.buttons |= kJoyTabButton;
        return state;
    }
    // Every button fires: those past the fourth read as the first, so none
    // is taken for the shoulder's Tab.
    for (int i = 0; i < kMaxButtons; ++i) {
        // Only the first kMaxButtons entries are read, which keeps every shift within a 32-bit
        // mask.
        if (Pressed(pad, i)) state.buttons |= i < kFaceButtons ? 1u << i : 1u;
    }
    return state;
}

// The directions are judged from the same joystick record FillJoyInfo makes for the game, against
// kPadStickLow and kPadStickHigh.
PadButtons PadButtonsFromBrowser(const BrowserPad& pad) {
    PadButtons buttons;
    buttons.a = Pressed(pad, 0);
    buttons.b = Pressed(pad, 1);
    JOYINFOEX info;
    FillJoyInfo(PadStateFromBrowser(pad), info);
    buttons.left = info.dwXpos <= kPadStickLow;
    buttons.right = info.dwXpos >= kPadStickHigh;
    buttons.up = info.dwYpos <= kPadStickLow;
    buttons.down = info.dwYpos >= kPadStickHigh;
    if (!pad.standard) {
        // For an unknown layout every button from the third on counts as other, and start, back
        // and guide stay false.
        for (int i = 2; i < static_cast<int>(pad.buttons.size()); ++i) buttons.other = buttons.other || Pressed(pad, i);
        return buttons;
    }
    buttons.other = Pressed(pad, 2) || Pressed(pad, 3) || Pressed(pad, kLeftShoulder) || Pressed(pad, kRightShoulder);
    buttons.start = Pressed(pad, kStart);
    buttons.back = Pressed(pad, kBack);
    buttons.guide = Pressed(pad, kGuide);
    return buttons;
}

// A current index in range and still connected keeps the pad, even when a standard one comes
// before it. The first pass takes only standard pads and the second any connected pad; pads
// {unknown, standard}, both connected, with current -1 give 1.
int ChooseSteeringPad(int current, const std::vector<BrowserPad>& pads) {
    const int count = static_cast<int>(pads.size());
    if (current >= 0 && current < count && pads[static_cast<size_t>(current)].connected) return current;
    for (const bool knownOnly : {true, false}) {
        for (int i = 0; i < count; ++i) {
            const BrowserPad& pad = pads[static_cast<size_t>(i)];
            if (pad.connected && (pad.standard || !knownOnly)) return i;
        }
    }
    return -1;
}
