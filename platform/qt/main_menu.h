// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QAction>
#include <QMenuBar>
#include <functional>
#include <map>

#include "platform/main_window.h"

// The main window's menu bar and its items by the game's names.
// Check marks belong to the game: an item never toggles itself; a click only
// reports the item, and the game's command sets the mark.
class MainMenu {
public:
    MainMenu(QMenuBar& bar, std::function<void(MenuItem)> onClick);

    QAction& action(MenuItem item) const { return *actions_.at(item); }

    // A checkable item of the window's own at the end of the Options menu:
    // it checks itself and tells `onToggle`, never the game.
    QAction& addWindowOption(const QString& caption, std::function<void(bool)> onToggle);

private:
    QAction* addItem(QMenu& menu, MenuItem item, const QString& caption, const QKeySequence& shortcut = {});
    // A checkable item, checked as CheckedAtStart says.
    QAction* addToggle(QMenu& menu, MenuItem item, const QString& caption, const QKeySequence& shortcut = {});
    void buildGameMenu(QMenuBar& bar);
    void buildOptionsMenu(QMenuBar& bar);
    void buildHelpMenu(QMenuBar& bar);

    std::function<void(MenuItem)> onClick_;
    std::map<MenuItem, QAction*> actions_;
    QMenu* options_ = nullptr;
};
