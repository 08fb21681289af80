// SPDX-License-Identifier: GPL-2.0-or-later
#include <vector>

#include "game_fixture.h"

namespace {

// Boots with MIDI off; helpers start a jump with a chosen wind draw, test for ground level and put
// the faller just above a chosen point.
class JumpTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        // MIDI starts off; the touchdown test turns it on to see the end tune load.
        fp.window.setChecked(MenuItem::MIDI, false);
    }
    // A jump with the wind of the given draw (0 se, 1 ne, 2 sw, 3 nw).
    void StartJumpWithWind(int row, int windDraw) {
        // The draw lands mid-way in its quarter of [0, 1): draw 2 gives 2.5 / 4 = 0.625, away from
        // the quarter's edges.
        fp.random.fallback = (windDraw + 0.5f) / 4.0f;
        StartJump(row);
        ASSERT_EQ(form.GameState, StateJump);
    }
    // Ground level is a MapHeight of 1400 or more.
    bool AtGround() { return form.MapHeight >= 1400; }
    // Puts the faller at ground level over the given point, parachute open.
    void LandAt(int16_t x, int16_t y, bool chute = true) {
        form.WindDirection = "";
        form.ChuteOpen = ToBoolean(chute);
        form.ChuteWidth = form.ChuteHeight = 64;
        // One step short of ground, so the next frame reaches it.
        form.MapWidth = form.MapHeight = 1399;
        form.ScrollX = x;
        form.ScrollY = y;
    }
};

// Corvan (row 0) grows 3 x difficulty + 2 a frame, the others 3 x difficulty + 1.
struct FallTime {
    const char* name;
    int row;
    int16_t difficulty;
    // Frames from the start of the jump until ground level.
    int frames;
};
// From width 50 to 1400 is 1350: Corvan at difficulty 1 grows 5 a frame, 1350 / 5 = 270 frames; at
// difficulty 5 it grows 17, 1350 / 17 rounded up is 80; row 1 at difficulty 1 grows 4, 338; row 2
// at difficulty 5 grows 16, 85.
const FallTime kFallTimes[] = {
    {"Corvan_difficulty_1", 0, 1, 270},
    {"Corvan_difficulty_5", 0, 5, 80},
    {"row_1_difficulty_1", 1, 1, 338},
    {"row_2_difficulty_5", 2, 5, 85},
};

class JumpFallTimeTest : public JumpTest, public ::testing::WithParamInterface<FallTime> {};

