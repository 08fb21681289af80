// SPDX-License-Identifier: GPL-2.0-or-later
#include "game_fixture.h"
#include "storage/high_score_file.h"

namespace {

// Boots the game with gradients off and gives helpers for the states most tests need: a wind-free
// jump, ground level over the current level's target with the parachute open, and a landing there
// confirmed with one press of Space.
class ControlsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        // Gradients start off; the test of a name given during a verdict frame turns them on to
        // get a yield while the red gradient draws.
        fp.window.setChecked(MenuItem::Gradients, false);
    }
    void Respond(int16_t key) { form.ControlResponse(key); }
    void StartJumpNoWind(int row = 0) {
        StartJump(row);
        // An empty wind direction stops drift, so from here scroll values move only by steering.
        form.WindDirection = "";
    }
    // Ground level over the target of the current level, parachute open.
    void AtGroundInTarget() {
        form.ChuteOpen = True;
        // A MapHeight of 1400 is ground level (JumpTest's AtGround uses the same bound), so the
        // next passes are touchdown frames.
        form.MapWidth = form.MapHeight = 1400;
        const TargetZone& zone = form.Targets[form.Level];
        // The scroll goes to the zone's middle, truncated: bounds 75 and 130 give 205 / 2 = 102.
        form.ScrollX = static_cast<int16_t>((zone.MinX + zone.MaxX) / 2);
        form.ScrollY = static_cast<int16_t>((zone.MinY + zone.MaxY) / 2);
    }
    // Lands the current jump in its target and presses Space on the verdict.
    void LandInTarget() {
        AtGroundInTarget();
        // Touchdown lasts sixty frames before the verdict, so 200 frames leave room.
        FramesUntil(200, [&] { return form.Landed == True; });
        // Space is down for exactly one pass and then let go, so the next screen does not see it
        // held; a key still down when the screen changes waits there for its release.
        Hold(vbKeySpace);
        Passes(1);
        Release(vbKeySpace);
    }
};

TEST_F(ControlsTest, SelectionCursorWrapsAndSpaceChoosesTheFaller) {
    form.mnuNewGame_Click();
    form.MenuCursor = 0;
    // Up from row 0 wraps to the last of three rows; Down from row 2 wraps back to 0.
    Respond(vbKeyUp);
    EXPECT_EQ(form.MenuCursor, 2);
    Respond(vbKeyDown);
    EXPECT_EQ(form.MenuCursor, 0);
    Respond(vbKeyDown);
    // Left is not a selection key: the cursor stays on the row Down gave it.
    Respond(vbKeyLeft);
    EXPECT_EQ(form.MenuCursor, 1);

    // Choosing the faller must leave this odd width as it is, which shows that no size is copied.
    form.Player.Width = 7;
    // A tune playing before the choice lets the test see that choosing stops it.
    form.Tunes().PlayMidiFile("/game/sound/s_plunge.mid");
    Respond(vbKeySpace);
    EXPECT_EQ(form.GameState, StateIntro);
    EXPECT_EQ(form.Player.Name, "Darragh Kilbride");
    EXPECT_EQ(form.Player.Sprite, "dar_fall");
    EXPECT_EQ(form.Player.Width, 7) << "choosing copies no size";
    EXPECT_FALSE(fp.midi.playing());
}

TEST_F(ControlsTest, TabSwitchesSitesOnlyWhenTheBonusIsOpen) {
    form.mnuNewGame_Click();
    Respond(vbKeyTab);
    // With the bonus still closed, Tab leaves the normal sites chosen.
    EXPECT_EQ(form.BonusSites, False);
    form.BonusOpen = True;
    Respond(vbKeyTab);
    EXPECT_EQ(form.BonusSites, True);
    // Outside the selection screen Tab must not toggle back.
    form.GameState = StateJump;
    Respond(vbKeyTab);
    EXPECT_EQ(form.BonusSites, True) << "Tab does nothing outside the selection";
}

