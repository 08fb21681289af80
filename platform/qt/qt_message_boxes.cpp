// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_message_boxes.h"

#include <QMessageBox>

#include "platform/qt/modal_return.h"

namespace {

// Any icon other than Critical or Information, including None, shows no icon.
QMessageBox::Icon toQtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Only YesNo gets two buttons; every other choice shows a single OK.
QMessageBox::StandardButtons toQtButtons(MsgButtons buttons) {
    return buttons == MsgButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok;
}

// The game writes its line breaks as carriage return plus line feed.
QString toDisplayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// With OK alone the answer is OK however the box closed; in a question any answer but Yes, Escape
// included, counts as No.
MsgResult toResult(int button, MsgButtons buttons) {
    if (buttons == MsgButtons::OK) return MsgResult::OK;
    return button == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

}  // namespace

MsgResult QtMessageBoxes::show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
    // The box takes the main window as parent only while that window is visible; before it
    // appears, the box stands alone.
    QMessageBox box(toQtIcon(icon), QString::fromStdString(title), toDisplayText(text), toQtButtons(buttons),
                    mainWindow_.isVisible() ? &mainWindow_ : nullptr);
    // Plain text, so markup-like characters in the game's text show as written.
    box.setTextFormat(Qt::PlainText);
    const int button = box.exec();
    restoreAfterModal(keyboard_, mainWindow_);
    return toResult(button, buttons);
}
