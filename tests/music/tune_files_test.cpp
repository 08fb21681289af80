// SPDX-License-Identifier: GPL-2.0-or-later
// The tunes the build writes: standard MIDI files that FluidSynth plays, heard
// at a sound level, each as long as it is meant to be.
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// kDrumChannel is General MIDI's percussion channel, counted from zero.
constexpr int kRate = 44100;
constexpr int kBlock = 512;
constexpr int kDrumChannel = 9;

struct Rendering {
    double seconds = 0;  // until the player reaches the tune's last tick
    double peak = 0;
    double rms = 0;
    std::set<int> channelsWithNotes;
};

// This playback callback replaces the player's default forwarding, so it passes each event to the
// synth itself. Without that, nothing would sound. A note-on with velocity 0 is a release, so it
// is not counted.
int countNote(void* data, fluid_midi_event_t* event) {
    auto* out = static_cast<std::pair<fluid_synth_t*, Rendering*>*>(data);
    if (fluid_midi_event_get_type(event) == 0x90 && fluid_midi_event_get_velocity(event) > 0)
        out->second->channelsWithNotes.insert(fluid_midi_event_get_channel(event));
    return fluid_synth_handle_midi_event(out->first, event);
}

// Plays the file into memory, at the game's level (3.6 dB over FluidSynth's
// default gain), with no audio device.
Rendering render(const std::string& path) {
    fluid_settings_t* settings = new_fluid_settings();
    // 0.2 is used only if no default can be read. +3.6 dB multiplies the gain by 10^0.18, about
    // 1.51, so 0.2 becomes about 0.30.
    double gain = 0.2;
    fluid_settings_getnum_default(settings, "synth.gain", &gain);
    fluid_settings_setnum(settings, "synth.gain", gain * std::pow(10.0, 3.6 / 20.0));
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_synth_t* synth = new_fluid_synth(settings);
    EXPECT_NE(fluid_synth_sfload(synth, "/usr/share/sounds/sf2/TimGM6mb.sf2", 1), FLUID_FAILED);
    fluid_player_t* player = new_fluid_player(synth);
    Rendering result;
    std::pair<fluid_synth_t*, Rendering*> callbackData{synth, &result};
    // callbackData lives on this stack frame, and the player that uses it is deleted before
    // return.
    fluid_player_set_playback_callback(player, &countNote, &callbackData);
    EXPECT_EQ(fluid_player_add(player, path.c_str()), FLUID_OK);
    fluid_player_play(player);

    // The left and right channels share one buffer, left at even indices and right at odd ones, so
    // the block holds 2 × kBlock floats.
    std::vector<float> block(2 * kBlock);
    long frames = 0;
    double sumOfSquares = 0;
    // Stops a tune that never ends after 120 s of audio.
    const long limit = 120L * kRate;
    while (frames < limit && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
        fluid_synth_write_float(synth, kBlock, block.data(), 0, 2, block.data(), 1, 2);
        frames += kBlock;
        for (float sample : block) {
            result.peak = std::max(result.peak, double(std::fabs(sample)));
            sumOfSquares += double(sample) * sample;
        }
        const int total = fluid_player_get_total_ticks(player);
        // The loop ends as soon as the player reaches the last tick, so `seconds` measures the
        // tune itself. A total of zero or less is never taken as reached.
        if (total > 0 && fluid_player_get_current_tick(player) >= total) break;
    }
    // This is rounded up to whole blocks of 512 frames, which is about 11.6 ms at 44100 Hz.
    result.seconds = double(frames) / kRate;
    // Both channels' samples count. The max() keeps a zero-frame render from dividing by zero.
    result.rms = std::sqrt(sumOfSquares / double(std::max(1L, 2 * frames)));
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return result;
}

struct TuneCase {
    const char* file;
    double seconds;
    bool needsDrumsAndParts;  // melody, bass and harmony over a drum kit
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TuneCase& c, std::ostream* out) { *out << c.file; }

class TuneFileTest : public testing::TestWithParam<TuneCase> {};

TEST_P(TuneFileTest, IsAStandardMidiFileHeardForItsLength) {
    const std::string path = std::string(SKY_SOUND_DIR) + "/" + GetParam().file;
    ASSERT_TRUE(fluid_is_midifile(path.c_str())) << path;

    const Rendering tune = render(path);
    // A peak of 1.0 is float full scale, so staying below it means no clipping.
    EXPECT_NEAR(tune.seconds, GetParam().seconds, 1.0);
    EXPECT_GT(tune.rms, 0.02) << "too quiet";
    EXPECT_LT(tune.peak, 1.0) << "clips";
    if (GetParam().needsDrumsAndParts) {
        EXPECT_TRUE(tune.channelsWithNotes.count(kDrumChannel));
        // The drum channel plus at least three other channels.
        EXPECT_GE(tune.channelsWithNotes.size(), 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(GameTunes, TuneFileTest,
                         testing::Values(TuneCase{"logo.mid", 5.0, false}, TuneCase{"s_plunge.mid", 72.0, true},
                                         TuneCase{"end.mid", 6.27, false}),
                         [](const testing::TestParamInfo<TuneCase>& info) {
                             std::string name = info.param.file;
                             // The extension and underscores are dropped from the test name:
                             // s_plunge.mid becomes splunge.
                             name.erase(name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

}  // namespace
