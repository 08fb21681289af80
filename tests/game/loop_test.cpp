// SPDX-License-Identifier: GPL-2.0-or-later
#include "game_fixture.h"

namespace {

// Boots the game before each test. Count then tallies the buffer's ops of one kind.
class LoopTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    int Count(DrawOp::Kind kind) {
        int count = 0;
        // The comparison adds as 0 or 1, so count ends equal to the number of matching ops.
        for (const DrawOp& op : Buffer().ops) count += op.kind == kind;
        return count;
    }
};

// The logo is blitted 89 times, unkeyed, with widths running from 89 down to 1. Only one of those
// frames sleeps 3000 ms and draws the one word. Each blit is presented, so presents is also 89.
TEST_F(LoopTest, LogoIsDrawn89TimesAndOnlyTheFirstFrameWaitsWithItsWord) {
    fp.clock.sleeps.clear();
    form.RunLogoAnimation();
    std::vector<int> sizes;
    for (const DrawOp& op : Buffer().blits()) {
        EXPECT_EQ(op.image, "logo.bmp");
        EXPECT_FALSE(op.keyed);
        sizes.push_back(op.rect.Right - op.rect.Left);
    }
    ASSERT_EQ(sizes.size(), 89u);
    EXPECT_EQ(sizes.front(), 89);
    EXPECT_EQ(sizes.back(), 1);
    const DrawOp first = Buffer().blits().front();
    EXPECT_EQ(first.rect.Left, 195 - 44 - 12);
    EXPECT_EQ(first.rect.Top, 190 - 44);
    EXPECT_EQ(Buffer().texts(), std::vector<std::string>{"Software"});
    EXPECT_EQ(std::count(fp.clock.sleeps.begin(), fp.clock.sleeps.end(), 3000), 1);
    EXPECT_EQ(fp.window.presents, 89);
}

// The two tunes are loaded in this order around the logo, and the roster is filled by the end of
// the sequence.
TEST_F(LoopTest, StartSequenceCuesTheTunesAroundTheLogo) {
    form.RunStartSequence();
    EXPECT_EQ(fp.midi.loads(), (std::vector<std::string>{"/game/sound/logo.mid", "/game/sound/s_plunge.mid"}));
    EXPECT_EQ(form.WarningSize, 64);
    EXPECT_EQ(form.Faller2.Name, "Darragh Kilbride");
}

// One title pass draws the texts at fixed places and enables Difficulty but not Pause. The
// gradient adds 256 Line ops, and the window shows the given source rectangle.
TEST_F(LoopTest, TitleScreenTextsMenusAndGradient) {
    form.HighScoreName = "Ada";
    form.HighScore = 321;
    Passes(1);
    const DrawOp* version = Buffer().findText("Skyplungers v" SKYPLUNGE_VERSION);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->rect.Left, 130);
    EXPECT_EQ(version->color, 0xFFFFFFu);
    const DrawOp* score = Buffer().findText("High Score: Ada - 321");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->rect.Left, 95);
    EXPECT_EQ(score->rect.Top, 235);
    EXPECT_NE(Buffer().findText("Press F2 to play"), nullptr);
    EXPECT_TRUE(fp.window.enabled(MenuItem::Difficulty));
    EXPECT_FALSE(fp.window.enabled(MenuItem::Pause));
    EXPECT_EQ(Count(DrawOp::Line), 256);
    EXPECT_EQ(fp.window.lastSource, (Rect{3, 41, 380, 378}));
}

// One gradient yields 512 times and ends with the fore colour set to 0. ops[0] is the colour op,
// so the first Line is ops[1].
TEST_F(LoopTest, GradientYieldsPerColumnAndLeavesTheColourBlack) {
    const int before = fp.events.yields;
    Buffer().clear();
    form.Graphics().GradientFill(true, true, true);
    EXPECT_EQ(fp.events.yields - before, 512);
    EXPECT_EQ(Buffer().foreColor(), 0u);
    const DrawOp& firstLine = Buffer().ops[1];  // after its colour
    EXPECT_EQ(firstLine.kind, DrawOp::Line);
    EXPECT_EQ(firstLine.color, 0xFF00FFu);
    EXPECT_EQ(firstLine.rect, (Rect{0, 0, 0, 520}));
}

// The fill reaches x = 452, but the clip stops at 383, so only the clip's part is visible.
TEST_F(LoopTest, ClearPlayfieldCoversTheWholeVisiblePicture) {
    form.Graphics().ClearPlayfield();
    ASSERT_EQ(Buffer().ops.back().kind, DrawOp::Fill);
    EXPECT_EQ(Buffer().ops.back().rect, (Rect{0, 0, 452, 381}));
    EXPECT_EQ(Buffer().clip, (Rect{0, 0, 383, 381}));
}

