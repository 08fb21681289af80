// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QAction>
#include <QMenuBar>
#include <functional>
#include <map>

#include "platform/main_window.h"

// The main window's menu bar, made from the menu table (its rows that show
// on the desktop), and its items by the game's names.
// Check marks belong to the items' owners: an item never toggles itself; a
// click only reports the item, and the owner's command sets the mark.
class MainMenu {
public:
    MainMenu(QMenuBar& bar, std::function<void(MenuItem)> onClick);

    QAction& action(MenuItem item) const { return *actions_.at(item); }

private:
    void addRow(QMenu& menu, const MenuRow& row);

    std::function<void(MenuItem)> onClick_;
    std::map<MenuItem, QAction*> actions_;
};
