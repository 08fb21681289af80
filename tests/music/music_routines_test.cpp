// SPDX-License-Identifier: GPL-2.0-or-later
// The music routines over a fake synthesiser: when a tune counts as finished,
// that every cue reads its file afresh, and that sound failures never stop the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "music/music.h"
#include "platform/fake/fake_midi_synth.h"
#include "platform/fake/fake_platform.h"

namespace {

// The fixture marks kMissing as unreadable, and its error text appears in the log lines checked
// below.
const std::string kTitle = "/game/sound/s_plunge.mid";
const std::string kEnd = "/game/sound/end.mid";
const std::string kMissing = "/game/sound/logo.mid";

// synth and log are declared before music, so both exist when music is constructed over them.
struct MusicFixture {
    FakeMidiSynth synth;
    CapturedLog log;
    Music music{synth, log};
    MusicFixture() { synth.unreadable[kMissing] = "No such file or directory"; }
};

using Step = std::function<void(MusicFixture&)>;
// Each step is a callable, so that a case can list the game's actions in order.
const Step playTitle = [](MusicFixture& f) { f.music.PlayMidiFile(kTitle); };
const Step playMissing = [](MusicFixture& f) { f.music.PlayMidiFile(kMissing); };
const Step stopMusic = [](MusicFixture& f) { f.music.StopMidi(); };
const Step tuneEnds = [](MusicFixture& f) { f.synth.endTune(); };
const Step closeMusic = [](MusicFixture& f) { f.music.CloseMusic(); };

struct FinishedCase {
    const char* name;
    bool synthOpens;
    std::vector<Step> steps;
    // This is MusicFinished()'s answer: 0 while a tune plays or before any tune is cued, -1 once
    // it has ended.
    int16_t expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FinishedCase& c, std::ostream* out) { *out << c.name; }

class MusicFinishedTest : public testing::TestWithParam<FinishedCase> {};

TEST_P(MusicFinishedTest, AnswersForTheLastLoadedTune) {
    const FinishedCase& c = GetParam();
    MusicFixture f;
    if (!c.synthOpens) f.synth.openFailure = "no audio device";
    f.music.InitMusic();
    for (const Step& step : c.steps) step(f);
    EXPECT_EQ(f.music.MusicFinished(), c.expected);
}

// A cued tune counts as finished (-1) once it ends, is stopped, fails to load, or the music is
// closed. Without a synthesiser it counts as finished at once. A successful cue after a failed one
// plays again.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicFinishedTest,
    testing::Values(FinishedCase{"NothingLoaded", true, {}, 0},
                    FinishedCase{"StopBeforeAnyLoad", true, {stopMusic, stopMusic}, 0},
                    FinishedCase{"Playing", true, {playTitle}, 0},
                    FinishedCase{"Ended", true, {playTitle, tuneEnds}, -1},
                    FinishedCase{"Stopped", true, {playTitle, stopMusic}, -1},
                    FinishedCase{"StartedAgainAfterItEnded", true, {playTitle, tuneEnds, playTitle}, 0},
                    FinishedCase{"MissingFile", true, {playMissing}, -1},
                    FinishedCase{"MissingFileAfterAPlayingTune", true, {playTitle, playMissing}, -1},
                    FinishedCase{"PlayingTuneAfterAMissingOne", true, {playMissing, playTitle}, 0},
                    FinishedCase{"ClosedWhilePlaying", true, {playTitle, closeMusic}, -1},
                    FinishedCase{"NoSynthNothingLoaded", false, {stopMusic}, 0},
                    FinishedCase{"NoSynthTuneLoaded", false, {playTitle}, -1}),
    [](const testing::TestParamInfo<FinishedCase>& info) { return std::string(info.param.name); });

