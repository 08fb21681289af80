// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fluid/tune_renderer.h"

#include <fluidsynth.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The tunes sound 3.6 dB above the synthesiser's default level.
constexpr double kGainAboveDefaultDb = 3.6;
// Frames rendered between two looks at what is wanted: about 23 ms of sound.
constexpr int kStepFrames = 1024;
// After its last tick a tune rings on until its last voice has died away and a
// second of silence has let the reverb fade, but no longer than this.
constexpr int kLongestRingSeconds = 10;
// A recording holds at most this much of a tune (the game's longest lasts 72 s):
// five minutes of 16-bit stereo at 44.1 kHz take 53 MB.
constexpr int kLongestTuneSeconds = 300;
constexpr int kRendererNice = 5;

}  // namespace

// The settings are made here, on the game's thread: making them asks SDL for
// its audio devices, and SDL's audio is the game thread's alone (it opens and
// closes the device). The renderer thread only reads them.
TuneRenderer::TuneRenderer(std::string soundFontPath, int sampleRate, Log& log)
    : soundFontPath_(std::move(soundFontPath)),
      sampleRate_(sampleRate),
      log_(log),
      settings_(makeSettings(sampleRate)),
      thread_(&TuneRenderer::run, this) {}

fluid_settings_t* TuneRenderer::makeSettings(int sampleRate) {
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr) return nullptr;
    double defaultGain = 0.2;
    fluid_settings_getnum_default(settings, "synth.gain", &defaultGain);
    fluid_settings_setnum(settings, "synth.gain", defaultGain * std::pow(10.0, kGainAboveDefaultDb / 20.0));
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    return settings;
}

TuneRenderer::~TuneRenderer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void TuneRenderer::render(const std::shared_ptr<TuneRecording>& recording, bool now) {
    if (!recording || recording->finished()) return;
    {
        std::lock_guard lock(mutex_);
        if (now) {
            const auto queued = std::find(waiting_.begin(), waiting_.end(), recording);
            if (queued != waiting_.end()) waiting_.erase(queued);
            // A tune wanted before and now replaced waits its turn again.
            if (wantedNow_ && wantedNow_ != recording) requeue(wantedNow_);
            // Wanted now while it renders, nothing can cut it short; should it
            // have just given way, it goes first all the same.
            wantedNow_ = recording;
        } else if (recording != wantedNow_ && recording != rendering_) {
            requeue(recording);
        }
    }
    wake_.notify_all();
}

void TuneRenderer::requeue(const std::shared_ptr<TuneRecording>& recording) {
    if (std::find(waiting_.begin(), waiting_.end(), recording) == waiting_.end()) waiting_.push_back(recording);
}

void TuneRenderer::run() {
    // Named, so a profiler or the benchmark can tell its share from the game's.
    pthread_setname_np(pthread_self(), "TuneRenderer");
    // Rendering runs far ahead of playback: it can give way to the game's own
    // thread, which draws the start-up and every frame.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kRendererNice);
    std::optional<bool> synthReady;
    while (std::shared_ptr<TuneRecording> recording = next()) {
        // The soundfont loads when the first tune is asked for, not while the
        // game sets up its window and pictures.
        if (!synthReady) synthReady = createSynth();
        // Asked for twice, it may have been finished meanwhile.
        if (recording->finished()) {
            std::lock_guard lock(mutex_);
            rendering_.reset();
            continue;
        }
        const bool done = !*synthReady || renderTune(*recording);
        std::lock_guard lock(mutex_);
        if (done) {
            recording->finish();
        } else {
            recording->restart();
            // Asked for now in the moment it gave way, it is next already.
            if (recording != wantedNow_) requeue(recording);
        }
        rendering_.reset();
    }
    releaseSynth();
}

bool TuneRenderer::createSynth() {
    synth_ = settings_ != nullptr ? new_fluid_synth(settings_) : nullptr;
    const char* failure = nullptr;
    if (synth_ == nullptr)
        failure = "the synthesiser could not be created";
    else if (fluid_synth_sfload(synth_, soundFontPath_.c_str(), 1) == FLUID_FAILED)
        failure = "cannot load the soundfont";
    if (failure == nullptr) return true;
    log_.write(std::string("Music: ") + failure + " (" + soundFontPath_ + "); the tunes play silently.");
    return false;
}

void TuneRenderer::releaseSynth() {
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
    synth_ = nullptr;
    settings_ = nullptr;
}

// The tune wanted now first, then the others in the order they were asked for.
std::shared_ptr<TuneRecording> TuneRenderer::next() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return quit_ || wantedNow_ || !waiting_.empty(); });
    if (quit_) return nullptr;
    if (wantedNow_) {
        rendering_ = std::move(wantedNow_);
        wantedNow_.reset();
    } else {
        rendering_ = waiting_.front();
        waiting_.pop_front();
    }
    return rendering_;
}

bool TuneRenderer::shouldGiveWay(const TuneRecording& recording) {
    std::lock_guard lock(mutex_);
    return quit_ || (wantedNow_ && wantedNow_.get() != &recording);
}

// Every tune starts from a reset synthesiser, as each play always has.
bool TuneRenderer::renderTune(TuneRecording& recording) {
    fluid_synth_system_reset(synth_);
    fluid_player_t* player = new_fluid_player(synth_);
    if (player == nullptr) return true;
    const std::vector<char>& midi = recording.midi();
    if (fluid_player_add_mem(player, midi.data(), midi.size()) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
        delete_fluid_player(player);
        return true;
    }
    std::vector<int16_t> stereo(2 * kStepFrames);
    const size_t longest = static_cast<size_t>(kLongestTuneSeconds) * static_cast<size_t>(sampleRate_);
    size_t frames = 0;
    size_t endFrame = 0;
    bool ended = false;
    long quietFrames = 0;
    bool complete = true;
    for (;;) {
        if (shouldGiveWay(recording)) {
            complete = false;
            break;
        }
        fluid_synth_write_s16(synth_, kStepFrames, stereo.data(), 0, 2, stereo.data(), 1, 2);
        recording.append(stereo.data(), kStepFrames);
        frames += kStepFrames;
        if (!ended && (tuneOver(player) || frames >= longest)) {
            ended = true;
            endFrame = frames;
            recording.markEnd(endFrame);
        }
        if (!ended) continue;
        quietFrames = fluid_synth_get_active_voice_count(synth_) == 0 ? quietFrames + kStepFrames : 0;
        const bool rungOut = frames - endFrame >= static_cast<size_t>(kLongestRingSeconds * sampleRate_);
        if (quietFrames > sampleRate_ || rungOut || frames >= longest) break;
    }
    fluid_player_stop(player);
    delete_fluid_player(player);
    fluid_synth_all_sounds_off(synth_, -1);
    return complete;
}

// The player's own "done" comes seconds after the last note; the tune is over
// when its position reaches the tune's last tick.
bool TuneRenderer::tuneOver(fluid_player_t* player) const {
    if (fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) return true;
    const int total = fluid_player_get_total_ticks(player);
    return total > 0 && fluid_player_get_current_tick(player) >= total;
}
