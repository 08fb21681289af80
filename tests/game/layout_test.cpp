// SPDX-License-Identifier: GPL-2.0-or-later
// Every text of every screen, measured in the game's font: none overlaps
// another, and each lies inside the picture the window shows.
#include <sstream>
#include <tuple>

#include "game_fixture.h"

namespace {

// Builds the text and its box for failure messages, in the form "Score" (10, 20)-(50, 32).
std::string Describe(const std::string& text, const Rect& box) {
    std::ostringstream out;
    out << '"' << text << "\" (" << box.Left << ", " << box.Top << ")-(" << box.Right << ", " << box.Bottom << ")";
    return out.str();
}

// Uses strict comparisons, so two boxes that only share an edge, one's Right equal to the other's
// Left, count as apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

class LayoutTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        fp.window.setChecked(MenuItem::MIDI, false);
        // The widest values the game can show.
        form.HighScoreName = "WWWWWWWWWW";
        form.HighScore = 32767;
    }

    // Runs one pass and checks the texts it drew.
    void ExpectTextsApart(const std::string& screen) {
        // The buffer is emptied first, so only the texts of this one pass are checked.
        Buffer().clear();
        Passes(1);
        ExpectDrawnTextsApart(screen);
    }

    // Takes each Text op in the buffer and measures its box at the point where it was drawn. Every
    // box must lie inside the client rect. Every pair is compared once, with j starting after i.
    void ExpectDrawnTextsApart(const std::string& screen) {
        SCOPED_TRACE(screen);
        std::vector<std::pair<std::string, Rect>> boxes;
        for (const DrawOp& op : Buffer().ops) {
            if (op.kind != DrawOp::Text) continue;
            boxes.push_back({op.image, RecordingBackBuffer::textBox(op.rect.Left, op.rect.Top, op.image)});
        }
        // Stops when nothing was drawn. Otherwise an empty screen would pass with no texts to
        // compare.
        ASSERT_FALSE(boxes.empty());
        const Rect& shown = DirectX::kClientRect;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto& [text, box] = boxes[i];
            EXPECT_TRUE(box.Left >= shown.Left && box.Top >= shown.Top && box.Right <= shown.Right &&
                        box.Bottom <= shown.Bottom)
                << Describe(text, box) << " is not inside the window";
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(Overlap(box, boxes[j].second))
                    << Describe(text, box) << " overlaps " << Describe(boxes[j].first, boxes[j].second);
            }
        }
    }
};

// The texts that name a control name the device used last: each device's
// must fit where the keyboard's stands.
struct Hand {
    const char* name;
    InputDevice device;
};
const Hand kHands[] = {{"keyboard", InputDevice::Keyboard}, {"pad", InputDevice::Pad}, {"touch", InputDevice::Touch}};

class ScreenLayoutTest : public LayoutTest, public ::testing::WithParamInterface<Hand> {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // Notes the row's device before any pass, so the texts that name a control are drawn for
        // that device.
        fp.inputDevices.note(GetParam().device);
    }
};

TEST_P(ScreenLayoutTest, MenuScreensTitleSelectionIntroductionAndCompletion) {
    ExpectTextsApart("title");

    NewGame();
    // Covers all four pairs of BonusOpen and BonusSites. BonusSites is then set back to False, so
    // the screens that follow are drawn without the bonus sites.
    for (Boolean bonusOpen : {False, True}) {
        for (Boolean bonusSites : {False, True}) {
            form.BonusOpen = bonusOpen;
            form.BonusSites = bonusSites;
            ExpectTextsApart("selection, bonus open " + std::to_string(bonusOpen) + ", sites " +
                             std::to_string(bonusSites));
        }
    }
    form.BonusSites = False;

    // The introduction is drawn once for each of levels 1 to 5.
    for (int16_t level = 1; level <= 5; ++level) {
        form.Level = level;
        form.GameState = StateIntro;
        ExpectTextsApart("introduction of level " + std::to_string(level));
    }

    for (const Faller* faller : {&form.Faller1, &form.Faller2, &form.Faller3}) {
        form.Player = *faller;
        form.Player.Sprite = faller->Sprite;
        // The highest score is set, so each completion screen is drawn with its widest score.
        form.Score = 32767;
        form.GameState = StateComplete;
        ExpectTextsApart("completed by " + faller->Name);
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, ScreenLayoutTest, ::testing::ValuesIn(kHands), RowName());

TEST_F(LayoutTest, JumpScreensFallAndPause) {
    StartJump();
    form.WindDirection = "nw";
    form.Score = 32767;
    form.MapWidth = form.MapHeight = 50;  // the widest altitude
    ExpectTextsApart("falling");

    // The pause text is checked on top of a falling screen that already has its widest values.
    fp.window.setChecked(MenuItem::Pause, true);
    ExpectTextsApart("paused");
}

// One way a jump can end: chute tells whether the parachute is open, and scroll is placed in both
// ScrollX and ScrollY.
struct Verdict {
    const char* name;
    bool chute;
    int16_t scroll;
};
const Verdict kVerdicts[] = {
    {"in_the_target", true, 100},
    {"outside_the_target", true, -300},
    {"no_parachute", false, 100},
};

// Combine pairs every verdict with every hand, giving 3 × 3 = 9 instances.
class VerdictLayoutTest : public LayoutTest, public ::testing::WithParamInterface<std::tuple<Verdict, Hand>> {};

TEST_P(VerdictLayoutTest, TextsApart) {
    const auto& [v, hand] = GetParam();
    fp.inputDevices.note(hand.device);
    StartJump();
    form.WindDirection = "";
    form.ChuteOpen = ToBoolean(v.chute);
    form.MapWidth = form.MapHeight = 1400;
    form.ScrollX = form.ScrollY = v.scroll;
    // Runs at most 100 passes and stops as soon as the player has landed. The buffer is cleared
    // before each pass, so only the last pass's texts are checked. If the player never lands in
    // 100 passes, that last pass is a falling one.
    for (int frame = 0; frame < 100 && form.Landed == False; ++frame) {
        Buffer().clear();
        Passes(1);
    }
    ExpectDrawnTextsApart(v.name);
}

INSTANTIATE_TEST_SUITE_P(Rows, VerdictLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kVerdicts), ::testing::ValuesIn(kHands)),
                         [](const ::testing::TestParamInfo<std::tuple<Verdict, Hand>>& info) {
                             // The name joins the two rows' names, giving for example
                             // in_the_target_pad.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