// onYield runs on every yield, so the click lands in the middle of the title pass. The state
// changes at once, yet that pass still finishes the title. The selection text appears only on the
// next pass.
TEST_F(LoopTest, StateIsReadOncePerPass) {
    // New Game chosen during the title's gradient: the title pass finishes,
    // the selection screen follows on the next pass.
    int titleYields = 0;
    fp.events.onYield = [&] {
        if (form.GameState == StateTitle && ++titleYields == 10) fp.window.click(MenuItem::NewGame);
    };
    Passes(1);
    EXPECT_EQ(form.GameState, StateSelect);
    EXPECT_NE(Buffer().findText("Press F2 to play"), nullptr);
    EXPECT_EQ(Buffer().findText("- Select a Skyplunger"), nullptr);
    Buffer().clear();
    Passes(1);
    EXPECT_NE(Buffer().findText("- Select a Skyplunger"), nullptr);
}

TEST_F(LoopTest, SelectionScreenShowsRosterBarsAndCursor) {
    // Opens the selection screen through New Game, then puts the cursor on row 1, whose name line
    // must read Darragh Kilbride.
    form.mnuNewGame_Click();
    form.MenuCursor = 1;
    Passes(1);
    std::vector<std::pair<std::string, int>> bars;
    std::vector<std::string> portraits;
    const std::vector<DrawOp> blits = Buffer().blits();
    for (const DrawOp& op : blits) {
        if (op.image == "bar.bmp") bars.push_back({op.image, op.rect.Right - op.rect.Left});
        // Portraits are told apart from the other blits by their x of 70.
        if (op.rect.Left == 70) portraits.push_back(op.image);
    }
    ASSERT_EQ(bars.size(), 6u);
    const int widths[] = {80, 80, 100, 40, 60, 60};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bars[i].second, widths[i]);
    EXPECT_EQ(portraits, (std::vector<std::string>{"corvan.bmp", "darragh.bmp", "khanh.bmp"}));
    EXPECT_EQ(blits[0].image, "arrow.bmp");
    EXPECT_EQ(blits[0].rect, (Rect{36, 210, 68, 242}));
    EXPECT_NE(Buffer().findText("Name: Darragh Kilbride"), nullptr);
    EXPECT_EQ(Buffer().findText("Press Tab To Switch To The Bonus Jump Sites"), nullptr);

    // The bonus hint shows only when BonusOpen is True, and then on its own row at y = 360.
    form.BonusOpen = True;
    Buffer().clear();
    Passes(1);
    const DrawOp* hint = Buffer().findText("Press Tab To Switch To The Bonus Jump Sites");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->rect.Top, 360) << "a row of its own, below the maker's lines";
}

TEST_F(LoopTest, IntroductionRunsFivePassesDrawingAWindEach) {
    form.mnuNewGame_Click();
    form.GameState = StateIntro;
    // One random value is queued for each introduction pass. Five passes take the game to
    // StateJump, with five reseeds and five sleeps of 570 ms. Because the waits count stays 0, the
    // loop adds no wait of its own to these passes.
    fp.random.values = {0.0f, 0.3f, 0.6f, 0.9f, 0.26f};
    fp.clock.sleeps.clear();
    EXPECT_EQ(PassesUntil(10, [&] { return form.GameState == StateJump; }), 5);
    EXPECT_EQ(form.WindDirection, "ne");
    EXPECT_EQ(fp.random.reseeds, 5);
    EXPECT_EQ(form.Player.Width, 64);
    EXPECT_EQ(std::count(fp.clock.sleeps.begin(), fp.clock.sleeps.end(), 570), 5);
    EXPECT_EQ(fp.events.waits, 0) << "introduction passes keep their own sleeps";
    EXPECT_NE(Buffer().findText("120 Miles Northeast of Nova Scotia"), nullptr);
}

// IntroCount survives New Game. After 2 passes, a new introduction needs only 3 more to reach the
// jump, 2 + 3 = 5 in all.
TEST_F(LoopTest, InterruptedIntroductionKeepsItsCount) {
    form.mnuNewGame_Click();
    form.GameState = StateIntro;
    Passes(2);
    form.mnuNewGame_Click();
    form.GameState = StateIntro;
    EXPECT_EQ(PassesUntil(10, [&] { return form.GameState == StateJump; }), 3);
}

// With BonusSites set, the first introduction pass moves Level to 4 and names that level's site.
TEST_F(LoopTest, BonusSitesStartAtLevelFour) {
    form.mnuNewGame_Click();
    form.BonusSites = True;
    form.GameState = StateIntro;
    Passes(1);
    EXPECT_EQ(form.Level, 4);
    EXPECT_NE(Buffer().findText("128 Miles North of Norway"), nullptr);
}