TEST(MusicTest, EveryCueReadsItsFileAfreshAndReplacesTheTuneBefore) {
    MusicFixture f;
    f.music.InitMusic();
    f.music.PlayMidiFile(kTitle);
    f.music.PlayMidiFile(kEnd);
    f.music.PlayMidiFile(kTitle);

    // open() runs once at InitMusic. After that, every cue is a load and then a play, even when it
    // repeats a tune already heard.
    const std::vector<std::string> expected{"open", "load " + kTitle, "play", "load " + kEnd,
                                            "play", "load " + kTitle, "play"};
    EXPECT_EQ(f.synth.calls, expected);
    EXPECT_EQ(f.synth.currentTune(), kTitle);
    EXPECT_TRUE(f.synth.playing());
}

TEST(MusicTest, MusicNeverSwitchedOnLoadsNoTune) {
    // Start-up opens the synthesiser; the intro's end and a faller choice stop
    // the music whether or not it is on.
    MusicFixture f;
    f.music.InitMusic();
    f.music.StopMidi();
    f.music.StopMidi();
    for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(f.music.MusicFinished(), 0);
    // StopMidi() with nothing cued must not load any tune.
    EXPECT_EQ(f.synth.count("load " + kTitle) + f.synth.count("load " + kEnd) + f.synth.count("load " + kMissing), 0);
    EXPECT_EQ(f.synth.count("play"), 0);
}

TEST(MusicTest, MissingFileIsSilentReadOnceWhileAskedForAgainAndReportedOncePerFile) {
    MusicFixture f;
    f.synth.unreadable[kEnd] = "not a standard MIDI file";
    f.music.InitMusic();
    // The title screen asks for its tune on every pass while it counts as finished.
    for (int pass = 0; pass < 5; ++pass) {
        f.music.PlayMidiFile(kMissing);
        ASSERT_EQ(f.music.MusicFinished(), -1);
    }
    f.music.PlayMidiFile(kEnd);
    f.music.PlayMidiFile(kEnd);
    f.music.PlayMidiFile(kMissing);

    // kMissing was asked for six times but read twice: once on the first pass, and again only
    // after kEnd came between. Back-to-back repeats of a failing file are not reread.
    EXPECT_EQ(f.synth.count("load " + kMissing), 2) << "read again only after another tune was asked for";
    EXPECT_EQ(f.synth.count("load " + kEnd), 1);
    EXPECT_EQ(f.synth.count("play"), 0);
    // Only one line is logged for each failing file, even though kMissing was read twice.
    EXPECT_EQ(f.log.lines,
              (std::vector<std::string>{
                  "Music: cannot play " + kMissing + ": No such file or directory; that tune stays silent.",
                  "Music: cannot play " + kEnd + ": not a standard MIDI file; that tune stays silent."}));

    f.music.PlayMidiFile(kTitle);
    // A readable tune still plays after the failures.
    EXPECT_TRUE(f.synth.playing());
}

TEST(MusicTest, WithoutASynthesiserTheGamePlaysSilently) {
    MusicFixture f;
    f.synth.openFailure = "no audio device";
    f.music.InitMusic();
    f.music.PlayMidiFile(kTitle);
    f.music.PlayMidiFile(kTitle);
    f.music.StopMidi();
    f.music.CloseMusic();

    // After a failed open(), no later call reaches the synthesiser.
    EXPECT_EQ(f.synth.calls, std::vector<std::string>{"open"});
    EXPECT_EQ(f.log.lines,
              std::vector<std::string>{"Music: no sound (no audio device); the game plays without music."});
}

TEST(MusicTest, CloseReleasesTheSynthesiserOnce) {
    MusicFixture f;
    f.music.InitMusic();
    f.music.PlayMidiFile(kTitle);
    f.music.CloseMusic();
    f.music.CloseMusic();
    f.music.PlayMidiFile(kEnd);

    // A second CloseMusic() does not close again. A cue after closing loads nothing and counts as
    // finished.
    EXPECT_EQ(f.synth.count("close"), 1);
    EXPECT_EQ(f.synth.count("load " + kEnd), 0);
    EXPECT_EQ(f.music.MusicFinished(), -1);
}

}  // namespace
