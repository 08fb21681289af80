// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_pad_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <chrono>

#include "platform/qt/difficulty_dialog.h"
#include "platform/qt/high_score_dialog.h"
#include "platform/qt/qt_main_window.h"

namespace {

constexpr int kNoteShownMs = 5000;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SendKey(QWidget* to, int key) {
    if (!to) return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
}

template <typename Box>
Box* ShownBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = dynamic_cast<Box*>(widget); box && box->isVisible()) return box;
    }
    return nullptr;
}

QWidget* FocusIn(QWidget* box) {
    QWidget* focus = QApplication::focusWidget();
    return focus && box->isAncestorOf(focus) ? focus : box;
}

// The open menu moves as with the arrow keys; Return chooses, Escape closes.
void MenuKey(QWidget* menu, PadKey key) {
    static constexpr int kKeys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Up,
                                    Qt::Key_Down,   Qt::Key_Left,   Qt::Key_Right};
    SendKey(menu, kKeys[static_cast<int>(key)]);
}

// A modal box: A presses the button that has the focus (the box's default
// otherwise), B is Escape (No in a question, Cancel in a file box), the
// d-pad moves between the box's buttons and fields.
void ModalKey(QWidget* box, PadKey key) {
    QWidget* focus = FocusIn(box);
    switch (key) {
        case PadKey::Accept:
            if (auto* button = dynamic_cast<QAbstractButton*>(focus)) {
                button->click();
            } else {
                SendKey(focus, Qt::Key_Return);
            }
            break;
        case PadKey::Cancel: SendKey(focus, Qt::Key_Escape); break;
        case PadKey::Left:
        case PadKey::Up: SendKey(focus, Qt::Key_Backtab); break;
        case PadKey::Right:
        case PadKey::Down: SendKey(focus, Qt::Key_Tab); break;
    }
}

void DifficultyKey(DifficultyDialog& box, PadKey key) {
    QScrollBar& scroll = box.scrollBar();
    switch (key) {
        case PadKey::Accept: box.okButton().click(); break;
        case PadKey::Cancel: box.cancelButton().click(); break;
        case PadKey::Left: scroll.setValue(scroll.value() - 1); break;
        case PadKey::Right: scroll.setValue(scroll.value() + 1); break;
        case PadKey::Up:
        case PadKey::Down: break;
    }
}

}  // namespace

QWidget* BoxWithPad() {
    if (QWidget* menu = QApplication::activePopupWidget()) return menu;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (auto* name = ShownBox<HighScoreDialog>()) return name;
    return ShownBox<DifficultyDialog>();
}

QtPadDriver::QtPadDriver(PadReader& pad, QtMainWindow& window) : pad_(pad), window_(window) {
    timer_.setInterval(kReadEveryMs);
    // Queued: a press may open a box with its own event loop (A on the menu's
    // Exit Game), and a timer is not read again until its handler returns,
    // so a reading made straight from the timer could never answer that box.
    QObject::connect(
        &timer_, &QTimer::timeout, this, [this] { poll(); }, Qt::QueuedConnection);
    timer_.start();
    noteTimer_.setSingleShot(true);
    QObject::connect(&noteTimer_, &QTimer::timeout, [this] {
        if (note_) note_->hide();
    });
}

QtPadDriver::~QtPadDriver() { delete note_; }

void QtPadDriver::poll() {
    if (commands_.read(pad_.readButtons(), NowMs(), *this) && devices_) devices_->note(InputDevice::Pad);
}

bool QtPadDriver::joystickOn() const { return window_.checked(MenuItem::Joystick); }

void QtPadDriver::menuCommand(MenuItem item) { window_.action(item).trigger(); }

bool QtPadDriver::boxHasPad() const { return BoxWithPad() != nullptr; }

void QtPadDriver::boxKey(PadKey key) {
    QWidget* box = BoxWithPad();
    if (!box) return;
    if (box == QApplication::activePopupWidget()) {
        MenuKey(box, key);
    } else if (box == QApplication::activeModalWidget()) {
        ModalKey(box, key);
    } else if (auto* name = dynamic_cast<HighScoreDialog*>(box)) {
        name->padKey(key);
    } else if (auto* difficulty = dynamic_cast<DifficultyDialog*>(box)) {
        DifficultyKey(*difficulty, key);
    }
}

// The first menu opens as Alt or a click on its title opens it.
void QtPadDriver::openMenuBar() {
    QMenuBar* bar = window_.menuBar();
    if (!bar || bar->actions().isEmpty()) return;
    window_.activateWindow();
    bar->setActiveAction(bar->actions().first());
}

void QtPadDriver::tell(const std::string& text) {
    if (!note_) {
        note_ = new QLabel(&window_);
        note_->setStyleSheet(
            QStringLiteral("background: #fff8d0; color: black; border: 1px solid #c9a800; padding: 4px;"));
        note_->setWordWrap(true);
    }
    note_->setText(QString::fromStdString(text));
    const int width = std::min(window_.width() - 16, 340);
    note_->setFixedWidth(std::max(width, 100));
    note_->adjustSize();
    note_->move((window_.width() - note_->width()) / 2, window_.menuBar()->height() + 8);
    note_->show();
    note_->raise();
    noteTimer_.start(kNoteShownMs);
}
