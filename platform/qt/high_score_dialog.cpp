// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/high_score_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "platform/keys/name_picker.h"
#include "platform/player_name.h"
#include "platform/qt/window_placement.h"

namespace {

// Takes only characters hiscore.dat can hold: each is then one unit of Qt's
// text, so the box's length limit counts characters and never cuts one in
// half, and nothing typed is stored as something else.
class NameCharacters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        for (const QChar c : text) {
            if (!IsNameCharacter(c.unicode())) return Invalid;
        }
        return Acceptable;
    }
};

}  // namespace

HighScoreDialog::HighScoreDialog(QWidget* parent, OkHandler onOk, std::function<void()> onClosed)
    : QWidget(parent, toolDialogFlags()), onOk_(std::move(onOk)), onClosed_(std::move(onClosed)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Highscore!"));
    setFixedSize(167, 84 + kPickerHeight);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtName"));
    name_->setGeometry(16, 16, 137, 19);
    name_->setMaxLength(static_cast<int>(kPlayerNameLength));
    name_->setValidator(new NameCharacters(name_));

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setGeometry(48, 48, 81, 25);
    ok_->setAutoDefault(false);

    auto* picker = new QLabel(QStringLiteral("\u25B2\u25BC letter   \u25C0\u25B6 place   A: OK"), this);
    picker->setObjectName(QStringLiteral("picker"));
    picker->setGeometry(4, 80, 159, kPickerHeight);
    picker->setAlignment(Qt::AlignCenter);
    QFont small = picker->font();
    small.setPixelSize(10);
    picker->setFont(small);
    name_->installEventFilter(this);

    connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
    connect(name_, &QLineEdit::returnPressed, this, [this] { accept(); });
    centreOnWindow(*this, parent ? parent->window() : nullptr);
}

// The caption is "Highscore!" whole. Qt adds the program's name to the title
// of every window it makes, and in a box this narrow a window manager then
// shows only the ends of both: the window is made without the addition.
void HighScoreDialog::setVisible(bool visible) {
    if (!visible || testAttribute(Qt::WA_WState_Created)) {
        QWidget::setVisible(visible);
        return;
    }
    const QString programName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QString());
    QWidget::setVisible(visible);
    QGuiApplication::setApplicationDisplayName(programName);
}

void HighScoreDialog::accept() {
    const std::string name = name_->text().toStdString();
    // A copy: the handler may be replaced while it runs (its message box
    // delivers events, and a new score sets a new handler).
    const OkHandler handler = onOk_;
    if (handler && !handler(name)) return;
    close();
}

void HighScoreDialog::padKey(PadKey key) {
    if (key == PadKey::Accept) {
        accept();
        return;
    }
    // The cursor stands after a selected character: its place is the selection's.
    const int at = name_->hasSelectedText() ? name_->selectionStart() : name_->cursorPosition();
    const NamePick now{name_->text().toStdString(), static_cast<size_t>(at)};
    const NamePick next = PickStep(now, key);
    if (next.name != now.name) name_->setText(QString::fromStdString(next.name));
    // The character being picked stands selected, so the place shows.
    const int place = static_cast<int>(next.place);
    if (place < name_->text().size()) {
        name_->setSelection(place, 1);
    } else {
        name_->setCursorPosition(place);
    }
    name_->setFocus();
}

// Up and Down in the text box work the picker; the box has no other use for them.
bool HighScoreDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == name_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            padKey(key == Qt::Key_Up ? PadKey::Up : PadKey::Down);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HighScoreDialog::closeEvent(QCloseEvent* event) {
    event->accept();
    if (onClosed_) onClosed_();
}