// Selection passes last 100 ms: a key held for `heldMs` is down at every poll
// of that time; 0 is a tap that comes and goes between two polls. The pad's
// d-pad and shoulder button follow the same rule.
struct SelectionKey {
    const char* name;
    int16_t key;
    int heldMs;
    // Number of cursor or site changes expected over the hold and the three passes after it.
    int moves;
    // True presses through the pad's y axis or shoulder button instead of the keyboard.
    bool pad = false;
};
// At 100 ms a pass, the first pass moves and repeats start on the fourth held pass: 400 ms runs
// four passes and moves twice, 1000 ms runs ten and moves on pass one and on passes four to ten, 8
// in all; holds of 120 to 300 ms move once.
const SelectionKey kSelectionKeys[] = {
    {"Down_tap", vbKeyDown, 0, 1},
    {"Down_held_120_ms", vbKeyDown, 120, 1},
    {"Up_held_200_ms", vbKeyUp, 200, 1},
    {"Up_held_300_ms", vbKeyUp, 300, 1},
    {"Down_held_400_ms", vbKeyDown, 400, 2},
    {"Down_held_1000_ms", vbKeyDown, 1000, 8},
    {"Tab_tap", vbKeyTab, 0, 1},
    {"Tab_held_120_ms", vbKeyTab, 120, 1},
    {"Tab_held_1000_ms", vbKeyTab, 1000, 8},
    {"Pad_down_held_120_ms", vbKeyDown, 120, 1, true},
    {"Pad_up_held_300_ms", vbKeyUp, 300, 1, true},
    {"Pad_down_held_1000_ms", vbKeyDown, 1000, 8, true},
    {"Pad_shoulder_held_300_ms", vbKeyTab, 300, 1, true},
};

class SelectionKeyTest : public ControlsTest, public ::testing::WithParamInterface<SelectionKey> {
protected:
    void PadHolds(int16_t key, bool down) {
        // Up pushes y to 0 and Down to 65535; a release or any other key centres it at 32767.
        fp.joystick.y = key == vbKeyUp && down ? 0 : key == vbKeyDown && down ? 65535 : 32767;
        // Only a held Tab maps to the shoulder button; otherwise no button is down.
        fp.joystick.buttons = key == vbKeyTab && down ? kJoyTabButton : 0;
    }
};

TEST_P(SelectionKeyTest, ATapMovesOneRowAndOnlyAHeldKeyRepeats) {
    const SelectionKey& c = GetParam();
    // Pad rows check the Joystick item and attach a pad; keyboard rows leave both off, so only the
    // keyboard is read.
    fp.window.setChecked(MenuItem::Joystick, c.pad);
    fp.joystick.attached = c.pad;
    NewGame();
    // The bonus must be open for Tab to switch sites at all.
    form.BonusOpen = True;
    int moves = 0;
    // A pass counts one move for a cursor change and one for a site change, so Tab rows are
    // counted through BonusSites.
    auto pass = [&] {
        const int16_t cursor = form.MenuCursor;
        const Boolean sites = form.BonusSites;
        Passes(1);
        moves += (cursor != form.MenuCursor) + (sites != form.BonusSites);
    };
    const int64_t start = fp.clock.now;
    if (c.heldMs == 0) {
        // A tap goes down and up between two polls, so it can act in one pass only.
        fp.keyboard.tap(c.key);
    } else {
        // The loop below runs passes while the time since the captured start stays under the hold.
        c.pad ? PadHolds(c.key, true) : Hold(c.key);
        while (fp.clock.now - start < c.heldMs) pass();
        c.pad ? PadHolds(c.key, false) : Release(c.key);
    }
    // Three passes after the release must add no moves, so repeats end with the key.
    for (int i = 0; i < 3; ++i) pass();
    EXPECT_EQ(moves, c.moves);
    // None of these keys chooses a faller.
    EXPECT_EQ(form.GameState, StateSelect);
}

INSTANTIATE_TEST_SUITE_P(Rows, SelectionKeyTest, ::testing::ValuesIn(kSelectionKeys), RowName());

