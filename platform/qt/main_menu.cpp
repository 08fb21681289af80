// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/main_menu.h"

#include <QMenu>

MainMenu::MainMenu(QMenuBar& bar, std::function<void(MenuItem)> onClick) : onClick_(std::move(onClick)) {
    buildGameMenu(bar);
    buildOptionsMenu(bar);
    buildHelpMenu(bar);
}

QAction* MainMenu::addItem(QMenu& menu, MenuItem item, const QString& caption, const QKeySequence& shortcut) {
    QAction* action = menu.addAction(caption);
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, action, [this, item] { onClick_(item); });
    actions_[item] = action;
    return action;
}

// Qt flips a checkable item before it reports the click; flip it back so the
// game's command finds the mark as the player saw it.
QAction* MainMenu::addToggle(QMenu& menu, MenuItem item, const QString& caption, const QKeySequence& shortcut) {
    QAction* action = menu.addAction(caption);
    action->setShortcut(shortcut);
    action->setCheckable(true);
    action->setChecked(CheckedAtStart(item));
    QObject::connect(action, &QAction::triggered, action, [this, action, item](bool nowChecked) {
        action->setChecked(!nowChecked);
        onClick_(item);
    });
    actions_[item] = action;
    return action;
}

void MainMenu::buildGameMenu(QMenuBar& bar) {
    QMenu* menu = bar.addMenu(QStringLiteral("&Game"));
    addItem(*menu, MenuItem::NewGame, QStringLiteral("New Game"), QKeySequence(Qt::Key_F2));
    addToggle(*menu, MenuItem::Pause, QStringLiteral("&Pause"), QKeySequence(Qt::Key_F3));
    menu->addSeparator();
    addItem(*menu, MenuItem::Save, QStringLiteral("&Save Game..."), QKeySequence(Qt::Key_F5));
    addItem(*menu, MenuItem::Load, QStringLiteral("&Load Game..."), QKeySequence(Qt::Key_F7));
    menu->addSeparator();
    addItem(*menu, MenuItem::Exit, QStringLiteral("E&xit Game..."), QKeySequence(Qt::CTRL | Qt::Key_X));
}

void MainMenu::buildOptionsMenu(QMenuBar& bar) {
    QMenu* menu = bar.addMenu(QStringLiteral("&Options"));
    options_ = menu;
    addItem(*menu, MenuItem::Difficulty, QStringLiteral("&Difficulty..."));
    menu->addSeparator();
    addToggle(*menu, MenuItem::Joystick, QStringLiteral("&Joystick / Gamepad Enabled"), QKeySequence(Qt::Key_F4));
    addToggle(*menu, MenuItem::MIDI, QStringLiteral("&Music"));
    addToggle(*menu, MenuItem::Gradients, QStringLiteral("&Color Gradient Effects"));
    menu->addSeparator()->setVisible(false);
    menu->addSeparator()->setVisible(false);
    addToggle(*menu, MenuItem::Debug, QStringLiteral("&Log Operations"))->setVisible(false);
}

QAction& MainMenu::addWindowOption(const QString& caption, std::function<void(bool)> onToggle) {
    options_->addSeparator();
    QAction* action = options_->addAction(caption);
    action->setCheckable(true);
    QObject::connect(action, &QAction::toggled, action, std::move(onToggle));
    return *action;
}

void MainMenu::buildHelpMenu(QMenuBar& bar) {
    QMenu* menu = bar.addMenu(QStringLiteral("&Help"));
    addItem(*menu, MenuItem::HowToPlay, QStringLiteral("&How To Play..."));
    addItem(*menu, MenuItem::Keys, QStringLiteral("&Keys..."));
    addItem(*menu, MenuItem::About, QStringLiteral("About..."));
}
