// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/main_menu.h"

#include <QMenu>

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Only rows placed Everywhere are used. A menu is added to the bar when the first of its rows is
// met, so menus appear in the order of their first row, and rows keep the table's order within
// each menu.
MainMenu::MainMenu(QMenuBar& bar, std::function<void(MenuItem)> onClick) : onClick_(std::move(onClick)) {
    std::map<Menu, QMenu*> menus;
    for (const MenuRow& row : kMenuTable) {
        if (row.place != MenuPlace::Everywhere) continue;
        QMenu*& menu = menus[row.menu];
        if (!menu) menu = bar.addMenu(QString::fromUtf8(kMenuCaptions[static_cast<int>(row.menu)]));
        addRow(*menu, row);
    }
}

// Qt flips a checkable item before it reports the click; flip it back so the
// owner's command finds the mark as the player saw it.
void MainMenu::addRow(QMenu& menu, const MenuRow& row) {
    // A row that is not an item becomes a separator, hidden along with its row.
    if (!row.isItem()) {
        menu.addSeparator()->setVisible(!row.hidden);
        return;
    }
    QAction* action = menu.addAction(Text(row.caption));
    action->setShortcut(QKeySequence::fromString(Text(row.shortcut), QKeySequence::PortableText));
    action->setVisible(!row.hidden);
    const MenuItem item = row.item;
    if (row.kind == MenuRowKind::Toggle) {
        action->setCheckable(true);
        action->setChecked(row.checkedAtStart);
        // The action is the connection's context, so the lambda dies with it. setChecked emits
        // toggled, not triggered, so restoring the mark does not report a second click.
        QObject::connect(action, &QAction::triggered, action, [this, action, item](bool nowChecked) {
            action->setChecked(!nowChecked);
            onClick_(item);
        });
    } else {
        QObject::connect(action, &QAction::triggered, action, [this, item] { onClick_(item); });
    }
    // A later row with the same item replaces the stored action, and action() then returns that
    // one.
    actions_[item] = action;
}
