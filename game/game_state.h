#pragma once
#include <array>
#include <cstdint>
#include <string>

// Booleans of the game state are 16-bit integers: -1 true, 0 false; a toggle
// takes the bitwise complement.
using Boolean = int16_t;
constexpr Boolean True = -1;
constexpr Boolean False = 0;
inline Boolean ToBoolean(bool value) { return value ? True : False; }

// The screens the main loop draws.
enum : int16_t {
    StateTitle = 0,
    StateJump = 1,
    StateComplete = 2,
    StateIntro = 4,
    StateSelect = 5,
};

// The version is the build's project version, defined once in the top CMakeLists.txt.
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

// The landing target of a level: scroll values strictly between the bounds.
struct TargetZone {
    int16_t MaxX = 0;
    int16_t MinX = 0;
    int16_t MaxY = 0;
    int16_t MinY = 0;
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
