// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/keys/pad_commands.h"

namespace {

const char* const kTurnedOnNote = "Gamepad on: Start plays, Back pauses, A jumps. F4 turns it off.";

PadButtons Pressed(const PadButtons& now, const PadButtons& before) {
    PadButtons down;
    down.a = now.a && !before.a;
    down.b = now.b && !before.b;
    down.other = now.other && !before.other;
    down.start = now.start && !before.start;
    down.back = now.back && !before.back;
    down.guide = now.guide && !before.guide;
    down.up = now.up && !before.up;
    down.down = now.down && !before.down;
    down.left = now.left && !before.left;
    down.right = now.right && !before.right;
    return down;
}

// A button, not a direction: a stick or a trigger resting off its middle
// (a device read as a plain joystick) is no press of the player's.
bool AButtonWentDown(const PadButtons& now, const PadButtons& before) {
    PadButtons down = Pressed(now, before);
    down.up = down.down = down.left = down.right = false;
    return down.any();
}

}  // namespace

// Follows the option's mark, whoever changes it: a mark taken away is the
// player turning the pad off.
bool PadCommands::noteOption(bool on) {
    if (optionWasOn_ && !on) turnedOffByPlayer_ = true;
    optionWasOn_ = on;
    return on;
}

bool PadCommands::read(const PadButtons& now, int64_t nowMs, PadTargets& to) {
    // What is down at the first reading was down before the game looked.
    if (!readBefore_) {
        readBefore_ = true;
        last_ = now;
    }
    // Taken before anything acts: a press may open a box whose own event loop
    // reads the pad again, and must not find the same press there.
    const PadButtons before = last_;
    last_ = now;
    const bool on = noteOption(to.joystickOn());
    const bool ignored = !on && turnedOffByPlayer_;
    const bool used = !ignored && Pressed(now, before).any();
    if (ignored) {
        backDownSince_ = -1;
    } else if (to.boxHasPad()) {
        backDownSince_ = -1;
        inBox(now, before, nowMs, to);
    } else {
        if (!on && AButtonWentDown(now, before)) {
            to.menuCommand(MenuItem::Joystick);
            if (noteOption(to.joystickOn()) && !told_) {
                told_ = true;
                to.tell(kTurnedOnNote);
            }
        }
        if (optionWasOn_) inGame(now, before, nowMs, to);
    }
    return used;
}

// Back is Pause when let go soon, the menu bar when held.
void PadCommands::inGame(const PadButtons& now, const PadButtons& before, int64_t nowMs, PadTargets& to) {
    const PadButtons down = Pressed(now, before);
    if (down.start) to.menuCommand(MenuItem::NewGame);
    if (down.back) backDownSince_ = nowMs;
    if (!now.back && before.back && backDownSince_ >= 0) to.menuCommand(MenuItem::Pause);
    if (!now.back) backDownSince_ = -1;
    const bool backHeld = backDownSince_ >= 0 && nowMs - backDownSince_ >= kBackHoldMs;
    if (down.guide || backHeld) {
        backDownSince_ = -1;
        to.openMenuBar();
    }
}

void PadCommands::inBox(const PadButtons& now, const PadButtons& before, int64_t nowMs, PadTargets& to) {
    const PadButtons down = Pressed(now, before);
    if (down.a) to.boxKey(PadKey::Accept);
    if (down.b || down.guide) to.boxKey(PadKey::Cancel);
    struct Direction {
        bool now, down;
        PadKey key;
    };
    const Direction directions[] = {{now.up, down.up, PadKey::Up},
                                    {now.down, down.down, PadKey::Down},
                                    {now.left, down.left, PadKey::Left},
                                    {now.right, down.right, PadKey::Right}};
    for (const Direction& direction : directions) {
        if (direction.down) {
            to.boxKey(direction.key);
            repeatAt_ = nowMs + kRepeatDelayMs;
        } else if (direction.now && nowMs >= repeatAt_) {
            to.boxKey(direction.key);
            repeatAt_ = nowMs + kRepeatEveryMs;
        }
    }
}