TEST_P(JumpFallTimeTest, WithTheParachuteClosed) {
    const FallTime& c = GetParam();
    StartJumpWithWind(c.row, 0);
    // Difficulty changes after the start, so growth reads it every frame.
    form.Difficulty = c.difficulty;
    EXPECT_EQ(FramesUntil(2000, [&] { return AtGround(); }), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Rows, JumpFallTimeTest, ::testing::ValuesIn(kFallTimes), RowName());

TEST_F(JumpTest, OpenParachuteGrowsByDifficultyAndScoresOne) {
    StartJumpWithWind(0, 0);
    form.ChuteOpen = True;
    // Open, the parachute grows by the difficulty each frame: ten frames at 2 take the width from
    // 50 to 70 and score one each.
    form.Difficulty = 2;
    const int16_t score = form.Score;
    Passes(10);
    EXPECT_EQ(form.MapWidth, 50 + 20);
    EXPECT_EQ(form.MapHeight, form.MapWidth);
    EXPECT_EQ(form.Score, score + 10);
    // The parachute itself is at 64 after these frames.
    EXPECT_EQ(form.ChuteWidth, 64);
}

struct Drift {
    const char* name;
    int windDraw;  // 0 se, 1 ne, 2 sw, 3 nw
    int row;
    bool chute;
    // Scroll change after one frame.
    int dx, dy;
};
// Row 0 drifts 2 a frame with the parachute closed and 3 open; row 1 drifts 3 closed, row 2 drifts
// 4 open; se lowers both axes, nw raises both, ne and sw split them.
const Drift kDrifts[] = {
    {"se", 0, 0, false, -2, -2},
    {"ne", 1, 0, false, -2, 2},
    {"sw", 2, 0, false, 2, -2},
    {"nw", 3, 0, false, 2, 2},
    {"nw_parachute_open", 3, 0, true, 3, 3},
    {"se_row_1", 0, 1, false, -3, -3},
    {"se_row_2_parachute_open", 0, 2, true, -4, -4},
};

class JumpDriftTest : public JumpTest, public ::testing::WithParamInterface<Drift> {};

TEST_P(JumpDriftTest, PerFrameAndAxis) {
    const Drift& c = GetParam();
    StartJumpWithWind(c.row, c.windDraw);
    form.ChuteOpen = ToBoolean(c.chute);
    Passes(1);
    // Names the drawn wind in any failure.
    SCOPED_TRACE(form.WindDirection);
    EXPECT_EQ(form.ScrollX, c.dx);
    EXPECT_EQ(form.ScrollY, c.dy);
}

INSTANTIATE_TEST_SUITE_P(Rows, JumpDriftTest, ::testing::ValuesIn(kDrifts), RowName());

TEST_F(JumpTest, CourseIsCentredWithHalvesRoundedToEven) {
    StartJumpWithWind(0, 0);
    // No wind, so only the course's size changes.
    form.WindDirection = "";
    // 195 - 55 / 2 = 167.5 goes to 168; 195 - 65 / 2 = 162.5 goes to 162.
    for (auto [width, x] : {std::pair{55, 168}, std::pair{65, 162}, std::pair{60, 165}}) {
        form.MapWidth = form.MapHeight = static_cast<int16_t>(width);
        // Cleared so the blits below are this pass's only.
        Buffer().clear();
        Passes(1);
        const std::vector<DrawOp> blits = Buffer().blits();
        ASSERT_GE(blits.size(), 2u);
        // The ground picture is drawn first, the course over it.
        EXPECT_EQ(blits[0].image, "water.bmp");
        EXPECT_EQ(blits[1].image, "course_1.bmp");
        EXPECT_EQ(blits[1].rect.Left, x) << width;
        // Drawn at its own width, from the centred left edge.
        EXPECT_EQ(blits[1].rect.Right - blits[1].rect.Left, width);
    }
}

TEST_F(JumpTest, TouchdownLastsSixtyFramesThenTheLandingIsJudged) {
    StartJumpWithWind(0, 0);
    // Turned on here to see the end tune load at touchdown.
    fp.window.setChecked(MenuItem::MIDI, true);
    LandAt(100, 100);
    Passes(1);  // reaches the ground this frame
    ASSERT_TRUE(AtGround());
    EXPECT_EQ(fp.midi.loads().back(), "/game/sound/end.mid");
    const size_t tunes = fp.midi.loads().size();
    int touchdown = 1;
    // Counts frames until the shrinking faller width reaches 4; the frame that reached ground
    // counts as the first.
    while (form.Player.Width > 4) {
        Passes(1);
        ++touchdown;
    }
    EXPECT_EQ(touchdown, 60);
    EXPECT_EQ(form.Landed, False);
    EXPECT_EQ(fp.midi.loads().size(), tunes) << "the end tune starts once";
    Buffer().clear();
    // The next pass judges the landing.
    Passes(1);
    EXPECT_EQ(form.Landed, True);
    EXPECT_NE(Buffer().findText("LANDING SUCCESSFUL!"), nullptr);
    EXPECT_EQ(fp.dialogs.highScoreShown, 0) << "a landing in the target never checks the high score";
}

// Each level's target, as scroll values strictly between the bounds; the
// bonus sites reuse the targets of levels 1 and 3.
struct Zone {
    // Target bounds per level, exclusive on both sides.
    int16_t minX, maxX, minY, maxY;
};
// Levels 1 to 5 in order; the fourth and fifth repeat the first and third.
const Zone kZones[] = {
    {75, 130, 75, 130}, {365, 435, -335, -275}, {-584, -519, 544, 604}, {75, 130, 75, 130}, {-584, -519, 544, 604}};

struct Landing {
    std::string name;
    int16_t level, x, y;
    bool chute;
    const char* message;
};

// On each of the four bounds of every target, one row on the bound (outside)
// and one a pixel inside it, the other axis in the middle of the target.
std::vector<Landing> TargetEdges() {
    // Five levels, four bounds, two rows each, plus the no-parachute row: 41 rows.
    std::vector<Landing> rows;
    for (int16_t level = 1; level <= 5; ++level) {
        const Zone& z = kZones[level - 1];
        // Integer division truncates toward zero: for level 3, (-584 + -519) / 2 = -1103 / 2 =
        // -551.
        const auto midX = static_cast<int16_t>((z.minX + z.maxX) / 2);
        const auto midY = static_cast<int16_t>((z.minY + z.maxY) / 2);
        // Each bound's point and the one-pixel step that moves it inside the zone.
        const struct {
            const char* bound;
            int16_t x, y, inwardX, inwardY;
        } bounds[] = {{"MinX", z.minX, midY, 1, 0},
                      {"MaxX", z.maxX, midY, -1, 0},
                      {"MinY", midX, z.minY, 0, 1},
                      {"MaxY", midX, z.maxY, 0, -1}};
        for (const auto& b : bounds) {
            const std::string where = "level" + std::to_string(level) + "_" + b.bound;
            // A point on a bound counts as outside, since the zone is exclusive.
            rows.push_back({where + "_on", level, b.x, b.y, true, "NOT IN TARGETED LANDING AREA!"});
            rows.push_back({where + "_inside", level, static_cast<int16_t>(b.x + b.inwardX),
                            static_cast<int16_t>(b.y + b.inwardY), true, "LANDING SUCCESSFUL!"});
        }
    }
    // In level 1's target, but without a parachute.
    rows.push_back({"no_parachute_in_the_target", 1, 100, 100, false, "REMEMBER TO OPEN PARACHUTE!"});
    return rows;
}

// Prints a row by its name in gtest messages rather than as raw bytes.
void PrintTo(const Landing& c, std::ostream* out) { *out << c.name; }

class JumpVerdictTest : public JumpTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(JumpVerdictTest, OfTheLanding) {
    const Landing& c = GetParam();
    StartJumpWithWind(0, 0);
    // Level is set directly to reach the later targets without landing first.
    form.Level = c.level;
    form.Score = 0;
    LandAt(c.x, c.y, c.chute);
    FramesUntil(100, [&] { return form.Landed == True; });
    EXPECT_NE(Buffer().findText(c.message), nullptr);
    EXPECT_EQ(form.ScrollX, c.x) << "no drift at ground level";
}

INSTANTIATE_TEST_SUITE_P(Rows, JumpVerdictTest, ::testing::ValuesIn(TargetEdges()), RowName());

TEST_F(JumpTest, TheLastBonusSiteFallsOnSandTheOthersOnWater) {
    StartJumpWithWind(0, 0);
    // Each level draws its own ground and its numbered course picture; only level 5's ground is
    // sand.
    for (int16_t level = 1; level <= 5; ++level) {
        form.Level = level;
        Buffer().clear();
        Passes(1);
        const std::vector<DrawOp> blits = Buffer().blits();
        ASSERT_GE(blits.size(), 2u);
        EXPECT_EQ(blits[0].image, level == 5 ? "sand.bmp" : "water.bmp") << "level " << level;
        EXPECT_EQ(blits[1].image, "course_" + std::to_string(level) + ".bmp");
    }
}

TEST_F(JumpTest, WarningSignShowsBelow560FeetAndPulses) {
    StartJumpWithWind(0, 0);
    form.WindDirection = "";
    form.MapWidth = form.MapHeight = 896;  // grows by 5: 901 after this frame's growth
    // The pulse starts at 64 and growing.
    form.WarningSize = 64;
    form.WarningShrinking = False;
    // This frame takes the width to 901 and draws the sign.
    Passes(1);
    auto warningDrawn = [&] {
        for (const DrawOp& op : Buffer().blits()) {
            if (op.image == "warning.bmp") return true;
        }
        return false;
    };
    EXPECT_TRUE(warningDrawn());
    std::vector<int> sizes;
    // Collects the sign's drawn height over the next 27 frames.
    for (int i = 0; i < 27; ++i) {
        Buffer().clear();
        Passes(1);
        for (const DrawOp& op : Buffer().blits()) {
            if (op.image == "warning.bmp") sizes.push_back(op.rect.Bottom - op.rect.Top);
        }
    }
    // From 72 the sign grows 8 a frame to 128, is drawn at 128 twice as it turns, shrinks to 32,
    // twice there too, and grows again.
    const std::vector<int> expected = {72, 80, 88, 96, 104, 112, 120, 128, 128, 120, 112, 104, 96, 88,
                                       80, 72, 64, 56, 48,  40,  32,  32,  40,  48,  56,  64,  72};
    EXPECT_EQ(sizes, expected);

    form.ChuteOpen = True;
    // With the parachute open the sign disappears at once, yet its size still changes.
    const int16_t size = form.WarningSize;
    Buffer().clear();
    Passes(1);
    EXPECT_FALSE(warningDrawn()) << "the parachute hides the sign at once";
    EXPECT_NE(form.WarningSize, size) << "but it goes on pulsing";
}

TEST_F(JumpTest, WarningPulseCarriesOverToTheNextJump) {
    StartJumpWithWind(0, 0);
    Passes(3);
    // Pulse state after three passes of one jump.
    const int16_t size = form.WarningSize;
    const Boolean shrinking = form.WarningShrinking;
    // A new jump keeps both values.
    StartJumpWithWind(1, 0);
    EXPECT_EQ(form.WarningSize, size);
    EXPECT_EQ(form.WarningShrinking, shrinking);
}

TEST_F(JumpTest, PausedFramesChangeNothing) {
    StartJumpWithWind(0, 0);
    // Before the first jump frame Pause is disabled, so this click does not check it.
    fp.window.click(MenuItem::Pause);
    EXPECT_FALSE(fp.window.checked(MenuItem::Pause)) << "Pause is enabled by the first jump frame";
    Passes(1);
    // Now enabled, the click pauses.
    fp.window.click(MenuItem::Pause);
    form.ScrollX = form.ScrollY = 0;
    const int16_t width = form.MapWidth;
    const int16_t score = form.Score;
    // Held Left must not steer while paused.
    Hold(vbKeyLeft);
    Buffer().clear();
    const int64_t start = fp.clock.now;
    Passes(3);
    EXPECT_EQ(form.MapWidth, width);
    EXPECT_EQ(form.Score, score);
    EXPECT_EQ(form.ScrollX, 0);
    EXPECT_NE(Buffer().findText("PAUSED"), nullptr);
    EXPECT_GE(fp.clock.now - start, 300) << "a paused pass waits like a menu screen";
    EXPECT_TRUE(fp.window.enabled(MenuItem::Pause));
}

// Switching to another program mid-jump pauses it as F3 does, and F3 goes on.
TEST_F(JumpTest, LosingTheFocusPausesAJumpAndF3Resumes) {
    StartJumpWithWind(0, 0);
    Passes(2);
    // Losing focus in a jump checks Pause as F3 would.
    fp.window.loseFocus();
    EXPECT_TRUE(fp.window.checked(MenuItem::Pause));
    const int16_t width = form.MapWidth;
    Passes(3);
    EXPECT_EQ(form.MapWidth, width);
    fp.window.loseFocus();
    EXPECT_TRUE(fp.window.checked(MenuItem::Pause)) << "a second loss leaves it paused";

    // Clicking Pause again resumes, and the next pass grows the width.
    fp.window.click(MenuItem::Pause);
    Passes(1);
    EXPECT_GT(form.MapWidth, width);
}

TEST_F(JumpTest, LosingTheFocusOutsideAJumpPausesNothing) {
    NewGame();
    Passes(1);
    // On the selection screen a focus loss leaves Pause unchecked and the state alone.
    fp.window.loseFocus();
    EXPECT_FALSE(fp.window.checked(MenuItem::Pause));
    EXPECT_EQ(form.GameState, StateSelect);
}

TEST_F(JumpTest, DisplayTextsArePureBlue) {
    // Draw 3 gives the wind nw.
    StartJumpWithWind(0, 3);
    Buffer().clear();
    Passes(1);
    // One closed frame of row 0 takes the width from 50 to 55.
    const DrawOp* altitude = Buffer().findText("Altitude - 1405 Feet");
    ASSERT_NE(altitude, nullptr);
    EXPECT_EQ(altitude->color, 0xFF0000u);
    EXPECT_NE(Buffer().findText("Wind - NW"), nullptr);
    // One closed-parachute frame scores 5.
    EXPECT_NE(Buffer().findText("Score - 5"), nullptr);
}

TEST_F(JumpTest, ScoreStaysAt32767) {
    StartJumpWithWind(0, 0);
    // Two closed frames would add 10 and pass 32767; the score stops there.
    form.Score = 32765;
    Passes(2);
    EXPECT_EQ(form.Score, 32767);
}

// A parachute opened late grows to 32 in the last frame in the air, then
// shrinks with the faller, past 0, before the verdict.
TEST_F(JumpTest, EarlyParachuteShrinksBelowZeroAndIsNotDrawnFromSizeZeroOn) {
    StartJumpWithWind(0, 0);
    LandAt(100, 100);
    // A small parachute, 16, in the last frame above ground.
    form.ChuteWidth = form.ChuteHeight = 16;
    std::vector<int> sizes;
    // Collects each frame's drawn parachute width and clears the buffer for the next.
    FramesUntil(100, [&] {
        for (const DrawOp& op : Buffer().blits()) {
            if (op.image == "chute.bmp") sizes.push_back(op.rect.Right - op.rect.Left);
        }
        Buffer().clear();
        return form.Landed == True;
    });
    EXPECT_LT(form.ChuteWidth, 0);
    ASSERT_EQ(sizes.size(), 32u) << "drawn at 32 down to 1, never at its own size";
    EXPECT_EQ(sizes.front(), 32);
    EXPECT_EQ(sizes.back(), 1);
}

// Touchdown frames still score; from the verdict on the score stands still.
class JumpScoreAtTheVerdictTest : public JumpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JumpScoreAtTheVerdictTest, StopsThere) {
    const bool chute = GetParam();
    StartJumpWithWind(0, 0);
    form.Score = 0;
    LandAt(100, 100, chute);
    // Passes from one step above ground up to the verdict.
    const int frames = FramesUntil(100, [&] { return form.Landed == True; });
    const int16_t judged = form.Score;
    // Each of those frames scores 1 with the parachute open and 5 without.
    EXPECT_EQ(judged, frames * (chute ? 1 : 5));
    // Twenty more passes must leave it unchanged.
    Passes(20);
    EXPECT_EQ(form.Score, judged);
}

INSTANTIATE_TEST_SUITE_P(Landings, JumpScoreAtTheVerdictTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // True runs the open-parachute landing in the target.
                             return info.param ? "in_the_target" : "no_parachute";
                         });

}  // namespace
