// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "platform/qt/high_score_dialog.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_modeless_dialogs.h"

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { keyboard.watch(window); }

    static void send(QObject* to, QEvent::Type type, int key, const QString& text = {}, bool autoRepeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        QCoreApplication::sendEvent(to, &event);
    }
    void press(int key) { send(&window, QEvent::KeyPress, key); }
    void release(int key) { send(&window, QEvent::KeyRelease, key); }

    QWidget window;
    QtKeyboard keyboard;
};

TEST_F(KeyboardTest, GameKeysMapToTheirVirtualKeyNumbers) {
    const std::pair<int, int> keys[] = {
        {Qt::Key_Tab, 9},    {Qt::Key_Backtab, 9}, {Qt::Key_Space, 32},  {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
        {Qt::Key_Right, 39}, {Qt::Key_Down, 40},   {Qt::Key_Return, 13}, {Qt::Key_Escape, 27}, {Qt::Key_A, 65},
        {Qt::Key_Z, 90},     {Qt::Key_0, 48},      {Qt::Key_F1, 112},    {Qt::Key_F12, 123}};
    for (const auto& [qtKey, virtualKey] : keys) {
        press(qtKey);
        EXPECT_EQ(keyboard.pollKey(virtualKey), KeyPoll::Pressed) << "Qt key " << qtKey;
        release(qtKey);
        EXPECT_EQ(keyboard.pollKey(virtualKey), KeyPoll::Up) << "Qt key " << qtKey;
    }
}

// X11 repeats a held key as release/press pairs marked as repeats.
TEST_F(KeyboardTest, AutoRepeatNeitherReleasesNorPresses) {
    press(Qt::Key_Left);
    EXPECT_EQ(keyboard.pollKey(vbKeyLeft), KeyPoll::Pressed);
    send(&window, QEvent::KeyRelease, Qt::Key_Left, {}, true);
    send(&window, QEvent::KeyPress, Qt::Key_Left, {}, true);
    EXPECT_EQ(keyboard.pollKey(vbKeyLeft), KeyPoll::Held);
    release(Qt::Key_Left);
    send(&window, QEvent::KeyPress, Qt::Key_Left, {}, true);
    EXPECT_EQ(keyboard.pollKey(vbKeyLeft), KeyPoll::Up);
}

// The filter sees one key event once per window and widget it passes through;
// the tracker's own rules (taps, holds, repeated deliveries) are checked in
// key_tracker_test.cpp for every keyboard at once.
TEST_F(KeyboardTest, OneKeyEventSeenByEveryWidgetIsOnePress) {
    QWidget child(&window);
    send(&child, QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(keyboard.pollKey(vbKeyUp), KeyPoll::Pressed);
    EXPECT_EQ(keyboard.pollKey(vbKeyUp), KeyPoll::Held);
    send(&child, QEvent::KeyRelease, Qt::Key_Up);
    EXPECT_EQ(keyboard.pollKey(vbKeyUp), KeyPoll::Up);
}

TEST_F(KeyboardTest, LosingTheFocusForgetsHeldKeys) {
    press(Qt::Key_Tab);
    emit qGuiApp->focusWindowChanged(nullptr);
    EXPECT_EQ(keyboard.pollKey(vbKeyTab), KeyPoll::Up);
}

// What the player types into the name box is the box's, not the game's; a key
// held in the game and let go while the box has the keyboard is up again.
TEST_F(KeyboardTest, KeysTypedIntoTheNameDialogAreNotTheGames) {
    QtModelessDialogs dialogs(window);
    std::string name;
    dialogs.showHighScore([&](const std::string& typed) {
        name = typed;
        return true;
    });
    QLineEdit& box = dialogs.highScoreDialog()->nameBox();
    press(Qt::Key_Left);
    const std::pair<int, QString> typing[] = {
        {Qt::Key_A, "A"}, {Qt::Key_Space, " "}, {Qt::Key_B, "B"}, {Qt::Key_Left, {}}, {Qt::Key_Tab, {}}};
    for (const auto& [key, text] : typing) {
        send(&box, QEvent::KeyPress, key, text);
        send(&box, QEvent::KeyRelease, key, text);
    }
    for (int key : {int{vbKeySpace}, int{vbKeyLeft}, int{vbKeyTab}, int{'A'}}) {
        EXPECT_EQ(keyboard.pollKey(key), key == vbKeyLeft ? KeyPoll::Pressed : KeyPoll::Up) << "key " << key;
    }
    EXPECT_EQ(keyboard.pollKey(vbKeyLeft), KeyPoll::Up) << "released in the dialog";
    send(&box, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(name, "A B");
}

}  // namespace
