// SPDX-License-Identifier: GPL-2.0-or-later
// The pad around the game on the desktop: its presses on the real window,
// its boxes and its menu bar (Qt offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/qt/high_score_dialog.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_modeless_dialogs.h"
#include "platform/qt/qt_pad_driver.h"

// Sends an event as the window system delivers a key the player presses
// (the name is the one Qt lets do it).
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event) {
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

namespace {

struct ScriptedPad : PadReader {
    PadButtons now;
    PadButtons readButtons() override { return now; }
};

// The game's part: the Joystick item toggles its mark.
struct Game : MainWindowEvents {
    void MenuClick(MenuItem item) override {
        clicks.push_back(item);
        if (item == MenuItem::Joystick) window->setChecked(item, !window->checked(item));
        if (item == MenuItem::Exit && onExit) onExit();
    }
    std::function<void()> onExit;
    bool QueryUnload() override { return true; }
    void FocusLost() override {}
    QtMainWindow* window = nullptr;
    std::vector<MenuItem> clicks;
};

class PadDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.window = &window;
        window.setEventHandler(&game);
        driver.poll();  // the session's first look at the pad: nothing pressed
    }
    // Down at one reading, up at the next.
    void Press(PadButtons buttons) {
        pad.now = buttons;
        driver.poll();
        pad.now = {};
        driver.poll();
    }
    void Presses(std::initializer_list<PadButtons> presses) {
        for (const PadButtons& buttons : presses) Press(buttons);
    }

    QtMainWindow window;
    Game game;
    ScriptedPad pad;
    QtPadDriver driver{pad, window};
    QtModelessDialogs dialogs{window};
};

const PadButtons kA{.a = true};
const PadButtons kB{.b = true};
const PadButtons kUp{.up = true};
const PadButtons kLeft{.left = true};
const PadButtons kRight{.right = true};

TEST_F(PadDriverTest, StartTurnsThePadOnAndStartsAGame) {
    Press({.start = true});
    EXPECT_EQ(game.clicks, (std::vector<MenuItem>{MenuItem::Joystick, MenuItem::NewGame}));
    EXPECT_TRUE(window.checked(MenuItem::Joystick));
}

TEST_F(PadDriverTest, BAnswersTheExitQuestionNo) {
    QtKeyboard keyboard;
    QtMessageBoxes messages{keyboard, window};
    QTimer::singleShot(100, [&] { Presses({kRight, kB}); });
    EXPECT_EQ(messages.show("Are you sure you want to exit?", MsgButtons::YesNo, MsgIcon::None, ""), MsgResult::No);
    QTimer::singleShot(100, [&] { Press(kA); });
    EXPECT_EQ(messages.show("Are you sure you want to exit?", MsgButtons::YesNo, MsgIcon::None, ""), MsgResult::Yes);
    EXPECT_TRUE(game.clicks.empty()) << "a box's presses are the box's";
}

TEST_F(PadDriverTest, TheDifficultySliderMovesWithLeftAndRight) {
    int chosen = 0;
    dialogs.showDifficulty(3, [&](int value) { chosen = value; });
    Presses({kRight, kRight, kRight, kLeft, kA});
    EXPECT_EQ(chosen, 4);
    EXPECT_FALSE(dialogs.difficultyOpen());
    dialogs.showDifficulty(3, [&](int value) { chosen = value; });
    Presses({kLeft, kB});
    EXPECT_EQ(chosen, 4) << "B cancels";
    EXPECT_FALSE(dialogs.difficultyOpen());
}

TEST_F(PadDriverTest, TheLetterPickerEntersANameAndAPressesOk) {
    std::string named;
    dialogs.showHighScore([&](const std::string& name) {
        named = name;
        return true;
    });
    Presses({kUp, kRight, kUp, kUp, kRight, kUp, kUp, kUp});
    EXPECT_EQ(dialogs.highScoreDialog()->nameBox().text(), QStringLiteral("ABC"));
    Press(kA);
    EXPECT_EQ(named, "ABC");
    EXPECT_FALSE(dialogs.highScoreOpen());
}

TEST_F(PadDriverTest, TheArrowKeysWorkThePickerToo) {
    dialogs.showHighScore([](const std::string&) { return true; });
    QLineEdit& box = dialogs.highScoreDialog()->nameBox();
    box.setText(QStringLiteral("Bo"));
    box.setCursorPosition(0);
    for (int key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
    }
    EXPECT_EQ(box.text(), QStringLiteral("Co"));
}

TEST_F(PadDriverTest, GuideOpensTheMenuBarAndBClosesIt) {
    window.setChecked(MenuItem::Joystick, true);
    window.show();
    Press({.guide = true});
    QApplication::processEvents();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(window.menuBar()->activeAction(), window.menuBar()->actions().first());
    Press(kB);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The pad read by the driver's own timer, as the game runs it: A in the menu
// chooses Exit Game, whose question then runs its own event loop inside
// that reading, and must still hear the B that follows, and only it.
TEST_F(PadDriverTest, ExitGameChosenFromTheMenuIsAnsweredByThePad) {
    struct TimedPad : PadReader {
        QElapsedTimer clock;
        std::vector<std::pair<int, PadButtons>> from;  // each state from its millisecond on
        PadButtons readButtons() override {
            PadButtons now;
            for (const auto& [ms, buttons] : from) {
                if (clock.elapsed() >= ms) now = buttons;
            }
            return now;
        }
    } timed;
    timed.from = {
        {0, {}},   {100, {.guide = true}}, {250, {}}, {400, kUp}, {550, {}}, {700, kA}, {1200, {}}, {1400, kB},
        {1550, {}}};
    window.setChecked(MenuItem::Joystick, true);
    window.show();
    QtKeyboard keyboard;
    QtMessageBoxes messages{keyboard, window};
    std::vector<MsgResult> answers;
    QEventLoop loop;
    game.onExit = [&] {
        answers.push_back(messages.show("Are you sure you want to exit?", MsgButtons::YesNo, MsgIcon::None, ""));
        loop.quit();
    };
    QtPadDriver timedDriver{timed, window};
    timed.clock.start();
    bool gaveUp = false;  // the question never heard the pad: closed here
    QTimer::singleShot(5000, &loop, [&] {
        gaveUp = true;
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
        loop.quit();
    });
    loop.exec();
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(answers, std::vector<MsgResult>{MsgResult::No});
}

// The texts that name a control follow the device used last: a press of the
// pad, even one that works a box through the keys the driver sends it, is
// the pad's; a key the player presses is the keyboard's.
TEST_F(PadDriverTest, TheDeviceUsedLastIsThePadAfterItsPressesAndTheKeyboardAfterAKey) {
    QtKeyboard keyboard;
    LastInputDevice devices;
    keyboard.noteUseIn(devices);
    driver.noteUseIn(devices);
    QtMessageBoxes messages{keyboard, window};
    Press(kLeft);
    EXPECT_EQ(devices.lastUsed(), InputDevice::Pad);
    devices.note(InputDevice::Keyboard);
    QTimer::singleShot(100, [&] { Presses({kRight, kB}); });
    EXPECT_EQ(messages.show("Are you sure you want to exit?", MsgButtons::YesNo, MsgIcon::None, ""), MsgResult::No);
    EXPECT_EQ(devices.lastUsed(), InputDevice::Pad) << "the keys the pad sent the box are not the player's";

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    qt_sendSpontaneousEvent(&window, &press);
    EXPECT_EQ(devices.lastUsed(), InputDevice::Keyboard);
}

}  // namespace