TEST_F(ControlsTest, KeysHeldWhenTheScreenChangesWaitForTheirRelease) {
    // A tap on the title screen is not seen by the selection screen.
    fp.keyboard.tap(vbKeySpace);
    // The tap went down and up on the title screen; the first selection pass must not take it as a
    // choice.
    NewGame();
    Passes(1);
    EXPECT_EQ(form.GameState, StateSelect);

    // Space and Left in one selection pass: the faller is chosen; neither key
    // acts in the jump until it has been released.
    form.Player.Width = 64;
    Hold(vbKeySpace);
    Hold(vbKeyLeft);
    // Both keys are down in one selection pass; Space acts there and moves to the introduction.
    Passes(1);
    EXPECT_EQ(form.GameState, StateIntro);
    while (form.GameState == StateIntro) Passes(1);
    form.WindDirection = "";
    Passes(2);
    // Left, held across the screen change, still steers nothing.
    EXPECT_EQ(form.ScrollX, 0);
    EXPECT_EQ(form.ChuteOpen, False) << "the Space that chose the faller opens no parachute";
    // Releasing Left and pressing it again makes a new press that the jump accepts.
    Release(vbKeyLeft);
    Passes(1);
    Hold(vbKeyLeft);
    // Row 0 steers 5 pixels a pass, so two passes give 10.
    Passes(2);
    EXPECT_EQ(form.ScrollX, 10) << "pressed again, Left steers on every pass";
    Release(vbKeySpace);
    // With Space released, a tap falling wholly between two polls still counts.
    fp.keyboard.tap(vbKeySpace);
    Passes(1);
    EXPECT_EQ(form.ChuteOpen, True) << "a tap between two polls counts";
}

TEST_F(ControlsTest, SteeringStepsFollowAgilityAndStopAtTouchdown) {
    StartJumpNoWind(2);  // agility 3: 4 pixels
    Hold(vbKeyLeft);
    Hold(vbKeyUp);
    Passes(1);
    // Left and Up each add one step of 4.
    EXPECT_EQ(form.ScrollX, 4);
    EXPECT_EQ(form.ScrollY, 4);
    Release(vbKeyLeft);
    Release(vbKeyUp);
    Hold(vbKeyRight);
    Hold(vbKeyDown);
    // Two passes of Right and Down from +4 give 4 - 8 = -4.
    Passes(2);
    EXPECT_EQ(form.ScrollX, -4);
    EXPECT_EQ(form.ScrollY, -4);
    // A width of 63 stands for a faller touching down; ScrollX must stay at -4.
    form.Player.Width = 63;
    Passes(1);
    EXPECT_EQ(form.ScrollX, -4);
}

TEST_F(ControlsTest, SpaceOpensTheParachuteInTheAirOnce) {
    StartJumpNoWind();
    Hold(vbKeySpace);
    Passes(1);
    EXPECT_EQ(form.ChuteOpen, True);
    EXPECT_EQ(form.ChuteWidth, 16) << "drawn at 16 in the frame it opens";
    Passes(3);
    EXPECT_EQ(form.ChuteWidth, 64);
}

TEST_F(ControlsTest, SpaceAtGroundBeforeTheVerdictDecidesAtOnce) {
    StartJumpNoWind();
    AtGroundInTarget();
    Passes(5);  // touching down, not judged yet
    ASSERT_EQ(form.Landed, False);
    Hold(vbKeySpace);
    // Space during touchdown, before the verdict, judges the landing in the target at once and
    // moves to the second level's introduction.
    Passes(1);
    EXPECT_EQ(form.GameState, StateIntro);
    EXPECT_EQ(form.Level, 2);
    // The frame goes on with the reset values: one closed-parachute step.
    EXPECT_EQ(form.MapWidth, 55);
    EXPECT_EQ(form.ChuteOpen, False);
}

// A failed landing decided by Space before the verdict still sets the record.
class SpaceDecidedFailureTest : public ControlsTest, public ::testing::WithParamInterface<bool> {};

// With the parameter false the parachute stays shut; with true it is open, and the scroll of -300
// puts the faller outside the target either way.
TEST_P(SpaceDecidedFailureTest, StillSetsTheRecord) {
    const bool chute = GetParam();
    // A record of 0 lets any positive score beat it.
    form.HighScore = 0;
    StartJumpNoWind();
    form.MapWidth = form.MapHeight = 1400;
    form.ChuteOpen = ToBoolean(chute);
    form.ScrollX = -300;  // outside the target
    // Five touchdown passes, still before the verdict.
    Passes(5);
    // The record must equal the score at the moment Space decides.
    const int16_t score = form.Score;
    fp.keyboard.tap(vbKeySpace);
    Passes(1);
    EXPECT_EQ(form.GameState, StateTitle);
    EXPECT_EQ(form.HighScore, score);
    EXPECT_TRUE(fp.dialogs.highScoreOpen());
}

