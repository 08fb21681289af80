// SPDX-License-Identifier: GPL-2.0-or-later
#include <cctype>
#include <set>
#include <string_view>

#include "game_fixture.h"

namespace {

// Boots the game before each menu test.
class MenusTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
};

// Every session field is first set away from its fresh value. After New Game, the session fields
// return to their starts: not landed, scroll 0, no chute, score 0, level 1 and a 50 by 50 map. The
// cursor, bonus sites, intro count, wind, player and Pause mark keep what they had.
TEST_F(MenusTest, NewGameResetsTheSessionAndLeavesTheRest) {
    form.Landed = True;
    form.ScrollX = 9;
    form.ScrollY = -9;
    form.ChuteOpen = True;
    form.Score = 500;
    form.Level = 3;
    form.MapWidth = form.MapHeight = 1400;
    form.MenuCursor = 2;
    form.BonusSites = True;
    form.IntroCount = 2;
    form.WindDirection = "nw";
    form.Player = form.Faller2;
    fp.window.setChecked(MenuItem::Pause, true);

    // Clicks through the fake window, so the game handles it as it would a player's click.
    fp.window.click(MenuItem::NewGame);

    EXPECT_EQ(form.GameState, StateSelect);
    EXPECT_EQ(form.Landed, False);
    EXPECT_EQ(form.ScrollX, 0);
    EXPECT_EQ(form.ScrollY, 0);
    EXPECT_EQ(form.ChuteOpen, False);
    EXPECT_EQ(form.Score, 0);
    EXPECT_EQ(form.Level, 1);
    EXPECT_EQ(form.MapWidth, 50);
    EXPECT_EQ(form.MapHeight, 50);
    EXPECT_EQ(form.MenuCursor, 2);
    EXPECT_EQ(form.BonusSites, True);
    EXPECT_EQ(form.IntroCount, 2);
    EXPECT_EQ(form.WindDirection, "nw");
    EXPECT_EQ(form.Player.Name, "Darragh Kilbride");
    EXPECT_TRUE(fp.window.checked(MenuItem::Pause));
    EXPECT_EQ(Buffer().foreColor(), 0xFF0000u) << "a frame New Game interrupts goes on in blue";
    EXPECT_GT(fp.settings.reads, 0) << "the unlocks are read again";
}

// Two clicks on each option must bring its mark back to where it started.
TEST_F(MenusTest, OptionItemsToggleTheirMarks) {
    for (MenuItem item : {MenuItem::Pause, MenuItem::Joystick, MenuItem::Gradients, MenuItem::Debug}) {
        const bool before = fp.window.checked(item);
        fp.window.click(item);
        EXPECT_NE(fp.window.checked(item), before);
        fp.window.click(item);
        EXPECT_EQ(fp.window.checked(item), before);
    }
}

// Even a direct MenuClick is ignored while the item is disabled. One selection pass is what
// disables Difficulty.
TEST_F(MenusTest, DisabledItemsIgnoreClicksAndShortcuts) {
    fp.window.setEnabled(MenuItem::Pause, false);
    form.MenuClick(MenuItem::Pause);
    EXPECT_FALSE(fp.window.checked(MenuItem::Pause));
    form.GameState = StateSelect;
    Passes(1);  // the loop disables Difficulty outside the title
    form.MenuClick(MenuItem::Difficulty);
    EXPECT_EQ(fp.dialogs.difficultyShown, 0);
}

TEST_F(MenusTest, MusicUncheckedStopsTheTuneAtOnce) {
    form.Tunes().PlayMidiFile("/game/sound/s_plunge.mid");
    fp.window.click(MenuItem::MIDI);
    EXPECT_FALSE(fp.window.checked(MenuItem::MIDI));
    const int stops = fp.midi.count("stop");
    fp.window.click(MenuItem::MIDI);
    EXPECT_TRUE(fp.window.checked(MenuItem::MIDI));
    // Checking Music again must not stop a tune a second time.
    EXPECT_EQ(fp.midi.count("stop"), stops) << "checking it again starts and stops nothing";
}

