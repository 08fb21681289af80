// SPDX-License-Identifier: GPL-2.0-or-later
// FluidSynth through SDL audio, as the game runs it: on SDL's dummy driver
// (set by the test's environment), which keeps real time and discards the sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include <unistd.h>

#include "music/music.h"
#include "platform/fluid/fluid_midi_synth.h"
#include "platform/fluid/midi_file_reader.h"
#include "platform/posix/stderr_log.h"
#include "tests/scratch_folder.h"
#include "tools/tunegen/arrangement.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Tune lengths in seconds. The long tune outlasts every wait in these tests (the longest is 5 s),
// so within a test it ends only by stop() or by another load.
constexpr double kShortTune = 0.5;
constexpr double kLongTune = 20.0;
// The game sees a tune end within this time of its last tick.
constexpr double kEndTolerance = 0.1;

// Quarter notes at 120 beats a minute, the last one cut to fit the length.
std::vector<uint8_t> tuneLasting(double seconds) {
    // At 120 beats a minute a quarter lasts half a second, so there are two quarters a second: 0.5
    // s gives one quarter's worth of ticks, and 20 s gives forty.
    const uint32_t ticks = static_cast<uint32_t>(seconds * 2 * kTicksPerQuarter);
    MidiTrack conductor = conductorTrack("test", 120, 0);
    MidiTrack piano = instrumentTrack("piano", 0, 0, 100, 64);
    // Each quarter rises a semitone from key 60 and wraps after twelve. The length is clamped to
    // the ticks that are left: 0.75 s gives 1.5 quarters, so the second note lasts half a quarter.
    for (uint32_t tick = 0; tick < ticks; tick += kTicksPerQuarter)
        piano.note(tick, std::min<uint32_t>(kTicksPerQuarter, ticks - tick), 0,
                   uint8_t(60 + tick / kTicksPerQuarter % 12), 100);
    // The last note releases exactly at `ticks`, and the conductor ends there too, so the tune's
    // last tick falls at `seconds`.
    conductor.endAt(ticks);
    return encodeSmf(kTicksPerQuarter, {conductor, piano});
}

// The file is truncated first, so a rewrite leaves none of the old bytes behind a shorter new
// content. EachLoadReadsTheFileAfresh depends on this.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    writeFile(path, std::string(bytes.begin(), bytes.end()));
}

