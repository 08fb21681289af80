// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's keyboard and modeless dialogs on the desktop, with the page
// played by this file: what the page queued and what it was asked to show.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/web_bridge.h"
#include "platform/web/web_dialogs.h"
#include "platform/web/web_keyboard.h"

namespace {

struct StandInPage {
    std::deque<std::pair<int, int>> keys;  // kind, code
    std::vector<std::string> calls;
};
StandInPage page;

enum { kPress = 1, kRelease = 2, kAllReleased = 3 };

class WebServices : public ::testing::Test {
protected:
    void SetUp() override { page = StandInPage{}; }
};

TEST_F(WebServices, KeysKeepTheirOrderUpToEachPoll) {
    WebKeyboard keyboard;
    // Pressed and let go between two polls: one press.
    page.keys = {{kPress, vbKeySpace}, {kRelease, vbKeySpace}};
    EXPECT_EQ(keyboard.pollKey(vbKeySpace), KeyPoll::Pressed);
    EXPECT_EQ(keyboard.pollKey(vbKeySpace), KeyPoll::Up);
    // Held across polls, then every key let go when the page lost the focus.
    page.keys = {{kPress, vbKeyLeft}};
    EXPECT_EQ(keyboard.pollKey(vbKeyLeft), KeyPoll::Pressed);
    EXPECT_EQ(keyboard.pollKey(vbKeyLeft), KeyPoll::Held);
    page.keys = {{kAllReleased, 0}};
    EXPECT_EQ(keyboard.pollKey(vbKeyLeft), KeyPoll::Up);
}

TEST_F(WebServices, AKeyPressedBeforeTheScreenChangesIsHeldBack) {
    WebKeyboard keyboard;
    page.keys = {{kPress, vbKeySpace}};
    keyboard.holdBack();  // the press arrived before the change: it belongs to the old screen
    EXPECT_EQ(keyboard.pollKey(vbKeySpace), KeyPoll::Up);
    page.keys = {{kRelease, vbKeySpace}, {kPress, vbKeySpace}};
    EXPECT_EQ(keyboard.pollKey(vbKeySpace), KeyPoll::Pressed);
}

TEST_F(WebServices, TheNameDialogStaysOpenWithItsNameWhileTheGameRefusesIt) {
    WebDialogs dialogs;
    std::vector<std::string> offered;
    bool take = false;
    auto onOk = [&](const std::string& name) {
        offered.push_back(name);
        return take;
    };
    dialogs.showHighScore(onOk);
    EXPECT_EQ(page.calls, (std::vector<std::string>{"highscore fresh"}));
    dialogs.highScoreOk("Ada");  // the write failed: the box stays
    EXPECT_TRUE(dialogs.highScoreOpen());
    // A better score while it is open keeps what was typed.
    dialogs.showHighScore(onOk);
    take = true;
    dialogs.highScoreOk("Ada");
    EXPECT_FALSE(dialogs.highScoreOpen());
    EXPECT_EQ(offered, (std::vector<std::string>{"Ada", "Ada"}));
    EXPECT_EQ(page.calls, (std::vector<std::string>{"highscore fresh", "highscore kept", "highscore close"}));
    // An answer the page sends after closing changes nothing.
    dialogs.highScoreOk("Late");
    EXPECT_EQ(offered.size(), 2u);
}

TEST_F(WebServices, TheDifficultyTakesOnlyALevelTheGameKnows) {
    WebDialogs dialogs;
    std::vector<int> chosen;
    dialogs.showDifficulty(2, [&](int value) { chosen.push_back(value); });
    dialogs.difficultyOk(0);
    dialogs.difficultyOk(6);
    EXPECT_TRUE(dialogs.difficultyOpen());
    dialogs.difficultyOk(5);
    EXPECT_FALSE(dialogs.difficultyOpen());
    dialogs.showDifficulty(3, [&](int value) { chosen.push_back(value * 10); });
    dialogs.difficultyClosed();
    dialogs.difficultyOk(4);  // after Cancel
    EXPECT_EQ(chosen, (std::vector<int>{5}));
}

}  // namespace

// The page's side of the calls these services make.
extern "C" {
int sky_key_next(int* code) {
    if (page.keys.empty()) return 0;
    const auto [kind, key] = page.keys.front();
    page.keys.pop_front();
    *code = key;
    return kind;
}
void sky_difficulty_show(int value) { page.calls.push_back("difficulty " + std::to_string(value)); }
void sky_difficulty_close(void) { page.calls.push_back("difficulty close"); }
void sky_highscore_show(int fresh) { page.calls.push_back(fresh ? "highscore fresh" : "highscore kept"); }
void sky_highscore_close(void) { page.calls.push_back("highscore close"); }
}