INSTANTIATE_TEST_SUITE_P(Landings, SpaceDecidedFailureTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // True names the open-parachute run that lands outside the target;
                             // false the run without a parachute.
                             return info.param ? "outside_the_target" : "no_parachute";
                         });

TEST_F(ControlsTest, ThreeLandingsInTheTargetCompleteTheSession) {
    StartJumpNoWind();
    // Each landing in the target raises Level by one; after the third the session is complete with
    // Level 4.
    for (int level = 1; level <= 3; ++level) {
        ASSERT_EQ(form.Level, level);
        LandInTarget();
        if (level < 3) {
            ASSERT_EQ(form.GameState, StateIntro);
            while (form.GameState == StateIntro) Passes(1);
            // Each new jump draws its own wind, cleared again so the landings stay on target.
            form.WindDirection = "";
        }
    }
    EXPECT_EQ(form.GameState, StateComplete);
    EXPECT_EQ(form.Level, 4);
    // The landing pass shows no name dialog; the next pass, on the completed screen, draws the
    // session score, sets the record and asks for a name once.
    EXPECT_EQ(fp.dialogs.highScoreShown, 0);
    const int16_t score = form.Score;
    Passes(1);
    EXPECT_NE(Buffer().findText("Session Score - " + std::to_string(score)), nullptr);
    // Winning beats the record too.
    EXPECT_EQ(form.HighScore, score);
    EXPECT_EQ(fp.dialogs.highScoreShown, 1);
    // OK with a name stores it and returns to the title.
    fp.dialogs.pressHighScoreOk("Ada");
    EXPECT_EQ(form.HighScoreName, "Ada");
    EXPECT_EQ(form.GameState, StateTitle);
}

TEST_F(ControlsTest, ASpaceHeldAcrossTheLastVerdictStopsAtTheCompletedScreen) {
    StartJumpNoWind();
    // Level 3 makes this landing the session's last.
    form.Level = 3;
    AtGroundInTarget();
    FramesUntil(200, [&] { return form.Landed == True; });
    Hold(vbKeySpace);
    // The verdict takes Space and moves to the completed screen; Space, still down there, waits
    // for its release.
    Passes(3);
    EXPECT_EQ(form.GameState, StateComplete);
    Release(vbKeySpace);
    // Releasing alone changes nothing; only a fresh press leaves the screen.
    Passes(1);
    EXPECT_EQ(form.GameState, StateComplete);
    fp.keyboard.tap(vbKeySpace);
    Passes(1);
    EXPECT_EQ(form.GameState, StateTitle);
}

TEST_F(ControlsTest, FailedLandingRaisesTheHighScoreAndOkStoresTheName) {
    // Reads and writes of the file report no error as false, which each ASSERT_FALSE here expects;
    // a stored record of 0 makes this jump's score the new one.
    ASSERT_FALSE(WriteHighScoreFile(fp.files, form.HighScorePath(), {0, "Zephyrmann"}));
    form.HighScoreName = "Zephyrmann";
    // Ground level with the parachute closed is a failed landing.
    StartJumpNoWind();
    form.MapWidth = form.MapHeight = 1400;
    FramesUntil(100, [&] { return form.Landed == True; });
    EXPECT_NE(Buffer().findText("REMEMBER TO OPEN PARACHUTE!"), nullptr);
    // The failed verdict asks for a name once, in the frame it is judged.
    EXPECT_EQ(fp.dialogs.highScoreShown, 1);
    const int16_t judged = form.Score;
    Passes(2);
    // Later verdict frames neither score nor ask again.
    EXPECT_EQ(form.Score, judged) << "waiting on the verdict scores nothing";
    EXPECT_EQ(fp.dialogs.highScoreShown, 1);
    EXPECT_EQ(form.HighScore, form.Score);
    // The record is raised at the verdict, but the name changes only on OK.
    EXPECT_EQ(form.HighScoreName, "Zephyrmann");

    const int16_t score = form.HighScore;
    fp.dialogs.pressHighScoreOk("Ada");
    EXPECT_EQ(form.GameState, StateTitle);
    EXPECT_EQ(form.HighScoreName, "Ada");
    // The file keeps the score little-endian in bytes 0 and 1, the name's length at byte 128 and
    // the name from byte 130, as read back here.
    const std::vector<uint8_t>& bytes = fp.files.files.at(form.HighScorePath());
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), score);
    EXPECT_EQ(bytes[128], 3);
    EXPECT_EQ(std::string(bytes.begin() + 130, bytes.begin() + 133), "Ada");
}

