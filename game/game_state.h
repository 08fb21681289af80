// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/landing_targets.h"
#include "platform/boolean.h"

// The screens the main loop draws.
enum : int16_t {
    StateTitle = 0,
    StateJump = 1,
    StateComplete = 2,
    StateIntro = 4,
    StateSelect = 5,
};

// "major.minor", from the build (the project's version in the top CMakeLists.txt).
inline std::string VersionText() { return SKYPLUNGE_VERSION; }

// A skydiver of the roster, or the one in play.
struct Faller {
    std::string Name;
    std::string Country;
    int16_t Agility = 0;
    int16_t Weight = 0;
    std::string Sprite;
    int16_t Width = 0;
    int16_t Height = 0;
};

// The state shared between the main window and its dialogs.
struct GameGlobals {
    Boolean BonusOpen = False;
    std::array<std::string, 6> CourseNames{};  // index 1 to 5
    int16_t Difficulty = 0;
    int16_t GameState = StateTitle;
    std::string HighScoreName;
    int16_t HighScore = 0;
};

// Adds to a 16-bit value, staying at the type's limits instead of wrapping.
inline void AddClamped(int16_t& value, int delta) {
    int sum = value + delta;
    if (sum > INT16_MAX) sum = INT16_MAX;
    if (sum < INT16_MIN) sum = INT16_MIN;
    value = static_cast<int16_t>(sum);
}
