// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

#include "platform/geometry.h"
#include "platform/menu_table.h"

class BackBufferSurface;

// What the main window hands to the game: menu clicks, close requests and
// the window going into the background.
class MainWindowEvents {
public:
    virtual ~MainWindowEvents() = default;
    virtual void MenuClick(MenuItem item) = 0;
    // True refuses the request to close the window.
    virtual bool QueryUnload() = 0;
    // The player turned to another program or minimised the window.
    virtual void FocusLost() = 0;
};

// The game's main window: its menu bar, the text written on it during
// start-up, and the client area that shows the back buffer.
class MainWindow {
public:
    virtual ~MainWindow() = default;
    virtual void setEventHandler(MainWindowEvents* handler) = 0;
    virtual void show() = 0;
    virtual bool checked(MenuItem item) const = 0;
    virtual void setChecked(MenuItem item, bool on) = 0;
    virtual bool enabled(MenuItem item) const = 0;
    virtual void setEnabled(MenuItem item, bool on) = 0;
    // Start-up text: persistent until clearText(), shown at the next refresh().
    virtual void printText(int x, int y, const std::string& text) = 0;
    virtual void refresh() = 0;
    virtual void clearText() = 0;
    // Shows `source` of the back buffer in the client area, at once.
    virtual void present(const BackBufferSurface& backBuffer, const Rect& source) = 0;
};
