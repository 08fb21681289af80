#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/qt/qt_keyboard.h"

namespace {

constexpr int16_t kHeld = static_cast<int16_t>(0xFF80);

class KeyboardTest : public ::testing::Test {
protected:
    void send(QEvent::Type type, int key, bool autoRepeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &event);
    }
    void press(int key) { send(QEvent::KeyPress, key); }
    void release(int key) { send(QEvent::KeyRelease, key); }

    QWidget window;
    QtKeyboard keyboard;
};

TEST_F(KeyboardTest, KeyIsHeldFromPressToRelease) {
    EXPECT_EQ(keyboard.GetKeyState(vbKeySpace), 0);
    press(Qt::Key_Space);
    EXPECT_EQ(keyboard.GetKeyState(vbKeySpace), kHeld);
    EXPECT_NE(keyboard.GetKeyState(vbKeySpace) & 0x1000, 0);  // the bit the game tests
    EXPECT_EQ(keyboard.GetKeyState(vbKeyLeft), 0);
    release(Qt::Key_Space);
    EXPECT_EQ(keyboard.GetKeyState(vbKeySpace), 0);
}

TEST_F(KeyboardTest, GameKeysMapToTheirVirtualKeyNumbers) {
    const std::pair<int, int> keys[] = {
        {Qt::Key_Tab, 9},    {Qt::Key_Backtab, 9}, {Qt::Key_Space, 32},  {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
        {Qt::Key_Right, 39}, {Qt::Key_Down, 40},   {Qt::Key_Return, 13}, {Qt::Key_Escape, 27}, {Qt::Key_A, 65},
        {Qt::Key_Z, 90},     {Qt::Key_0, 48},      {Qt::Key_F1, 112},    {Qt::Key_F12, 123}};
    for (const auto& [qtKey, virtualKey] : keys) {
        press(qtKey);
        EXPECT_EQ(keyboard.GetKeyState(virtualKey), kHeld) << "Qt key " << qtKey;
        release(qtKey);
        EXPECT_EQ(keyboard.GetKeyState(virtualKey), 0) << "Qt key " << qtKey;
    }
}

// X11 repeats a held key as release/press pairs marked as repeats.
TEST_F(KeyboardTest, AutoRepeatNeitherReleasesNorPresses) {
    press(Qt::Key_Left);
    send(QEvent::KeyRelease, Qt::Key_Left, true);
    EXPECT_EQ(keyboard.GetKeyState(vbKeyLeft), kHeld);
    release(Qt::Key_Left);
    send(QEvent::KeyPress, Qt::Key_Left, true);
    EXPECT_EQ(keyboard.GetKeyState(vbKeyLeft), 0);
}

// The filter sees one key event once per window and widget it passes through.
TEST_F(KeyboardTest, RepeatedDeliveryOfOneEventIsHarmless) {
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    release(Qt::Key_Up);
    EXPECT_EQ(keyboard.GetKeyState(vbKeyUp), 0);
    release(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(keyboard.GetKeyState(vbKeyUp), kHeld);
}

TEST_F(KeyboardTest, ClearAndLosingTheFocusForgetHeldKeys) {
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    keyboard.clear();
    EXPECT_EQ(keyboard.GetKeyState(vbKeyRight), 0);
    EXPECT_EQ(keyboard.GetKeyState(vbKeyDown), 0);

    press(Qt::Key_Tab);
    emit qGuiApp->focusWindowChanged(nullptr);
    EXPECT_EQ(keyboard.GetKeyState(vbKeyTab), 0);
}

}  // namespace
