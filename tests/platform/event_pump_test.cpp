// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>

#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_message_boxes.h"

namespace {

using Clock = std::chrono::steady_clock;

// waitEvents(30) both delivers the 5 ms timer and lasts the full 30 ms; the bound of 29 ms allows
// for a millisecond of rounding.
TEST(EventPump, WaitDeliversEventsAsTheyComeAndLastsItsTime) {
    QtEventPump pump;
    bool delivered = false;
    QTimer::singleShot(5, [&] { delivered = true; });
    const auto start = Clock::now();
    pump.waitEvents(30);
    EXPECT_TRUE(delivered);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(29));
}

// An open menu holds the game, as menus did on the game's first platform.
TEST(EventPump, YieldReturnsOnlyOnceAnOpenMenuHasClosed) {
    QtEventPump pump;
    QMenu menu;
    menu.addAction(QStringLiteral("New Game"));
    menu.popup(QPoint(10, 10));
    bool openDuringYield = false;
    // The timer runs while yield is waiting and notes that the menu is still the active popup
    // before closing it, which is what lets yield return.
    QTimer::singleShot(20, &menu, [&] {
        openDuringYield = QApplication::activePopupWidget() == &menu;
        menu.close();
    });
    pump.yield();
    EXPECT_TRUE(openDuringYield);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(MessageBoxes, ShowTheGamesTextWithLineBreaksAndReportTheAnswer) {
    QWidget mainWindow;
    QtKeyboard keyboard;
    keyboard.watch(mainWindow);
    QtMessageBoxes boxes(keyboard, mainWindow);
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    // Ctrl+X is pressed before any box opens, and the last check shows X reported as up after the
    // boxes.
    QCoreApplication::sendEvent(&mainWindow, &ctrl);  // a release that the box will swallow

    struct Case {
        MsgButtons buttons;
        QMessageBox::StandardButton click;
        MsgResult expected;
    };
    for (const Case& c : {Case{MsgButtons::YesNo, QMessageBox::Yes, MsgResult::Yes},
                          Case{MsgButtons::YesNo, QMessageBox::No, MsgResult::No},
                          Case{MsgButtons::OK, QMessageBox::Ok, MsgResult::OK}}) {
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Queued before show, this runs inside the box's own loop, reads what it displays and
        // clicks the chosen button.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->button(c.click)->click();
        });
        EXPECT_EQ(
            boxes.show("Skyplungers v2.6\r\n\r\nLand in the target", c.buttons, MsgIcon::Information, "How To Play..."),
            c.expected);
        // Each "\r\n" from the game text becomes a single "\n".
        EXPECT_EQ(text, QStringLiteral("Skyplungers v2.6\n\nLand in the target"));
        EXPECT_EQ(title, QStringLiteral("How To Play..."));
        EXPECT_EQ(icon, QMessageBox::Information);
    }
    EXPECT_EQ(keyboard.pollKey('X'), KeyPoll::Up);
}

}  // namespace