// A second click while the dialog is open opens nothing more. Closing it without OK keeps 3, and
// only OK with 5 stores 5.
TEST_F(MenusTest, DifficultyDialogOpensOnceAndOnlyOkChangesTheValue) {
    form.Difficulty = 3;
    fp.window.click(MenuItem::Difficulty);
    fp.window.click(MenuItem::Difficulty);
    EXPECT_EQ(fp.dialogs.difficultyShown, 1);
    EXPECT_EQ(fp.dialogs.difficultyValueShown, 3);
    fp.dialogs.closeDifficulty();
    EXPECT_EQ(form.Difficulty, 3);
    fp.window.click(MenuItem::Difficulty);
    fp.dialogs.pressDifficultyOk(5);
    EXPECT_EQ(form.Difficulty, 5);
}

TEST_F(MenusTest, HelpBoxesShowTheirTexts) {
    fp.window.click(MenuItem::HowToPlay);
    fp.window.click(MenuItem::About);
    ASSERT_EQ(fp.messages.shown.size(), 2u);
    const auto& howTo = fp.messages.shown[0];
    EXPECT_EQ(howTo.title, "How To Play...");
    EXPECT_EQ(howTo.icon, MsgIcon::Information);
    // rfind with a start of 0 checks only for a prefix. substr keeps the last 31 characters, which
    // is exactly the length of the expected ending.
    EXPECT_EQ(howTo.text.rfind("Skyplungers v" SKYPLUNGE_VERSION "\r\n\r\nLa", 0), 0u);
    EXPECT_EQ(howTo.text.substr(howTo.text.size() - 31), "\r\nabout opening your parachute.");
    EXPECT_EQ(std::count(howTo.text.begin(), howTo.text.end(), '\n'), 10);
    const auto& about = fp.messages.shown[1];
    EXPECT_EQ(about.title, "About...");
    EXPECT_EQ(about.text.rfind("Skyplungers " SKYPLUNGE_VERSION "\r\n(C) Skyplungers Team\r\n\r\n", 0), 0u);
    EXPECT_EQ(std::count(about.text.begin(), about.text.end(), '\n'), 7);
}

// Exit Game and the window's close box ask the same question; the window
// itself never closes: No goes on, Yes ends the program from inside.
struct ExitWay {
    const char* name;
    // Captureless lambdas convert to this plain function pointer.
    void (*ask)(FakePlatform& fp);
};
const ExitWay kExitWays[] = {
    {"exit_game", [](FakePlatform& fp) { fp.window.click(MenuItem::Exit); }},
    {"close_box", [](FakePlatform& fp) { EXPECT_TRUE(fp.window.requestClose()) << "the window stays"; }},
};

class ExitQuestionTest : public MenusTest, public ::testing::WithParamInterface<ExitWay> {};

