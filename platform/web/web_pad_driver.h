// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

#include "platform/keys/pad_commands.h"

class WebMainWindow;

// The pad around the game in the browser, as on the desktop (see
// PadCommands): read at the game's yields and while a box waits, its presses
// become the menu commands, the boxes' answers and moves in the page's menu
// bar. Menu commands reach the game only from a yield, never from inside a box.
class WebPadDriver : public PadTargets {
public:
    WebPadDriver(PadReader& pad, WebMainWindow& window) : pad_(pad), window_(window) {}

    // Reads the pad when the last reading is a few milliseconds old.
    void poll(double nowMs);
    // Up, Down, Left or Right for the name box's letter picker (a key or the pad).
    static void pickInNameBox(PadKey key);

    bool joystickOn() const override;
    void menuCommand(MenuItem item) override;
    bool boxHasPad() const override;
    void boxKey(PadKey key) override;
    void openMenuBar() override;
    void tell(const std::string& text) override;

    static constexpr double kReadEveryMs = 20;

private:
    PadReader& pad_;
    WebMainWindow& window_;
    PadCommands commands_;
    double lastReadMs_ = -1e9;
};
