// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Help -> Keys...: every control of the game, one table for the desktop's box
// and the page's. The touch controls exist only in the page.
#include <span>
#include <string_view>

struct KeyHelpLine {
    std::string_view keys;
    std::string_view action;
};

// PageOnly marks a group whose controls exist only in the page.
enum class KeyHelpWhere { Everywhere, PageOnly };

// A heading over rows; `lines` views one of the arrays below, and those are static, so the view
// lasts as long as the program.
struct KeyHelpGroup {
    std::string_view heading;
    std::span<const KeyHelpLine> lines;
    // Groups that do not name a place take Everywhere.
    KeyHelpWhere where = KeyHelpWhere::Everywhere;
};

namespace key_help {

// Each array converts to a span of its own length, so the group table takes them by name with no
// counts written out.
inline constexpr KeyHelpLine kChoosing[] = {
    {"Up, Down", "choose a skydiver"},
    {"Tab", "the bonus sites, once all three skydivers are unlocked"},
    {"Space", "jump with the skydiver chosen"},
};
inline constexpr KeyHelpLine kInTheAir[] = {{"Arrow keys", "steer"}, {"Space", "open the parachute"}};
inline constexpr KeyHelpLine kOnTheGround[] = {{"Space", "go on"}};
inline constexpr KeyHelpLine kAtAnyTime[] = {
    {"F2", "new game"},
    {"F3", "pause the jump, and go on"},
    {"F4", "joystick or gamepad on and off"},
    {"F5", "save the game"},
    {"F7", "load a saved game"},
    {"Ctrl+X", "exit the game"},
    {"F11, Alt+Return", "full screen on and off"},
};
// These rows follow PadCommands: Back held for 800 ms opens the menu bar, and in a box B or Guide
// gives Cancel.
inline constexpr KeyHelpLine kGamepad[] = {
    {"D-pad, left stick", "as the arrow keys (pushed most of the way)"},
    {"A, B, X, Y", "as Space"},
    {"LB, RB", "as Tab"},
    {"Start", "new game"},
    {"Back", "pause the jump, and go on; held: the menu bar"},
    {"Guide", "the menu bar: d-pad to move, A to choose, B to close"},
    {"In a box", "A for OK or Yes, B for No or Cancel, d-pad between buttons"},
    {"Name box", "d-pad up and down: the letter; left and right: the place"},
};
inline constexpr KeyHelpLine kTouch[] = {
    {"Arrow pad", "as the arrow keys; a thumb between two arrows holds both"},
    {"Space", "as Space; a thumb on the pad and one on Space at once"},
    {"F2, F3, Tab", "new game, pause, the bonus sites"},
};

}  // namespace key_help

// The groups appear in this order, and only the touch group gives PageOnly.
inline constexpr KeyHelpGroup kKeyHelp[] = {
    {"Choosing a skydiver", key_help::kChoosing},
    {"In the air", key_help::kInTheAir},
    {"On the ground", key_help::kOnTheGround},
    {"At any time", key_help::kAtAnyTime},
    {"Gamepad (its first press turns it on; F4 turns it off)", key_help::kGamepad},
    {"Touch screen (shown at the first touch)", key_help::kTouch, KeyHelpWhere::PageOnly},
};
