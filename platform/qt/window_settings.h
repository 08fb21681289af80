#pragma once
#include <QSize>

#include "platform/files.h"

// What the main window keeps of itself between runs, in the settings
// section "Window": its client size and whether it was full screen.
struct WindowSettings {
    QSize clientSize;
    bool fullScreen = false;
};

// The kept settings; a missing, unreadable or impossible size (smaller than
// `smallest`) gives `firstRun`, and one larger than `largest`, kept from a
// bigger screen, is reduced to fit it.
WindowSettings loadWindowSettings(SettingsStore& store, QSize firstRun, QSize smallest, QSize largest);
void saveClientSize(SettingsStore& store, QSize size);
void saveFullScreen(SettingsStore& store, bool on);

// The window's own Options: "Whole Multiples Only", under `[Options]` with
// the game's, "True" or "False"; anything else reads as off.
bool loadWholeMultiplesOnly(SettingsStore& store);
void saveWholeMultiplesOnly(SettingsStore& store, bool on);
