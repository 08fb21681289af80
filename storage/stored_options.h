// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

#include "platform/files.h"
#include "platform/main_window.h"

// The Options menu's choices, kept in the settings (platform/settings/
// setting_keys.h) so that a new run starts with the player's own.
struct StoredOptions {
    int16_t difficulty = 1;
    bool joystick = false;
    bool music = true;
    bool gradients = true;
};

// The kept choices; a missing or unreadable value gives the table's default
// for that choice (difficulty 1, joystick off, music and gradients on).
StoredOptions ReadStoredOptions(SettingsStore& settings);
void StoreDifficulty(SettingsStore& settings, int16_t difficulty);
// Keeps the check mark of an Options item; other items are not kept.
void StoreOptionMark(SettingsStore& settings, MenuItem item, bool checked);