// Two games at once: a better score the other game wrote meanwhile stands,
// and this game shows it instead of its own.
TEST_F(ControlsTest, ABetterScoreAnotherGameWroteMeanwhileStands) {
    ASSERT_FALSE(WriteHighScoreFile(fp.files, form.HighScorePath(), {0, "Zephyrmann"}));
    StartJumpNoWind();
    form.MapWidth = form.MapHeight = 1400;
    FramesUntil(100, [&] { return form.Landed == True; });
    ASSERT_EQ(fp.dialogs.highScoreShown, 1);
    ASSERT_LT(form.HighScore, 30000);
    // Another game writes 30000 after this game's dialog opened but before its OK.
    ASSERT_FALSE(WriteHighScoreFile(fp.files, form.HighScorePath(), {30000, "Other"}));
    const std::vector<uint8_t> others = fp.files.files.at(form.HighScorePath());
    // Lock count before OK, to see OK take the lock exactly once.
    const int locks = fp.files.locks;

    fp.dialogs.pressHighScoreOk("Ada");
    EXPECT_EQ(fp.files.locks, locks + 1) << "read, compared and written under the lock";
    // The other game's file stays byte for byte.
    EXPECT_EQ(fp.files.files.at(form.HighScorePath()), others);
    EXPECT_EQ(form.HighScore, 30000);
    // The game takes over the stored record and names it in a message instead of its own.
    EXPECT_EQ(form.HighScoreName, "Other");
    ASSERT_EQ(fp.messages.shown.size(), 1u);
    EXPECT_NE(fp.messages.shown[0].text.find("30000 by Other"), std::string::npos);
    EXPECT_EQ(form.GameState, StateTitle);
}

TEST_F(ControlsTest, ANameGivenDuringAVerdictFrameIsNotAskedForAgain) {
    form.HighScoreName = "Zephyrmann";
    StartJumpNoWind();
    form.MapWidth = form.MapHeight = 1400;
    // Gradients on, so the verdict frame yields while it draws.
    fp.window.setChecked(MenuItem::Gradients, true);
    FramesUntil(100, [&] { return form.Landed == True; });
    ASSERT_TRUE(fp.dialogs.highScoreOpen());
    // OK while the next verdict frame draws its red gradient.
    fp.events.onYield = [&] { fp.dialogs.pressHighScoreOk("Ada"); };
    Passes(1);
    // Cleared so later passes run without the extra press.
    fp.events.onYield = nullptr;
    EXPECT_EQ(form.GameState, StateTitle);
    EXPECT_FALSE(fp.dialogs.highScoreOpen()) << "the same frame must not ask again";
    EXPECT_EQ(form.HighScoreName, "Ada");
    const std::vector<uint8_t>& bytes = fp.files.files.at(form.HighScorePath());
    EXPECT_EQ(std::string(bytes.begin() + 130, bytes.begin() + 133), "Ada");
}