// Seconds until `done` holds, polled every 2 ms; the limit if it never does.
double secondsUntil(const std::function<bool()>& done, double limit = 3.0) {
    const auto start = Clock::now();
    for (;;) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (done() || elapsed >= limit) return elapsed;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Before each test, both tunes are written into a fresh scratch folder.
class FluidSynthTest : public testing::Test {
protected:
    void SetUp() override {
        shortTune_ = (folder_ / "short.mid").string();
        longTune_ = (folder_ / "long.mid").string();
        writeFile(shortTune_, tuneLasting(kShortTune));
        writeFile(longTune_, tuneLasting(kLongTune));
    }

    StderrLog log_;
    ScratchFolder scratch_{"sky_music_test"};
    // This is initialised from scratch_, which must stay declared above it because members are
    // initialised in declaration order.
    const fs::path folder_ = scratch_.path();
    std::string shortTune_;
    std::string longTune_;
};

// The soundfont loads in the background after open(): a tune played before it
// is in starts once it is, and then plays for its length.
void expectEndsAfterItsLengthOnceReady(const std::function<bool()>& over) {
    // Only a lower bound is tight. The time the soundfont takes to load adds an unknown delay
    // before the tune starts, so the upper bound is just the 5 s limit.
    const double seconds = secondsUntil(over, 5.0);
    EXPECT_GE(seconds, kShortTune - kEndTolerance);
    EXPECT_LT(seconds, 5.0) << "the first tune never ended";
}

TEST_F(FluidSynthTest, PlaysReplacesAndStops) {
    std::unique_ptr<MidiSynth> synth = makeFluidMidiSynth(log_);
    ASSERT_EQ(synth->open().description, "");

    ASSERT_EQ(synth->load(longTune_).description, "");
    synth->play();
    // The result reaches 0.3 only if isPlaying() stayed true for the whole wait.
    EXPECT_GE(secondsUntil([&] { return !synth->isPlaying(); }, 0.3), 0.3) << "the long tune stopped early";

    ASSERT_EQ(synth->load(shortTune_).description, "");
    // Checked at once, before play(), so the previous tune must be silenced by the load itself.
    EXPECT_FALSE(synth->isPlaying()) << "loading a tune silences the one before";
    synth->play();
    expectEndsAfterItsLengthOnceReady([&] { return !synth->isPlaying(); });

    ASSERT_EQ(synth->load(longTune_).description, "");
    synth->play();
    EXPECT_TRUE(synth->isPlaying());
    synth->stop();
    EXPECT_FALSE(synth->isPlaying());
    synth->close();
}

TEST_F(FluidSynthTest, MusicFinishedTurnsTrueAsAShortTuneEnds) {
    std::unique_ptr<MidiSynth> synth = makeFluidMidiSynth(log_);
    StderrLog log;
    Music music(*synth, log);
    music.InitMusic();
    music.PlayMidiFile(shortTune_);
    EXPECT_EQ(music.MusicFinished(), 0);
    expectEndsAfterItsLengthOnceReady([&] { return music.MusicFinished() == -1; });
    // The same tune again plays from what was rendered the first time.
    for (int time = 0; time < 2; ++time) {
        music.PlayMidiFile(shortTune_);
        EXPECT_EQ(music.MusicFinished(), 0);
        // With the tune already rendered once, each replay must end close to its own length, with
        // no start-up delay.
        EXPECT_NEAR(secondsUntil([&] { return music.MusicFinished() == -1; }), kShortTune, kEndTolerance);
    }
    music.CloseMusic();
}

TEST_F(FluidSynthTest, EachLoadReadsTheFileAfresh) {
    std::unique_ptr<MidiSynth> synth = makeFluidMidiSynth(log_);
    ASSERT_EQ(synth->open().description, "");
    const fs::path tune = folder_ / "tune.mid";

    writeFile(tune, tuneLasting(kShortTune));
    EXPECT_EQ(synth->load(tune).description, "");
    // The bytes begin with the header's tag but are not a whole file, so a cached earlier read
    // would hide the change.
    writeFile(tune, std::string("MThd, or so it says"));
    EXPECT_EQ(synth->load(tune).description, "not a standard MIDI file");
    fs::remove(tune);
    // The message joins the path with the system's error text for the missing file.
    EXPECT_EQ(synth->load(tune).description, "cannot open " + tune.string() + ": No such file or directory");
    writeFile(tune, tuneLasting(kShortTune));
    // The same path loads again once it is recreated, so no earlier failure is remembered for it.
    EXPECT_EQ(synth->load(tune).description, "");
}

TEST_F(FluidSynthTest, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
    // If the variable was unset, it is restored as an empty string, not unset.
    const std::string previous = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<MidiSynth> synth = makeFluidMidiSynth(log_);
    testing::internal::CaptureStderr();
    const Failure failure = synth->open();
    const std::string report = testing::internal::GetCapturedStderr();
    ::setenv("SDL_AUDIODRIVER", previous.c_str(), 1);

    // A Failure is true when something failed, so this asserts that open() succeeded through the
    // fallback.
    ASSERT_FALSE(failure) << failure.description;
    EXPECT_NE(report.find("no audio device"), std::string::npos) << report;
    ASSERT_EQ(synth->load(shortTune_).description, "");
    synth->play();
    expectEndsAfterItsLengthOnceReady([&] { return !synth->isPlaying(); });
}

// A tune made ready ahead still plays what its file holds when it is loaded.
TEST_F(FluidSynthTest, PreparedTuneChangedOnDiskPlaysTheNewFile) {
    std::unique_ptr<MidiSynth> synth = makeFluidMidiSynth(log_);
    ASSERT_EQ(synth->open().description, "");
    const fs::path tune = folder_ / "tune.mid";
    writeFile(tune, tuneLasting(kLongTune));
    synth->prepare(tune);
    // Two tunes are prepared, and then the first file is rewritten, so load() must read what is on
    // disk now, not what prepare() saw.
    synth->prepare(shortTune_);
    writeFile(tune, tuneLasting(kShortTune));

    ASSERT_EQ(synth->load(tune).description, "");
    synth->play();
    expectEndsAfterItsLengthOnceReady([&] { return !synth->isPlaying(); });
    // Prepared and never loaded, the short tune plays at once.
    ASSERT_EQ(synth->load(shortTune_).description, "");
    synth->play();
    // Unlike the first tune, this one is held to its length from both sides, because preparing it
    // has already removed the start-up delay.
    EXPECT_NEAR(secondsUntil([&] { return !synth->isPlaying(); }), kShortTune, kEndTolerance);
}

TEST_F(FluidSynthTest, MissingSoundFontMeansNoSynthesiser) {
    std::unique_ptr<MidiSynth> synth = makeFluidMidiSynth(log_, (folder_ / "none.sf2").string());
    testing::internal::CaptureStderr();
    const Failure failure = synth->open();
    // The captured output is discarded only to keep the test log clean.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(failure);
    EXPECT_NE(failure.description.find("none.sf2"), std::string::npos) << failure.description;
    // With no soundfont, loading also reports a failure.
    EXPECT_TRUE(synth->load(shortTune_));
}

struct FileCase {
    const char* name;
    std::string bytes;
    bool accepted;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

// A chunk is the 4-byte id, the body's length as four big-endian bytes, and then the body. A
// 6-byte body gives the length bytes 00 00 00 06.
std::string chunk(const char* id, const std::string& body) {
    const auto n = static_cast<uint32_t>(body.size());
    return std::string(id, 4) + char(n >> 24) + char(n >> 16) + char(n >> 8) + char(n) + body;
}

// The explicit lengths keep the embedded zero bytes, which a plain C-string constructor would stop
// at. The track holds only its end-of-track event.
const std::string kHeader = chunk("MThd", std::string("\0\1\0\1\1\xE0", 6));
const std::string kTrack = chunk("MTrk", std::string("\0\xFF\x2F\0", 4));

class MidiFileReaderTest : public testing::TestWithParam<FileCase> {};

TEST_P(MidiFileReaderTest, AcceptsOnlyWholeStandardMidiFiles) {
    const ScratchFolder scratch{"sky_reader"};
    const fs::path path = scratch.path() / "tune.mid";
    writeFile(path, GetParam().bytes);
    std::vector<char> bytes;
    const Failure failure = readMidiFile(path, bytes);
    EXPECT_EQ(!failure, GetParam().accepted) << failure.description;
}

// TruncatedTrack drops two bytes, so the track's stated length runs past the end of the file.
// ShortHeader gives the header a 2-byte body. An unknown chunk beside a whole track is still
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Files, MidiFileReaderTest,
    testing::Values(FileCase{"Empty", "", false}, FileCase{"Text", "Skyplungers title theme\n", false},
                    FileCase{"HeaderOnly", kHeader, false},
                    FileCase{"TruncatedTrack", kHeader + kTrack.substr(0, kTrack.size() - 2), false},
                    FileCase{"ShortHeader", chunk("MThd", std::string("\0\1", 2)) + kTrack, false},
                    FileCase{"HeaderAndTrack", kHeader + kTrack, true},
                    FileCase{"ExtraChunkBesideTrack", kHeader + chunk("XFIH", "abc") + kTrack, true}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

}  // namespace
