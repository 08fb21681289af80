// SPDX-License-Identifier: GPL-2.0-or-later
// Whole sessions replayed from recorded inputs and compared with stored
// traces, so that any change of the rules shows; and the numbers each session
// must show by the rules, asserted directly so that a golden file rewritten
// with SKY_UPDATE_GOLDEN=1 cannot quietly take in a wrong rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "replay_session.h"
#include "storage/high_score_file.h"
#include "storage/saved_game.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

struct Replayed {
    // Held through a pointer because ReplaySession can be neither copied nor moved, while Replay
    // returns a Replayed by value.
    std::unique_ptr<ReplaySession> session = std::make_unique<ReplaySession>();
    std::vector<TraceState> states;

    frmMain& form() { return session->form; }
    FakePlatform& fp() { return session->fp; }

    // The passes that drew a jump frame, in order.
    std::vector<TraceState> Frames() const {
        std::vector<TraceState> frames;
        std::copy_if(states.begin(), states.end(), std::back_inserter(frames),
                     [](const TraceState& s) { return s.drew == StateJump; });
        return frames;
    }
};

// A script by its file name in scripts/; ".txt" when the name has no ending.
Replayed Replay(const std::string& name) {
    Replayed replayed;
    // "free_fall" reads scripts/free_fall.txt, while "recorded_failed_landing.rec" is used as
    // given.
    const std::string file = name.find('.') == std::string::npos ? name + ".txt" : name;
    const std::string path = std::string(SKY_REPLAY_DIR) + "/scripts/" + file;
    const std::string text = ReadText(path);
    // A missing file reads as empty; the failure is recorded, but the empty script is still
    // played.
    EXPECT_FALSE(text.empty()) << "no script " << path;
    replayed.states = replayed.session->Play(ParseReplayScript(text));
    // Each problem the player noted becomes its own non-fatal failure, so all of them show in one
    // run.
    for (const std::string& problem : replayed.session->player.problems) ADD_FAILURE() << name << ": " << problem;
    return replayed;
}

// 1-based position of the first element that satisfies `match`, or 0.
int FirstWhere(const std::vector<TraceState>& states, const std::function<bool(const TraceState&)>& match) {
    const auto found = std::find_if(states.begin(), states.end(), match);
    // Adding 1 leaves 0 free to mean none found: a match at index 269 gives 270.
    return found == states.end() ? 0 : static_cast<int>(found - states.begin()) + 1;
}

int CountWhere(const std::vector<TraceState>& states, const std::function<bool(const TraceState&)>& match) {
    return static_cast<int>(std::count_if(states.begin(), states.end(), match));
}

// The height the rule tests treat as the ground.
bool AtGround(const TraceState& s) { return s.mapHeight >= 1400; }

// ---- Golden traces --------------------------------------------------------------

// Every file in scripts/, hand-written or recorded by the program's --record,
// is played against golden/<name>.trace.
std::vector<std::string> ScriptFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SKY_REPLAY_DIR) + "/scripts")) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting keeps the test instances in a stable order.
    std::sort(names.begin(), names.end());
    return names;
}

// The file name without its last extension: "a.rec" gives "a".
std::string Stem(const std::string& file) { return std::filesystem::path(file).stem().string(); }

class GoldenTrace : public ::testing::TestWithParam<std::string> {};

// The whole states of the passes from `from` to `to`, for a reader of a failure.
std::string WholeStates(const std::vector<TraceState>& states, int from, int to) {
    std::string text;
    for (const TraceState& s : states) {
        if (s.pass >= from && s.pass <= to) text += "  " + FormatTrace(s) + "\n";
    }
    return text;
}

// The passes a trace line speaks of: "pass 12 ...", "  pass 10 without ..."
// or "  passes 9-11: ...".
std::pair<int, int> PassesOfLine(const std::string& line) {
    int from = 0, to = 0;
    // The plural form is tried first; the leading space in each format skips any indentation
    // before the word.
    if (std::sscanf(line.c_str(), " passes %d-%d", &from, &to) == 2) return {from, to};
    if (std::sscanf(line.c_str(), " pass %d", &from) == 1) return {from, from};
    return {0, 0};
}

