// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <map>

#include "platform/main_window.h"

// The page as the game's main window: the HTML menu bar mirrors the marks and
// the enabled state kept here, the start-up text lies over the canvas, and
// the frame goes to the canvas.
class WebMainWindow : public MainWindow {
public:
    WebMainWindow();

    void setEventHandler(MainWindowEvents* handler) override { handler_ = handler; }
    void show() override {}
    bool checked(MenuItem item) const override { return checked_.at(item); }
    void setChecked(MenuItem item, bool on) override;
    bool enabled(MenuItem item) const override { return enabled_.at(item); }
    void setEnabled(MenuItem item, bool on) override;
    void printText(int x, int y, const std::string& text) override;
    void refresh() override {}
    void clearText() override;
    void present(const BackBufferSurface& backBuffer, const Rect& source) override;

    // A game command the page delivered (a click, a shortcut, an access
    // letter), handed to the game; the window's own items go elsewhere.
    void click(MenuItem item);
    // The tab was hidden or the page lost the focus: the game pauses a jump.
    void focusLost();
    // Tells the page the marks and enabled states that changed since it was
    // last told: it sees them only when it runs, and a jump frame disables
    // Pause at its start and enables it again, every frame.
    void publishChanges();

private:
    struct ItemState {
        bool checked = false;
        bool enabled = true;
        bool operator==(const ItemState&) const = default;
    };
    ItemState stateOf(MenuItem item) const { return {checked_.at(item), enabled_.at(item)}; }

    MainWindowEvents* handler_ = nullptr;
    bool pictureShown_ = false;
    std::map<MenuItem, bool> checked_;
    std::map<MenuItem, bool> enabled_;
    std::map<MenuItem, ItemState> published_;
};
