// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "platform/main_window.h"

// The buttons of a pad at one reading, by what they do. The game itself
// reads the pad through the joystick record (steering, A to jump, a
// shoulder button for the bonus sites); these are the presses the window
// handles around it: the menu commands, the boxes and the menu bar.
struct PadButtons {
    bool a = false;      // the bottom face button: OK, Yes
    bool b = false;      // the right face button: No, Cancel
    bool other = false;  // any other button the game reads as fire, the shoulders
    bool start = false;
    bool back = false;   // Back, Select, View
    bool guide = false;  // the pad's own menu button
    bool up = false;     // d-pad, or the left stick pushed most of the way
    bool down = false;
    bool left = false;
    bool right = false;

    bool any() const { return a || b || other || start || back || guide || up || down || left || right; }
};

// A pad read by role: the desktop's SDL pad, the browser's Gamepad API.
class PadReader {
public:
    virtual ~PadReader() = default;
    // Nothing pressed while no pad is there.
    virtual PadButtons readButtons() = 0;
};

// A press meant for a box or the menu bar.
enum class PadKey { Accept, Cancel, Up, Down, Left, Right };

// Where the pad's presses go: the window on the desktop, the page in the browser.
class PadTargets {
public:
    virtual ~PadTargets() = default;
    // The Options menu's joystick mark.
    virtual bool joystickOn() const = 0;
    // A command of the menu bar, as a click or its shortcut gives it (the
    // game records it and ignores it while the item is disabled).
    virtual void menuCommand(MenuItem item) = 0;
    // True while a box, the name box or the menu bar takes the pad's presses.
    virtual bool boxHasPad() const = 0;
    virtual void boxKey(PadKey key) = 0;
    virtual void openMenuBar() = 0;
    // A short note that goes away by itself: no box to answer.
    virtual void tell(const std::string& text) = 0;
};

// Turns a pad's readings into commands. A button acts when it goes down; the
// d-pad repeats in a box while held, so the letter picker runs through the
// characters. The first button pressed in a session with the joystick option
// off turns it on, as F4 would, and then acts; once the player has turned the
// option off, the pad does nothing more until the next session.
class PadCommands {
public:
    // True when the player used the pad at this reading: a button or a
    // direction went down while the pad is on, or may be turned on by it.
    bool read(const PadButtons& now, int64_t nowMs, PadTargets& to);

    // How long Back is held to open the menu bar, and the d-pad's repeat in a box.
    static constexpr int64_t kBackHoldMs = 800;
    static constexpr int64_t kRepeatDelayMs = 400;
    static constexpr int64_t kRepeatEveryMs = 120;

private:
    bool noteOption(bool on);
    void inBox(const PadButtons& now, const PadButtons& before, int64_t nowMs, PadTargets& to);
    void inGame(const PadButtons& now, const PadButtons& before, int64_t nowMs, PadTargets& to);

    PadButtons last_;
    bool readBefore_ = false;
    bool optionWasOn_ = false;
    bool turnedOffByPlayer_ = false;
    bool told_ = false;
    int64_t backDownSince_ = -1;  // -1: released, or already used to open the menu bar
    int64_t repeatAt_ = 0;        // when a held d-pad direction in a box acts again
};