TEST_P(GoldenTrace, MatchesTheStoredTrace) {
    const std::string file = GetParam();
    Replayed replayed = Replay(file);
    const std::vector<std::string> actual = FormatEventTrace(replayed.states);
    const std::string goldenPath = std::string(SKY_REPLAY_DIR) + "/golden/" + Stem(file) + ".trace";

    const char* update = std::getenv("SKY_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites; the current trace replaces the golden file, and nothing
    // is compared.
    if (update && std::string(update) == "1") {
        std::ofstream out(goldenPath);
        for (const std::string& line : actual) out << line << "\n";
        ASSERT_TRUE(out.good()) << "cannot write " << goldenPath;
        std::cout << "rewrote " << goldenPath << " (" << replayed.states.size() << " passes, " << actual.size()
                  << " lines)\n";
        return;
    }

    // A missing golden file reads as empty and stops the test at the next assertion.
    const std::vector<std::string> expected = SplitLines(ReadText(goldenPath));
    ASSERT_FALSE(expected.empty()) << "no golden trace " << goldenPath
                                   << "; run once with SKY_UPDATE_GOLDEN=1 and check it by hand";
    const size_t common = std::min(expected.size(), actual.size());
    // Only the first differing line is reported: FAIL() returns from the test, after printing in
    // full the passes that line names.
    for (size_t i = 0; i < common; ++i) {
        if (actual[i] == expected[i]) continue;
        const auto [from, to] = PassesOfLine(actual[i]);
        FAIL() << "first difference at trace line " << i + 1 << "\n  expected: " << expected[i]
               << "\n  actual:   " << actual[i] << "\nthe whole states of those passes now:\n"
               << WholeStates(replayed.states, from, to);
    }
    // Reached when one trace is a prefix of the other.
    ASSERT_EQ(actual.size(), expected.size()) << "the traces agree on their first " << common << " lines";
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenTrace, ::testing::ValuesIn(ScriptFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Parameter names may hold only letters, digits and underscores, so
                             // "free-fall.txt" would become "free_fall".
                             std::string name = Stem(info.param);
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// ---- The numbers the rules give ---------------------------------------------

TEST(ReplayRules, CorvanFallsFrom50To1400In270FramesAndTouchesDownFor60) {
    Replayed r = Replay("free_fall");
    const std::vector<TraceState> frames = r.Frames();
    ASSERT_GE(frames.size(), 331u);
    EXPECT_EQ(frames[0].mapWidth, 55) << "the first frame grows the course from 50 by 3 x 1 + 4 / 2";
    EXPECT_EQ(frames[0].difficulty, 1);
    // FirstWhere's result n matches frames[n - 1], so 270 means frames[269] is the first at ground
    // and frames[268] is still 5 short of it.
    EXPECT_EQ(FirstWhere(frames, AtGround), 270);
    EXPECT_EQ(frames[268].mapHeight, 1395);
    // Frames 1 to 270 each score 5, 1350 in all.
    EXPECT_EQ(frames[269].score, 270 * 5);
    // Frames 270 to 329 are at ground but not yet judged, and frame 330, frames[329], is the
    // judged one.
    EXPECT_EQ(CountWhere(frames, [](const TraceState& s) { return AtGround(s) && !s.landed; }), 60);
    EXPECT_EQ(frames[269].fallerWidth, 63) << "the first touchdown frame draws 64, then shrinks";
    EXPECT_EQ(frames[328].fallerWidth, 4);
    EXPECT_EQ(FirstWhere(frames, [](const TraceState& s) { return s.landed; }), 330);
    EXPECT_EQ(frames[329].highScore, frames[329].score) << "the judged frame raises the high score";
    EXPECT_TRUE(frames[329].highScoreDialog);
    EXPECT_EQ(CountWhere(frames, [](const TraceState& s) { return s.chuteOpen; }), 0);
    // Wind "sw" with the parachute closed: 2 pixels a frame on each axis until touchdown.
    EXPECT_EQ(frames[269].scrollX, 540);
    EXPECT_EQ(frames[269].scrollY, -540);

    // Closed with its close box after Space: the raised score stays in memory only.
    EXPECT_EQ(r.form().GameState, StateTitle);
    EXPECT_EQ(frames.back().score, frames[329].score) << "the score stands still from the verdict on";
    EXPECT_EQ(r.form().HighScore, frames.back().score);
    HighScoreEntry stored;
    // ReadHighScoreFile returns a Failure that is false on success, so the entry below is the file
    // as it stands at the end.
    ASSERT_FALSE(ReadHighScoreFile(r.fp().files, r.form().HighScorePath(), stored));
    EXPECT_EQ(stored.score, 0);
    EXPECT_EQ(stored.name, "Zephyrmann");
}

TEST(ReplayRules, AFailedLandingRaisesTheHighScoreAndItsOkWritesTheFile) {
    Replayed r = Replay("failed_landing");
    const std::vector<TraceState> frames = r.Frames();
    const int ground = FirstWhere(frames, AtGround);
    // 330 × 4 + 30 × 1 = 1350 pixels, from 50 to 1400, so ground is first reached on frame 360 and
    // the landing judged 60 frames later, on 420.
    EXPECT_EQ(ground, 360) << "330 frames of 4 pixels and 30 of 1 from 50";
    const int judged = FirstWhere(frames, [](const TraceState& s) { return s.landed; });
    EXPECT_EQ(judged, ground + 60);
    // judged is 1-based, so frames[judged - 1] is the judged frame and frames[judged - 2] the one
    // before it.
    const TraceState& first = frames[judged - 1];
    EXPECT_TRUE(first.chuteOpen);
    EXPECT_LT(first.scrollX, 75) << "outside the target of level 1";
    EXPECT_EQ(first.highScore, first.score);
    EXPECT_GT(first.score, 1000);
    EXPECT_EQ(frames[judged - 2].highScore, 1000) << "nothing rises before the landing is judged";

    EXPECT_EQ(r.form().GameState, StateTitle);
    EXPECT_EQ(r.form().HighScore, first.score) << "the verdict's score, however long it stands";
    EXPECT_EQ(frames.back().score, first.score);
    EXPECT_EQ(r.form().HighScoreName, "Ace");
    HighScoreEntry stored;
    ASSERT_FALSE(ReadHighScoreFile(r.fp().files, r.form().HighScorePath(), stored));
    EXPECT_EQ(stored.score, r.form().HighScore);
    EXPECT_EQ(stored.name, "Ace");
    EXPECT_FALSE(r.session->player.dialogs().highScoreOpen());
}

// The real program wrote hiscore.dat with the verdict's 1650 for "Ada Lovely" in this session.
TEST(ReplayRules, ARecordingOfTheRealProgramEndsAsItsSessionDid) {
    Replayed r = Replay("recorded_failed_landing.rec");
    EXPECT_TRUE(r.session->ended) << "Exit Game answered Yes";
    EXPECT_EQ(r.session->exitCode, 0);
    HighScoreEntry stored;
    ASSERT_FALSE(ReadHighScoreFile(r.fp().files, r.form().HighScorePath(), stored));
    EXPECT_EQ(stored.score, 1650);
    EXPECT_EQ(stored.name, "Ada Lovely");
}

TEST(ReplayRules, ThreeLandingsInTheTargetsCompleteTheSessionAtLevel4) {
    Replayed r = Replay("three_jumps");
    const std::vector<TraceState> frames = r.Frames();
    const int landings = CountWhere(
        frames, [](const TraceState& s) { return s.gameState == StateIntro || s.gameState == StateComplete; });
    EXPECT_EQ(landings, 3);
    const int complete = FirstWhere(r.states, [](const TraceState& s) { return s.gameState == StateComplete; });
    ASSERT_GT(complete, 0);
    // The completing pass drew a jump and leaves the level at 4, one past the last level played.
    EXPECT_EQ(r.states[complete - 1].level, 4);
    EXPECT_EQ(r.states[complete - 1].drew, StateJump);
    // The drift the script's comments work out: wind and steering on every
    // frame in the air, none in the touchdown.
    const std::pair<int, int> landedAt[] = {{100, 100}, {398, -303}, {-552, 573}};
    for (int level : {1, 2, 3}) {
        // Requiring StateJump keeps each level's counts to passes that ended still in the jump.
        const auto onLevel = [&](const TraceState& s) { return s.level == level && s.gameState == StateJump; };
        EXPECT_EQ(CountWhere(frames, [&](const TraceState& s) { return onLevel(s) && AtGround(s) && !s.landed; }), 60)
            << "level " << level << ": touchdown frames";
        const int judged = FirstWhere(frames, [&](const TraceState& s) { return onLevel(s) && s.landed; });
        ASSERT_GT(judged, 0) << "level " << level;
        EXPECT_EQ(frames[judged - 1].scrollX, landedAt[level - 1].first) << "level " << level;
        EXPECT_EQ(frames[judged - 1].scrollY, landedAt[level - 1].second) << "level " << level;
    }
    EXPECT_EQ(r.fp().settings.values["Bonus/Corvan"], "True");
    EXPECT_EQ(r.session->player.highScoreShown(), 1) << "winning the session beats the record of 0";
    EXPECT_EQ(r.form().HighScore, r.states[complete - 1].score);
    EXPECT_EQ(r.form().GameState, StateTitle);
}

TEST(ReplayRules, TheBonusSessionRunsLevels4And5WithoutUnlocks) {
    Replayed r = Replay("bonus_session");
    const std::vector<TraceState> frames = r.Frames();
    ASSERT_FALSE(frames.empty());
    std::vector<int16_t> levels;
    for (const TraceState& s : frames) {
        // A level is appended only when it differs from the last one appended, so runs on level 4
        // and then 5 give {4, 5}.
        if (s.gameState == StateJump && (levels.empty() || levels.back() != s.level)) levels.push_back(s.level);
    }
    EXPECT_EQ(levels, (std::vector<int16_t>{4, 5}));
    EXPECT_EQ(frames.front().mapWidth, 54) << "Darragh grows the course by 3 + 2 / 2";
    const int complete = FirstWhere(r.states, [](const TraceState& s) { return s.gameState == StateComplete; });
    ASSERT_GT(complete, 0);
    EXPECT_EQ(r.states[complete - 1].level, 6);
    const auto judged = [&](int level) {
        const int at = FirstWhere(frames, [&](const TraceState& s) { return s.level == level && s.landed; });
        // An unjudged level gives {0, 0}, which fails the comparisons below.
        return at > 0 ? std::pair<int, int>{frames[at - 1].scrollX, frames[at - 1].scrollY} : std::pair<int, int>{0, 0};
    };
    EXPECT_EQ(judged(4), std::make_pair(100, 100)) << "inside level 1's target, 75..130";
    EXPECT_EQ(judged(5), std::make_pair(-548, 577)) << "inside level 3's target";
    EXPECT_EQ(r.fp().settings.saves, 0) << "landings on the bonus sites write no unlock";
    EXPECT_EQ(r.form().BonusSites, True);
}

TEST(ReplayRules, PauseSaveAndLoadWorkFromTheMenusOnTheirScreens) {
    Replayed r = Replay("menus_save_load");
    const std::vector<TraceState> frames = r.Frames();
    EXPECT_EQ(frames.front().difficulty, 3);
    // 50 + 3 × 3 + 2 = 61, the first frame's width at difficulty 3.
    EXPECT_EQ(frames.front().mapWidth, 50 + 3 * 3 + 2);
    EXPECT_EQ(r.session->player.difficultyShown(), 1) << "Difficulty is disabled on the selection screen";

    // Pause clicked in a frame takes effect at the next one; clicked off, the
    // frame it is clicked in has already drawn the pause screen: 3 + 1 frames.
    int paused = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        // A frame counts as paused when its score equals the previous frame's and the game is
        // still in the jump.
        paused += frames[i].score == frames[i - 1].score && frames[i].gameState == StateJump ? 1 : 0;
    }
    EXPECT_EQ(paused, 4);

    // Saved at the first yield of the 14th running frame: 13 frames of 5 points.
    SavedGame saved;
    std::string problem;
    // The path the script's save= gave; the lambda answers true for any string it is passed.
    ASSERT_FALSE(ReadSavedGame(
        r.fp().files, "/game/mid.spg", [](const std::string&) { return true; }, saved, problem));
    EXPECT_EQ(problem, "");
    EXPECT_EQ(saved.Score, 13 * 5);
    EXPECT_EQ(saved.Level, 1);
    // The second way out of the selection screen: the Load, not a chosen faller.
    const auto leftSelection = [](const TraceState& s) { return s.drew == StateSelect && s.gameState == StateIntro; };
    // Two passes leave the selection screen for the intro: one by choosing a faller and one by the
    // Load.
    ASSERT_EQ(CountWhere(r.states, leftSelection), 2);
    const auto fromLoad = std::find_if(r.states.rbegin(), r.states.rend(), leftSelection);
    // rend minus a reverse iterator is the 1-based position from the front of the element it
    // points at: for the last of 10 states, rend() - rbegin() is 10.
    const int loaded = static_cast<int>(r.states.rend() - fromLoad);
    EXPECT_EQ(r.states[loaded - 1].score, saved.Score);
    EXPECT_EQ(r.states[loaded - 1].mapWidth, 50);
    EXPECT_EQ(r.form().Player.Name, "Corvan Ashdown") << "the saved faller, not Darragh under the cursor";
    // RunPass never clears messages.shown, so this counts boxes over the whole session.
    EXPECT_EQ(r.fp().messages.shown.size(), 3u) << "How To Play, About and the Exit question";
    EXPECT_FALSE(r.session->ended) << "Exit answered No";
    EXPECT_TRUE(r.fp().window.checked(MenuItem::MIDI));
}

}  // namespace