// Each of these states must take at least 100 ms and less than 120 ms of the fake clock per pass.
TEST_F(LoopTest, PassesWithoutTheirOwnSleepLastAtLeast100Ms) {
    for (int16_t state : {int16_t{StateTitle}, int16_t{StateSelect}, int16_t{StateComplete}, int16_t{3}}) {
        form.GameState = state;
        const int64_t start = fp.clock.now;
        Passes(1);
        EXPECT_GE(fp.clock.now - start, 100) << state;
        EXPECT_LT(fp.clock.now - start, 120) << state;
    }
}

// 61 presents leave 60 gaps between them. At no more than sixty frames a second, each gap lasts at
// least 1000/60 ms, and 60 of them reach 1000 ms.
TEST_F(LoopTest, PresentsAtMostSixtyFramesASecond) {
    const int64_t start = fp.clock.now;
    for (int i = 0; i < 61; ++i) form.Graphics().PresentFrame();
    EXPECT_GE(fp.clock.now - start, 1000);
}

// The completion pass shows the session's texts for Faller3. It also puts MapWidth back to 1400
// and closes the chute.
TEST_F(LoopTest, CompletedScreenShowsTheSessionAndResetsTheGround) {
    form.Player = form.Faller3;
    form.Score = 777;
    form.GameState = StateComplete;
    Passes(1);
    EXPECT_NE(Buffer().findText("Skyplunger Extraordinaire"), nullptr);
    EXPECT_NE(Buffer().findText("Session Score - 777"), nullptr);
    EXPECT_NE(Buffer().findText("Vietnam"), nullptr);
    EXPECT_EQ(form.MapWidth, 1400);
    EXPECT_EQ(form.ChuteOpen, False);
}

TEST_F(LoopTest, DrawImageContract) {
    DirectX& dx = form.Graphics();
    const int yields = fp.events.yields;
    Buffer().clear();
    // An empty name or "0" draws nothing and does not yield.
    dx.DrawImage(10, 10, 5, 5, "", DDBLT_KEYSRC, -1);
    dx.DrawImage(10, 10, 5, 5, "0", DDBLT_KEYSRC, -1);
    EXPECT_TRUE(Buffer().ops.empty());
    EXPECT_EQ(fp.events.yields, yields);

    // A width and height of 0 take the picture's own size: from (10, 20), the logo reaches (99,
    // 109).
    dx.DrawImage(10, 20, 0, 0, "LOGO", DDBLT_WAIT, 0);  // own size, any letter case
    ASSERT_EQ(Buffer().ops.size(), 1u);
    EXPECT_EQ(Buffer().ops[0].rect, (Rect{10, 20, 99, 109}));

    Buffer().clear();
    // An unknown name gives a Fill of the asked size instead: 5 + 7 = 12 and 6 + 8 = 14. Only the
    // two drawing calls yield, so yields grows by 2.
    dx.DrawImage(5, 6, 7, 8, "nothing", DDBLT_KEYSRC, -1);  // a black hole, no picture
    ASSERT_EQ(Buffer().ops.size(), 1u);
    EXPECT_EQ(Buffer().ops[0].kind, DrawOp::Fill);
    EXPECT_EQ(Buffer().ops[0].rect, (Rect{5, 6, 12, 14}));
    EXPECT_EQ(fp.events.yields, yields + 2);
}

// Find matches names in any letter case, but only the file spelled exactly picStatusBar.bmp loads
// without a colour key. Any other file, including the same name in capitals, gets the key.
TEST_F(LoopTest, StatusBarPictureKeepsItsColoursOnlyWhenSpelledExactly) {
    FakePlatform platform;
    platform.addBitmap("picStatusBar.bmp", 4, 4);
    platform.addBitmap("other.BMP", 4, 4);
    frmMain game(platform.platform);
    game.Graphics().InitDirectDraw();
    game.Graphics().LoadGraphics();
    const auto* status = dynamic_cast<const RecordingImage*>(game.Graphics().Images().Find("PICSTATUSBAR"));
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->hasColorKey());
    const auto* other = dynamic_cast<const RecordingImage*>(game.Graphics().Images().Find("other"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->key, 0xFF00FFu);

    FakePlatform capitals;
    capitals.addBitmap("PICSTATUSBAR.bmp", 4, 4);
    frmMain game2(capitals.platform);
    game2.Graphics().InitDirectDraw();
    game2.Graphics().LoadGraphics();
    EXPECT_TRUE(game2.Graphics().Images().Find("picStatusBar")->hasColorKey());
}

}  // namespace
