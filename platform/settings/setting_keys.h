// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <optional>
#include <string>

#include "platform/files.h"

// Every value the game and its window keep in the player's settings, with
// its place, its kind, its default and what it may be. The game (storage/),
// the desktop's window and the browser's page all read and write through
// this table, so a key is spelt, parsed and bounded in one place only.
enum class SettingKind { Flag, Number };

struct SettingKey {
    const char* section;
    const char* name;
    SettingKind kind;
    int byDefault;  // a flag's: 0 off, 1 on
    int least = 0;  // a number's range; a value outside it reads as missing
    int most = 0;
};

namespace Setting {

inline constexpr SettingKey Difficulty{"Options", "Difficulty", SettingKind::Number, 1, 1, 5};
inline constexpr SettingKey Joystick{"Options", "Joystick", SettingKind::Flag, 0};
inline constexpr SettingKey Music{"Options", "Music", SettingKind::Flag, 1};
inline constexpr SettingKey Gradients{"Options", "Gradients", SettingKind::Flag, 1};
// The window's own option, beside the game's.
inline constexpr SettingKey WholeMultiplesOnly{"Options", "WholeMultiplesOnly", SettingKind::Flag, 0};

// The fallers whose landing on a normal site unlocked them.
inline constexpr SettingKey UnlockedCorvan{"Bonus", "Corvan", SettingKind::Flag, 0};
inline constexpr SettingKey UnlockedDarragh{"Bonus", "Darragh", SettingKind::Flag, 0};
inline constexpr SettingKey UnlockedKhanh{"Bonus", "Khanh", SettingKind::Flag, 0};

// The desktop window's client size (no default: the window works out its
// first-run size from the screen) and state. A size kept on a larger screen
// is in range; the window reduces it to fit.
inline constexpr int kLargestWindowSide = 16'777'215;
inline constexpr SettingKey WindowWidth{"Window", "Width", SettingKind::Number, 0, 1, kLargestWindowSide};
inline constexpr SettingKey WindowHeight{"Window", "Height", SettingKind::Number, 0, 1, kLargestWindowSide};
inline constexpr SettingKey WindowMaximized{"Window", "Maximized", SettingKind::Flag, 0};
inline constexpr SettingKey WindowFullScreen{"Window", "FullScreen", SettingKind::Flag, 0};

inline constexpr const SettingKey* kAll[] = {
    &Difficulty,      &Joystick,      &Music,       &Gradients,    &WholeMultiplesOnly, &UnlockedCorvan,
    &UnlockedDarragh, &UnlockedKhanh, &WindowWidth, &WindowHeight, &WindowMaximized,    &WindowFullScreen,
};

}  // namespace Setting

// A kept text as a truth value: "True" or "False" in any letter case, or a
// number, true unless it is 0; nothing for any other text. Spaces around
// either are not part of it.
std::optional<bool> parseSettingFlag(const std::string& text);
// A whole decimal number, spaces around it allowed; nothing for any other text.
std::optional<int> parseSettingNumber(const std::string& text);

// The flag's kept value, or its default when it is missing or unreadable.
bool readFlag(SettingsStore& store, const SettingKey& key);
// The number's kept value, or nothing when it is missing, unreadable or out
// of its range; the caller decides (most take `key.byDefault`).
std::optional<int> readNumber(SettingsStore& store, const SettingKey& key);
// Written as the game has always written them: "True"/"False", decimal.
void saveFlag(SettingsStore& store, const SettingKey& key, bool on);
void saveNumber(SettingsStore& store, const SettingKey& key, int value);
