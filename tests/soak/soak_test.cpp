// SPDX-License-Identifier: GPL-2.0-or-later
// A long run of random play: keys, joystick, menu commands, dialogs, saves
// and loads of good and bad files, with the game's invariants checked after
// every pass. SKY_SOAK_PASSES sets the length (20000 by default) and
// SKY_SOAK_SEED the seed; the same seed replays the same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

#include "game_invariants.h"
#include "random_player.h"
#include "storage/saved_game.h"
#include "tests/replay/replay_session.h"

namespace {

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// How far the run got into the game, so that a quiet soak is not mistaken
// for a thorough one.
struct Coverage {
    std::map<int16_t, long> passesDrawing;
    long judgedFrames = 0;
    long landingsInTarget = 0;
    long completions = 0;
    long bonusFrames = 0;
    long loadsAccepted = 0;
    long loadsRefused = 0;
    long saves = 0;
    long fileFailuresReported = 0;

    void Count(int16_t drew, const frmMain& form, const ReplayStep& step, const FakePlatform& fp, int openShownBefore,
               int saveShownBefore) {
        ++passesDrawing[drew];
        if (drew == StateJump && form.Landed == True) ++judgedFrames;
        if (drew == StateJump && (form.GameState == StateIntro || form.GameState == StateComplete) &&
            form.MapWidth < 1400 && form.Landed == False) {
            ++landingsInTarget;
        }
        if (drew != StateComplete && form.GameState == StateComplete) ++completions;
        if (drew == StateJump && form.Level >= 4 && form.BonusSites == True) ++bonusFrames;
        bool critical = false;
        for (const FakeMessageBoxes::Shown& box : fp.messages.shown) {
            critical |= box.icon == MsgIcon::Critical;
            fileFailuresReported += box.text.rfind("Skyplungers cannot", 0) == 0 ? 1 : 0;
        }
        if (fp.fileDialogs.openShown > openShownBefore && !step.openPaths.empty() && !IsBlank(step.openPaths.front())) {
            ++(critical ? loadsRefused : loadsAccepted);
        }
        saves += fp.fileDialogs.saveShown - saveShownBefore;
    }

    void Print(std::ostream& out) const {
        out << "passes drawing: title " << At(StateTitle) << ", select " << At(StateSelect) << ", intro "
            << At(StateIntro) << ", jump " << At(StateJump) << ", complete " << At(StateComplete) << "\n"
            << "judged frames " << judgedFrames << ", landings in the target " << landingsInTarget << ", completions "
            << completions << ", bonus-site frames " << bonusFrames << "\n"
            << "loads accepted " << loadsAccepted << ", refused " << loadsRefused << "; saves " << saves
            << "; file failures reported " << fileFailuresReported << "\n";
    }
    long At(int16_t state) const {
        const auto found = passesDrawing.find(state);
        return found == passesDrawing.end() ? 0 : found->second;
    }
};

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

TEST(Soak, RandomPlayKeepsTheGameStateSound) {
    const uint64_t passes = EnvNumber("SKY_SOAK_PASSES", 20000);
    const uint64_t seed = EnvNumber("SKY_SOAK_SEED", 1);
    const auto started = std::chrono::steady_clock::now();

    ReplaySession session;
    session.player.strict = false;
    FakePlatform& fp = session.fp;
    frmMain& form = session.form;
    SoakFiles files = PrepareSoakFiles(fp);
    session.Boot(ReplayScript{});
    ASSERT_EQ(CheckPicturesLoaded(form), std::vector<std::string>{});

    RandomPlayer player(seed, files);
    std::mt19937_64 faults(seed ^ 0x5eed);
    std::vector<std::string> broken;
    int16_t drawing = form.GameState;
    session.player.onEveryYield = [&] {
        for (const std::string& problem : CheckSpriteLoaded(form, drawing)) broken.push_back("at a yield: " + problem);
    };

    // The game describes each file failure in its log as well.
    long described = 0;
    Coverage coverage;
    for (uint64_t pass = 1; pass <= passes; ++pass) {
        // Now and then the high-score file cannot be written.
        if (std::uniform_int_distribution<int>(0, 999)(faults) == 0) {
            if (fp.files.failWrites.erase(form.HighScorePath()) == 0)
                fp.files.failWrites[form.HighScorePath()] = ENOSPC;
        }
        const ReplayStep step = player.Next(form, fp, session.player.dialogs());
        drawing = form.GameState;
        const int openShown = fp.fileDialogs.openShown;
        const int saveShown = fp.fileDialogs.saveShown;
        const bool running = session.RunPass(step);
        ASSERT_TRUE(running) << "the program ended at pass " << pass << " (seed " << seed << ")";
        coverage.Count(drawing, form, step, fp, openShown, saveShown);

        for (const std::string& problem : CheckInvariants(form)) broken.push_back(problem);
        ASSERT_TRUE(broken.empty()) << "seed " << seed << ", pass " << pass << ": " << Join(broken) << "\n  after: "
                                    << FormatTrace(CaptureState(static_cast<int>(pass), drawing, form,
                                                                session.player.dialogs()));

        // The fakes remember every call; a long run keeps only this pass's.
        fp.clock.sleeps.clear();
        fp.midi.calls.clear();
        fp.messages.shown.clear();
        fp.fileDialogs.setups.clear();
        described += static_cast<long>(fp.log.lines.size());
        fp.log.lines.clear();
        if (session.player.queuedRandoms().size() > 8) session.player.queuedRandoms().clear();
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << passes << " passes, seed " << seed << ", " << seconds << " s\n";
    coverage.Print(std::cout);
    std::cout << "file failures described in the log: " << described << "\n";
    EXPECT_EQ(described, coverage.fileFailuresReported) << "each file failure in a box is described once";
    if (passes >= 20000) {
        // What the default run reaches; a change that makes play end early shows here.
        EXPECT_GT(coverage.judgedFrames, 0);
        EXPECT_GT(coverage.landingsInTarget, 0);
        EXPECT_GT(coverage.loadsAccepted, 0);
        EXPECT_GT(coverage.loadsRefused, 0);
        EXPECT_GT(coverage.saves, 0);
    }
}

}  // namespace

// A saved game is a file anyone can edit: one holding a negative score must
// not bring a score below 0 into play.
TEST(SoakFindings, ALoadedGameKeepsTheScoreInRange) {
    ReplaySession session;
    session.Boot(ReplayScript{});
    ASSERT_FALSE(WriteSavedGame(session.fp.files, "/game/negative.spg",
                                {4, 4, "cor_fall", "Corvan Ashdown", 1, "United Kingdom", -100}));
    ReplayStep load;
    load.openPaths.push_back("/game/negative.spg");
    load.actions.push_back({ReplayAction::Menu, MenuItem::Load, "", 0});
    session.RunPass(load);
    EXPECT_EQ(CheckInvariants(session.form), std::vector<std::string>{});
}
