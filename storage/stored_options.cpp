// SPDX-License-Identifier: GPL-2.0-or-later
#include "storage/stored_options.h"

#include "platform/settings/setting_keys.h"

namespace {

// Only these three Options items have a stored flag; nullptr makes StoreOptionMark ignore every
// other item.
const SettingKey* MarkKey(MenuItem item) {
    switch (item) {
        case MenuItem::Joystick: return &Setting::Joystick;
        case MenuItem::MIDI: return &Setting::Music;
        case MenuItem::Gradients: return &Setting::Gradients;
        default: return nullptr;
    }
}

}  // namespace

StoredOptions ReadStoredOptions(SettingsStore& settings) {
    StoredOptions options;
    // When readNumber gives nothing for a missing or unreadable value, the key's own default is
    // used.
    options.difficulty =
        static_cast<int16_t>(readNumber(settings, Setting::Difficulty).value_or(Setting::Difficulty.byDefault));
    options.joystick = readFlag(settings, Setting::Joystick);
    options.music = readFlag(settings, Setting::Music);
    options.gradients = readFlag(settings, Setting::Gradients);
    return options;
}

void StoreDifficulty(SettingsStore& settings, int16_t difficulty) {
    saveNumber(settings, Setting::Difficulty, difficulty);
}

void StoreOptionMark(SettingsStore& settings, MenuItem item, bool checked) {
    if (const SettingKey* key = MarkKey(item)) saveFlag(settings, *key, checked);
}
