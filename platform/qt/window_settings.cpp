// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/window_settings.h"

#include <optional>

#include "platform/settings/setting_keys.h"

WindowSettings loadWindowSettings(SettingsStore& store, QSize firstRun, QSize smallest) {
    // Starts as the first-run size with sizeKept false, and any check that fails below leaves it
    // that way.
    WindowSettings settings{firstRun, false};
    const std::optional<int> width = readNumber(store, Setting::WindowWidth);
    const std::optional<int> height = readNumber(store, Setting::WindowHeight);
    // Both dimensions must read; a width or height alone is dropped.
    if (width && height) {
        const QSize kept(*width, *height);
        // A size under `smallest` in either dimension is refused; a size too large for this screen
        // passes, and the window fits it later.
        if (kept.width() >= smallest.width() && kept.height() >= smallest.height()) {
            settings.clientSize = kept;
            settings.sizeKept = true;
        }
    }
    // The flags are read even when the size was refused, so a full-screen or maximised state
    // survives a bad size.
    settings.fullScreen = readFlag(store, Setting::WindowFullScreen);
    settings.maximized = readFlag(store, Setting::WindowMaximized);
    return settings;
}

// Width and height are stored as two separate numbers, and loadWindowSettings reads them back as a
// pair.
void saveClientSize(SettingsStore& store, QSize size) {
    saveNumber(store, Setting::WindowWidth, size.width());
    saveNumber(store, Setting::WindowHeight, size.height());
}

void saveFullScreen(SettingsStore& store, bool on) { saveFlag(store, Setting::WindowFullScreen, on); }

void saveMaximized(SettingsStore& store, bool on) { saveFlag(store, Setting::WindowMaximized, on); }

bool loadWholeMultiplesOnly(SettingsStore& store) { return readFlag(store, Setting::WholeMultiplesOnly); }

void saveWholeMultiplesOnly(SettingsStore& store, bool on) { saveFlag(store, Setting::WholeMultiplesOnly, on); }
