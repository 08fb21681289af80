#include "platform/fluid/fluid_midi_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iostream>
#include <vector>

#include "platform/fluid/midi_file_reader.h"
#include "platform/fluid/sdl_audio_output.h"

namespace {

// The tunes sound 3.6 dB above the synthesiser's default level.
constexpr double kGainAboveDefaultDb = 3.6;

class FluidMidiSynth final : public MidiSynth {
public:
    explicit FluidMidiSynth(std::string soundFontPath) : soundFontPath_(std::move(soundFontPath)) {}
    ~FluidMidiSynth() override { close(); }

    Failure open() override;
    Failure load(const std::string& path) override;
    void play() override;
    void stop() override;
    bool isPlaying() override;
    void close() override;

private:
    static void render(void* self, float* stereo, int frames);
    bool createSynth(int sampleRate, std::string& reason);
    void dropPlayerLocked();

    std::string soundFontPath_;
    SdlAudioOutput audio_;
    fluid_settings_t* settings_ = nullptr;
    int sampleRate_ = 44100;
    long quietFrames_ = 0;  // audio thread only
    fluid_synth_t* synth_ = nullptr;
    // Touched by the audio thread while it renders: replace it only under the audio lock.
    fluid_player_t* player_ = nullptr;
    // The current tune as read from its file; every play starts a fresh player on it.
    std::vector<char> tune_;
};

Failure FluidMidiSynth::open() {
    if (synth_ != nullptr) return {};
    std::string reason;
    if (!audio_.open(&FluidMidiSynth::render, this, reason)) return Failure{ENODEV, reason};
    if (!createSynth(audio_.sampleRate(), reason)) {
        close();
        return Failure{ENODEV, reason};
    }
    if (!audio_.deviceFailure().empty())
        std::cerr << "Sound: no audio device (" << audio_.deviceFailure() << "); the tunes play silently.\n";
    audio_.start();
    return {};
}

bool FluidMidiSynth::createSynth(int sampleRate, std::string& reason) {
    settings_ = new_fluid_settings();
    double defaultGain = 0.2;
    fluid_settings_getnum_default(settings_, "synth.gain", &defaultGain);
    fluid_settings_setnum(settings_, "synth.gain", defaultGain * std::pow(10.0, kGainAboveDefaultDb / 20.0));
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
    sampleRate_ = sampleRate;
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) {
        reason = "the synthesiser could not be created";
        return false;
    }
    if (fluid_synth_sfload(synth_, soundFontPath_.c_str(), 1) == FLUID_FAILED) {
        reason = "cannot load the soundfont " + soundFontPath_;
        return false;
    }
    return true;
}

void FluidMidiSynth::render(void* self, float* stereo, int frames) {
    auto* synth = static_cast<FluidMidiSynth*>(self);
    // Between tunes the synthesiser would still run its effects over silence
    // on every sample; once no tune plays and the last voice has died away
    // for a second, the output is plain silence at no cost.
    const bool tuneRunning =
        synth->player_ != nullptr && fluid_player_get_status(synth->player_) == FLUID_PLAYER_PLAYING;
    if (!tuneRunning && fluid_synth_get_active_voice_count(synth->synth_) == 0) {
        synth->quietFrames_ += frames;
    } else {
        synth->quietFrames_ = 0;
    }
    if (synth->quietFrames_ > synth->sampleRate_) {
        std::fill(stereo, stereo + 2 * frames, 0.0f);
        return;
    }
    // The player advances inside this call, on the samples it renders.
    fluid_synth_write_float(synth->synth_, frames, stereo, 0, 2, stereo, 1, 2);
}

Failure FluidMidiSynth::load(const std::string& path) {
    stop();
    tune_.clear();
    if (synth_ == nullptr) return Failure{ENODEV, "the synthesiser is not open"};
    return readMidiFile(path, tune_);
}

void FluidMidiSynth::play() {
    if (synth_ == nullptr || tune_.empty()) return;
    AudioLock lock(audio_);
    dropPlayerLocked();
    fluid_synth_system_reset(synth_);
    player_ = new_fluid_player(synth_);
    if (player_ == nullptr) return;
    if (fluid_player_add_mem(player_, tune_.data(), tune_.size()) != FLUID_OK || fluid_player_play(player_) != FLUID_OK)
        dropPlayerLocked();
}

void FluidMidiSynth::stop() {
    if (synth_ == nullptr) return;
    AudioLock lock(audio_);
    dropPlayerLocked();
    fluid_synth_all_sounds_off(synth_, -1);
}

// The player's own "done" comes seconds after the last note; the tune is over
// when the player's position reaches the tune's last tick. The total is known
// only once the audio thread has begun the tune, and until then it is 0.
bool FluidMidiSynth::isPlaying() {
    AudioLock lock(audio_);
    if (player_ == nullptr || fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) return false;
    const int total = fluid_player_get_total_ticks(player_);
    return total == 0 || fluid_player_get_current_tick(player_) < total;
}

void FluidMidiSynth::close() {
    audio_.close();
    dropPlayerLocked();
    tune_.clear();
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
    synth_ = nullptr;
    settings_ = nullptr;
}

void FluidMidiSynth::dropPlayerLocked() {
    if (player_ == nullptr) return;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
}

}  // namespace

std::unique_ptr<MidiSynth> makeFluidMidiSynth(const std::string& soundFontPath) {
    return std::make_unique<FluidMidiSynth>(soundFontPath);
}
