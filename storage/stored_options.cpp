// SPDX-License-Identifier: GPL-2.0-or-later
#include "storage/stored_options.h"

#include <charconv>
#include <optional>
#include <string>

#include "storage/bonus_flags.h"

namespace {

const char* const kSection = "Options";
constexpr int16_t kEasiest = 1;
constexpr int16_t kHardest = 5;

const char* MarkKey(MenuItem item) {
    switch (item) {
        case MenuItem::Joystick: return "Joystick";
        case MenuItem::MIDI: return "Music";
        case MenuItem::Gradients: return "Gradients";
        default: return nullptr;
    }
}

bool ReadMark(SettingsStore& settings, MenuItem item, bool byDefault) {
    return SettingTextAsBoolean(settings.GetSetting(kSection, MarkKey(item), "")).value_or(byDefault);
}

// A whole number from 1 to 5, nothing else.
std::optional<int16_t> ParseDifficulty(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < kEasiest || value > kHardest) return std::nullopt;
    return static_cast<int16_t>(value);
}

}  // namespace

StoredOptions ReadStoredOptions(SettingsStore& settings) {
    StoredOptions options;
    options.difficulty = ParseDifficulty(settings.GetSetting(kSection, "Difficulty", "")).value_or(options.difficulty);
    options.joystick = ReadMark(settings, MenuItem::Joystick, options.joystick);
    options.music = ReadMark(settings, MenuItem::MIDI, options.music);
    options.gradients = ReadMark(settings, MenuItem::Gradients, options.gradients);
    return options;
}

void StoreDifficulty(SettingsStore& settings, int16_t difficulty) {
    settings.SaveSetting(kSection, "Difficulty", std::to_string(difficulty));
}

void StoreOptionMark(SettingsStore& settings, MenuItem item, bool checked) {
    if (const char* key = MarkKey(item)) settings.SaveSetting(kSection, key, checked ? "True" : "False");
}