// The first ask runs with no answer queued, and the game goes on without closing the music. Once
// Yes is queued, the ask must throw ProgramEnded with code 0. FAIL catches an ask that returns
// normally.
TEST_P(ExitQuestionTest, AsksAndOnlyYesEndsTheProgram) {
    GetParam().ask(fp);
    ASSERT_EQ(fp.messages.shown.size(), 1u);
    EXPECT_EQ(fp.messages.shown[0].text, "Are you sure you want to exit Skyplungers?");
    EXPECT_EQ(fp.messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(form.ExitRequested, False) << "No goes on";
    EXPECT_EQ(fp.midi.count("close"), 0);

    fp.messages.answers.push_back(MsgResult::Yes);
    try {
        GetParam().ask(fp);
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }
    EXPECT_EQ(form.ExitRequested, True);
    EXPECT_EQ(fp.midi.count("close"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitQuestionTest, ::testing::ValuesIn(kExitWays), RowName());

TEST_F(MenusTest, CloseRequestWhileTheQuestionIsOpenAddsNothing) {
    // The hook removes itself before asking again, so the nested close request does not run the
    // hook once more. While the box is open, that request shows no second box.
    fp.messages.onShow = [this] {
        fp.messages.onShow = nullptr;
        EXPECT_TRUE(fp.window.requestClose());
    };
    fp.window.requestClose();
    EXPECT_EQ(fp.messages.shown.size(), 1u);
    EXPECT_EQ(form.ExitRequested, False);
}

// F4 that finds nothing plugged in says so, once a session; the mark is set
// all the same.
TEST_F(MenusTest, JoystickWithNothingPluggedInIsToldOnce) {
    // The first F4 with nothing attached sets the mark and shows one OK message. Later clicks show
    // none, and after three clicks the mark ends set.
    fp.window.click(MenuItem::Joystick);
    EXPECT_TRUE(fp.window.checked(MenuItem::Joystick));
    ASSERT_EQ(fp.messages.shown.size(), 1u);
    EXPECT_EQ(fp.messages.shown[0].text.rfind("No gamepad or joystick was found.", 0), 0u);
    EXPECT_EQ(fp.messages.shown[0].buttons, MsgButtons::OK);

    fp.window.click(MenuItem::Joystick);
    fp.window.click(MenuItem::Joystick);
    EXPECT_TRUE(fp.window.checked(MenuItem::Joystick));
    EXPECT_EQ(fp.messages.shown.size(), 1u);
}

// With a device attached, F4 reads it once and shows no message.
TEST_F(MenusTest, JoystickFoundSaysNothing) {
    fp.joystick.attached = true;
    fp.window.click(MenuItem::Joystick);
    EXPECT_TRUE(fp.window.checked(MenuItem::Joystick));
    EXPECT_TRUE(fp.messages.shown.empty());
    EXPECT_EQ(fp.joystick.readings, 1);
}

// The one table every menu bar is made from: a row added with a clashing
// letter, shortcut or name would leave one of two items out of reach.
char AccessLetter(std::string_view caption) {
    // Returns the uppercased letter after the first '&'. There is none, so it gives '\0', when the
    // caption has no '&' or ends with one. For example, "E&xit" gives 'X'.
    const size_t at = caption.find('&');
    return at == std::string_view::npos || at + 1 >= caption.size() ? '\0'
                                                                    : static_cast<char>(std::toupper(caption[at + 1]));
}

// Items, names and non-empty shortcuts must each be unique. Access letters must be unique within
// each menu, with hidden rows left out. Rows that are not items are skipped.
TEST(MenuTable, EveryItemHasOneRowAndNothingClashes) {
    std::set<MenuItem> items;
    std::set<std::string_view> names, shortcuts;
    std::set<std::pair<Menu, char>> letters;
    for (const MenuRow& row : kMenuTable) {
        if (!row.isItem()) continue;
        SCOPED_TRACE(std::string(row.caption));
        EXPECT_TRUE(items.insert(row.item).second) << "a second row";
        EXPECT_TRUE(names.insert(row.name).second) << "a name used twice";
        if (!row.shortcut.empty()) {
            EXPECT_TRUE(shortcuts.insert(row.shortcut).second) << "a shortcut used twice";
        }
        const char letter = AccessLetter(row.caption);
        if (letter && !row.hidden) {
            EXPECT_TRUE(letters.insert({row.menu, letter}).second) << "a letter used twice";
        }
    }
    // Each item is counted once, so the number of distinct items must equal ShareSession's value
    // plus one.
    EXPECT_EQ(items.size(), static_cast<size_t>(MenuItem::ShareSession) + 1) << "an item without a row";
    std::set<char> titleLetters;
    // Each menu title's access letter must differ from every other title's.
    for (const char* caption : kMenuCaptions) EXPECT_TRUE(titleLetters.insert(AccessLetter(caption)).second);
    EXPECT_EQ(kMenuItems.size(), items.size());
}

}  // namespace
