// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_joystick.h"

#include "platform/web/gamepad_mapping.h"
#include "platform/web/web_bridge.h"

namespace {

constexpr uint32_t kJoyErrUnplugged = 167;
constexpr int kStandardLayout = 1;
constexpr int kButtonBits = 32;

// The game reads the pad once a pass and may sleep for seconds between two
// readings (the end of the start); the pad's commands read it at yields. For
// each, a button pressed since its last reading counts as down, let go
// again or not, as a key's tap does.
std::vector<BrowserPad> ReadPads(PadReading reader) {
    std::vector<BrowserPad> pads(static_cast<size_t>(sky_pad_slots()));
    for (size_t slot = 0; slot < pads.size(); ++slot) {
        double axes[2] = {0, 0};
        uint32_t buttons = 0;
        const int kind = sky_pad_read(static_cast<int>(slot), axes, &buttons, static_cast<int>(reader));
        BrowserPad& pad = pads[slot];
        pad.connected = kind != 0;
        pad.standard = kind == kStandardLayout;
        pad.axisX = axes[0];
        pad.axisY = axes[1];
        for (int bit = 0; bit < kButtonBits; ++bit) pad.buttons.push_back(((buttons >> bit) & 1u) != 0);
    }
    return pads;
}

}  // namespace

uint32_t WebJoystick::joyGetPosEx(unsigned id, JOYINFOEX& info) {
    const std::vector<BrowserPad> pads = id == 0 ? ReadPads(PadReading::Joystick) : std::vector<BrowserPad>{};
    steering_ = ChooseSteeringPad(steering_, pads);
    if (steering_ < 0) {
        // A failed reading leaves the stick centred, so nothing moves by itself.
        FillJoyInfo(PadState{}, info);
        return kJoyErrUnplugged;
    }
    FillJoyInfo(PadStateFromBrowser(pads[static_cast<size_t>(steering_)]), info);
    return 0;
}

PadButtons WebJoystick::readButtons() {
    const std::vector<BrowserPad> pads = ReadPads(PadReading::Commands);
    steering_ = ChooseSteeringPad(steering_, pads);
    if (steering_ < 0) return {};
    return PadButtonsFromBrowser(pads[static_cast<size_t>(steering_)]);
}
