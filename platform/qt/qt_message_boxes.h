// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/message_box.h"

class QtKeyboard;
class QWidget;

// Shows the game's modal message boxes. It holds references to the keyboard and the main window,
// so both must outlive it.
class QtMessageBoxes : public MessageBoxes {
public:
    QtMessageBoxes(QtKeyboard& keyboard, QWidget& mainWindow) : keyboard_(keyboard), mainWindow_(mainWindow) {}

    MsgResult show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;

private:
    QtKeyboard& keyboard_;
    QWidget& mainWindow_;
};