// The box left open through the next jump: its OK stores the name and leaves
// the jump alone; on the screen it opened on, OK still goes to the title.
TEST_F(ControlsTest, NameGivenAfterLeavingTheVerdictKeepsTheNextJumpGoing) {
    StartJumpNoWind();
    form.MapWidth = form.MapHeight = 1400;
    FramesUntil(100, [&] { return form.Landed == True; });
    ASSERT_TRUE(fp.dialogs.highScoreOpen());
    // Space leaves the verdict for the title with the dialog still open.
    fp.keyboard.tap(vbKeySpace);
    Passes(1);
    ASSERT_EQ(form.GameState, StateTitle);
    // A new jump begins behind the open box.
    StartJumpNoWind();
    ASSERT_EQ(form.GameState, StateJump);
    Passes(3);
    // OK three passes into the jump stores the name but must not send the jump to the title.
    fp.dialogs.pressHighScoreOk("Ada");
    EXPECT_EQ(form.HighScoreName, "Ada");
    EXPECT_EQ(form.GameState, StateJump);
    Passes(1);
    EXPECT_EQ(form.GameState, StateJump);
    HighScoreEntry stored;
    // Reading the name from the file shows that OK wrote it.
    ASSERT_FALSE(ReadHighScoreFile(fp.files, form.HighScorePath(), stored));
    EXPECT_EQ(stored.name, "Ada");
}

// Spaces typed around a name (for the game, behind the box) are not part of it.
TEST_F(ControlsTest, TheNameIsStoredWithoutOuterSpaces) {
    // Typed text and the name stored: outer spaces go, inner ones stay, and all-space or empty
    // text stores an empty name.
    const std::pair<std::string, std::string> rows[] = {
        {"  Ada ", "Ada"}, {"Ada Lo", "Ada Lo"}, {"   ", ""}, {"", ""}, {" A  B ", "A  B"}};
    for (const auto& [typed, stored] : rows) {
        SCOPED_TRACE("typed '" + typed + "'");
        Passes(1);  // a name given stands for the rest of its pass
        // Ten over the record makes every row a new record, so each check opens the dialog again.
        form.Score = static_cast<int16_t>(form.HighScore + 10);
        form.CheckHighScore();
        fp.dialogs.pressHighScoreOk(typed);
        EXPECT_EQ(form.HighScoreName, stored);
        HighScoreEntry entry;
        ASSERT_FALSE(ReadHighScoreFile(fp.files, form.HighScorePath(), entry));
        EXPECT_EQ(entry.name, stored);
    }
}

TEST_F(ControlsTest, ClosingTheNameDialogWritesNothing) {
    ASSERT_FALSE(WriteHighScoreFile(fp.files, form.HighScorePath(), {0, "Zephyrmann"}));
    const std::vector<uint8_t> before = fp.files.files.at(form.HighScorePath());
    StartJumpNoWind();
    // Open parachute but outside the target: a failed landing that still asks for a name.
    form.ChuteOpen = True;
    form.MapWidth = form.MapHeight = 1400;
    form.ScrollX = -300;  // outside the target
    FramesUntil(100, [&] { return form.Landed == True; });
    EXPECT_NE(Buffer().findText("NOT IN TARGETED LANDING AREA!"), nullptr);
    // Closing the box instead of OK leaves the file untouched and the game in the jump.
    fp.dialogs.closeHighScore();
    EXPECT_EQ(fp.files.files.at(form.HighScorePath()), before);
    EXPECT_EQ(form.GameState, StateJump);
}

// A failed write keeps the name dialog open with the typed name: OK again
// stores it once the cause is gone; the game holds the score meanwhile.
TEST_F(ControlsTest, FailedHighScoreWriteKeepsTheDialogOpenToTryAgain) {
    form.HighScore = 0;
    // In a jump, so a successful OK would show as a move to the title.
    form.GameState = StateJump;
    // The file as start-up left it, to compare after the failing write.
    const std::vector<uint8_t> fromStartUp = fp.files.files.at(form.HighScorePath());
    // Every write to the high-score path fails as a full disk would.
    fp.files.failWrites[form.HighScorePath()] = ENOSPC;
    form.Score = 10;
    form.CheckHighScore();
    // The failed OK shows one message naming the path, keeps the dialog open and the state as it
    // was, and holds score and name in memory only.
    fp.dialogs.pressHighScoreOk("Bo");
    ASSERT_EQ(fp.messages.shown.size(), 1u);
    const std::string& text = fp.messages.shown[0].text;
    EXPECT_NE(text.find(form.HighScorePath()), std::string::npos) << text;
    EXPECT_NE(text.find("kept only until the game ends"), std::string::npos) << text;
    EXPECT_TRUE(fp.dialogs.highScoreOpen());
    EXPECT_EQ(form.GameState, StateJump);
    EXPECT_EQ(form.HighScore, 10);
    EXPECT_EQ(form.HighScoreName, "Bo");
    EXPECT_EQ(fp.files.files.at(form.HighScorePath()), fromStartUp);

    // With writes working again, the same OK closes the box, goes to the title and stores both.
    fp.files.failWrites.clear();
    fp.dialogs.pressHighScoreOk("Bo");
    EXPECT_FALSE(fp.dialogs.highScoreOpen());
    EXPECT_EQ(form.GameState, StateTitle);
    HighScoreEntry stored;
    ASSERT_FALSE(ReadHighScoreFile(fp.files, form.HighScorePath(), stored));
    EXPECT_EQ(stored.score, 10);
    EXPECT_EQ(stored.name, "Bo");
}

