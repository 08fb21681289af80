// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QSize>

#include "platform/files.h"

// What the main window keeps of itself between runs, in the settings
// section "Window" (platform/settings/setting_keys.h): its client size,
// whether it was maximised and whether it was full screen (maximised then
// being the state full screen returns to).
struct WindowSettings {
    QSize clientSize;
    bool fullScreen = false;
    bool maximized = false;
    bool sizeKept = false;  // false: the first-run size, nothing kept
};

// The kept settings; a missing, unreadable or impossible size (smaller than
// `smallest`) gives `firstRun`. A size kept on a larger screen is given as it
// was kept: the window fits it to this screen and its own frame.
WindowSettings loadWindowSettings(SettingsStore& store, QSize firstRun, QSize smallest);
void saveClientSize(SettingsStore& store, QSize size);
void saveFullScreen(SettingsStore& store, bool on);
void saveMaximized(SettingsStore& store, bool on);

// The window's own Options: "Whole Multiples Only", under `[Options]` with
// the game's; anything but a kept truth value reads as off.
bool loadWholeMultiplesOnly(SettingsStore& store);
void saveWholeMultiplesOnly(SettingsStore& store, bool on);
