// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <optional>
#include <string>

// Where the unlock flags live in the settings store.
inline const char* const kBonusSection = "Bonus";
inline const char* const kUnlockedText = "True";

// A stored flag's text as a truth value: "True"/"False" in any letter case, a
// number is true unless it is 0, and any other text is false.
bool SettingTextToBoolean(const std::string& text);
// The same reading, but nothing for a text that is neither a word of truth
// nor a number, so a caller can fall back on a default of its own.
std::optional<bool> SettingTextAsBoolean(const std::string& text);