// Only a score strictly above the record opens the dialog.
TEST_F(ControlsTest, EqualScoreOpensNoDialog) {
    form.HighScore = 10;
    form.Score = 10;
    form.CheckHighScore();
    EXPECT_EQ(fp.dialogs.highScoreShown, 0);
}

struct JoystickPosition {
    // Position on one axis; 65536 lies just past the 16-bit range.
    uint32_t position;
    // Whether the position counts as pushed toward the low or the high end.
    bool low, high;
};
// The window's edges as tested: up to 10000 is low, 10001 to 55023 the dead middle, 55024 to 65535
// high, and 65536 neither.
const JoystickPosition kJoystickPositions[] = {
    {0, true, false},     {10000, true, false}, {10001, false, false}, {55023, false, false},
    {55024, false, true}, {65024, false, true}, {65535, false, true},  {65536, false, false},
};

class JoystickWindowTest : public ControlsTest, public ::testing::WithParamInterface<JoystickPosition> {};

TEST_P(JoystickWindowTest, OnEachAxis) {
    const JoystickPosition& c = GetParam();
    fp.window.setChecked(MenuItem::Joystick, true);
    fp.joystick.attached = true;
    // Centred before the jump so its start is not steered.
    fp.joystick.x = fp.joystick.y = 32767;
    StartJumpNoWind();
    fp.joystick.x = c.position;
    fp.joystick.y = 32767;
    Passes(1);
    // Row 0 steps 5: a low x raises ScrollX as Left does, a high x lowers it.
    EXPECT_EQ(form.ScrollX, c.low ? 5 : c.high ? -5 : 0);
    EXPECT_EQ(form.ScrollY, 0);
    fp.joystick.x = 32767;
    fp.joystick.y = c.position;
    // ScrollX is reset so the second pass checks y alone.
    form.ScrollX = 0;
    Passes(1);
    EXPECT_EQ(form.ScrollY, c.low ? 5 : c.high ? -5 : 0);
}

INSTANTIATE_TEST_SUITE_P(Positions, JoystickWindowTest, ::testing::ValuesIn(kJoystickPositions),
                         [](const ::testing::TestParamInfo<JoystickPosition>& info) {
                             // Names each row by its position.
                             return "at_" + std::to_string(info.param.position);
                         });

TEST_F(ControlsTest, JoystickIsReadOnlyWhenCheckedAndAMissingPadMovesNothing) {
    StartJumpNoWind();
    // With the Joystick item unchecked, passes read no joystick at all.
    Passes(2);
    EXPECT_EQ(fp.joystick.readings, 0);
    fp.window.setChecked(MenuItem::Joystick, true);
    Passes(2);
    // Checked, each pass reads it once; with no pad attached nothing moves or opens.
    EXPECT_EQ(fp.joystick.readings, 2);
    EXPECT_EQ(form.ScrollX, 0);
    EXPECT_EQ(form.ScrollY, 0);
    EXPECT_EQ(form.ChuteOpen, False);
}

TEST_F(ControlsTest, PadButtonAfterALandingLeavesTheHeldSpaceKeyToTheOldScreen) {
    StartJumpNoWind();
    AtGroundInTarget();
    FramesUntil(200, [&] { return form.Landed == True; });
    fp.window.setChecked(MenuItem::Joystick, true);
    fp.joystick.attached = true;
    // Button 1 acts as Space on the verdict screen.
    fp.joystick.buttons = 1;
    Hold(vbKeySpace);
    // The pad's Space moves to the next introduction; the keyboard Space, down at the change,
    // counts as held across it and opens no parachute.
    Passes(1);
    EXPECT_EQ(form.GameState, StateIntro);
    EXPECT_EQ(form.ChuteOpen, False) << "the key, held when the pad's Space changed the screen, waits";
}

TEST_F(ControlsTest, SpaceOnTheCompletedScreenGoesToTheTitle) {
    // Player is set directly, since no selection ran.
    form.Player = form.Faller1;
    form.GameState = StateComplete;
    form.WatchScreenChange();
    form.MapWidth = form.MapHeight = 50;
    Hold(vbKeySpace);
    Passes(1);
    EXPECT_EQ(form.GameState, StateTitle);
    EXPECT_EQ(form.ChuteOpen, False);
}

// ---- Unlocks -----------------------------------------------------------------------

TEST_F(ControlsTest, LandingsOnNormalSitesUnlockAndTheThirdOpensTheBonus) {
    // Landings in the target with rows 0, 1 and 2 each store an unlock flag; only the third opens
    // the bonus.
    for (int row = 0; row < 3; ++row) {
        StartJumpNoWind(row);
        LandInTarget();
        EXPECT_EQ(form.BonusOpen, row == 2 ? True : False) << row;
    }
    EXPECT_EQ(fp.settings.values.at("Bonus/Corvan"), "True");
    EXPECT_EQ(fp.settings.values.at("Bonus/Darragh"), "True");
    EXPECT_EQ(fp.settings.values.at("Bonus/Khanh"), "True");

    // Bonus-site landings write nothing.
    const int saves = fp.settings.saves;
    NewGame();
    // The bonus sites and row 0, which start at level 4.
    form.BonusSites = True;
    form.MenuCursor = 0;
    fp.keyboard.tap(vbKeySpace);
    Passes(1);
    while (form.GameState == StateIntro) Passes(1);
    ASSERT_EQ(form.Level, 4);
    form.WindDirection = "";
    LandInTarget();
    EXPECT_EQ(fp.settings.saves, saves);
    // A landing in the bonus target still advances the level, to 5.
    EXPECT_EQ(form.Level, 5);
}

// The flag holds the opposite value before each text is read, so a text that
// the game skipped shows.
struct StoredFlag {
    const char* name;
    const char* text;
    Boolean unlocked;
};
// Truth values as tested: True and true, and the numbers -1 and 2, read as unlocked; False, 0, yes
// and empty text read as locked.
const StoredFlag kStoredFlags[] = {
    {"True", "True", True},    {"true", "true", True}, {"minus_one", "-1", True}, {"two", "2", True},
    {"False", "False", False}, {"zero", "0", False},   {"yes", "yes", False},     {"empty", "", False},
};

class StoredFlagTest : public ControlsTest, public ::testing::WithParamInterface<StoredFlag> {};

TEST_P(StoredFlagTest, ReadsAsATruthValue) {
    const StoredFlag& c = GetParam();
    fp.settings.values["Bonus/Khanh"] = c.text;
    form.UnlockedKhanh = static_cast<Boolean>(~c.unlocked);
    // Reads the stored flag back into UnlockedKhanh.
    form.CheckIfBonusOpen();
    EXPECT_EQ(form.UnlockedKhanh, c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredFlagTest, ::testing::ValuesIn(kStoredFlags), RowName());

TEST_F(ControlsTest, AnUnknownFallerUnlocksNobodyButTheFlagsAreReadBack) {
    StartJumpNoWind();
    // A name outside the roster.
    form.Player.Name = "Somebody Else";
    const int reads = fp.settings.reads;
    LandInTarget();
    // No flag is written for it, but the landing still reads the flags back.
    EXPECT_EQ(fp.settings.saves, 0);
    EXPECT_GT(fp.settings.reads, reads);
}

}  // namespace
