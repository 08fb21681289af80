// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fluid/fluid_midi_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/fluid/midi_file_reader.h"
#include "platform/fluid/sdl_audio_output.h"
#include "platform/fluid/tune_recording.h"
#include "platform/fluid/tune_renderer.h"

namespace {

// Recordings kept for playing again: the game has three tunes, and the title
// theme comes back every time it ends.
constexpr size_t kKeptRecordings = 3;

class FluidMidiSynth final : public MidiSynth {
public:
    FluidMidiSynth(Log& log, std::string soundFontPath) : log_(log), soundFontPath_(std::move(soundFontPath)) {}
    ~FluidMidiSynth() override { close(); }

    Failure open() override;
    Failure load(const std::string& path) override;
    void prepare(const std::string& path) override;
    void play() override;
    void stop() override;
    bool isPlaying() override;
    void close() override;

private:
    static void pull(void* self, int16_t* stereo, int frames);
    std::shared_ptr<TuneRecording> recordingOf(std::vector<char> midi);

    Log& log_;
    std::string soundFontPath_;
    SdlAudioOutput audio_;
    std::unique_ptr<TuneRenderer> renderer_;
    // The tunes rendered or being rendered, the most recently used last.
    std::vector<std::shared_ptr<TuneRecording>> recordings_;
    std::shared_ptr<TuneRecording> loaded_;
    // What the audio thread plays, and how far: change them only under the audio lock.
    std::shared_ptr<TuneRecording> playing_;
    size_t position_ = 0;
};

// The soundfont loads on the renderer's thread, so opening does not wait for
// it; whether the file is a soundfont at all is known at once.
Failure FluidMidiSynth::open() {
    if (renderer_) return {};
    if (!fluid_is_soundfont(soundFontPath_.c_str())) {
        return Failure{ENOENT, "cannot load the soundfont " + soundFontPath_};
    }
    std::string reason;
    if (!audio_.open(&FluidMidiSynth::pull, this, reason)) return Failure{ENODEV, reason};
    renderer_ = std::make_unique<TuneRenderer>(soundFontPath_, audio_.sampleRate(), log_);
    if (!audio_.deviceFailure().empty())
        log_.write("Sound: no audio device (" + audio_.deviceFailure() + "); the tunes play silently.");
    audio_.start();
    return {};
}

// Runs on the audio thread: a copy from the recording. Frames not rendered yet
// are silence, and the tune waits for them rather than skipping ahead.
void FluidMidiSynth::pull(void* self, int16_t* stereo, int frames) {
    auto* synth = static_cast<FluidMidiSynth*>(self);
    const size_t wanted = static_cast<size_t>(frames);
    size_t copied = 0;
    if (synth->playing_) copied = synth->playing_->copyFrames(synth->position_, stereo, wanted);
    synth->position_ += copied;
    std::fill(stereo + 2 * copied, stereo + 2 * wanted, int16_t{0});
}

Failure FluidMidiSynth::load(const std::string& path) {
    stop();
    loaded_.reset();
    if (!renderer_) return Failure{ENODEV, "the synthesiser is not open"};
    std::vector<char> midi;
    if (Failure failure = readMidiFile(path, midi)) return failure;
    loaded_ = recordingOf(std::move(midi));
    renderer_->render(loaded_, true);
    return {};
}

// A file that cannot be read now is reported when it is loaded to play.
void FluidMidiSynth::prepare(const std::string& path) {
    if (!renderer_) return;
    std::vector<char> midi;
    if (!readMidiFile(path, midi)) renderer_->render(recordingOf(std::move(midi)), false);
}

// The same file, read again, plays the recording made before.
std::shared_ptr<TuneRecording> FluidMidiSynth::recordingOf(std::vector<char> midi) {
    const auto same = std::find_if(recordings_.begin(), recordings_.end(),
                                   [&](const std::shared_ptr<TuneRecording>& r) { return r->midi() == midi; });
    std::shared_ptr<TuneRecording> recording;
    if (same != recordings_.end()) {
        recording = *same;
        recordings_.erase(same);
    } else {
        recording = std::make_shared<TuneRecording>(std::move(midi));
    }
    recordings_.push_back(recording);
    // The least recently used goes, unless it is playing.
    for (auto old = recordings_.begin(); recordings_.size() > kKeptRecordings && old != recordings_.end();) {
        if (*old == playing_ || *old == recording)
            ++old;
        else
            old = recordings_.erase(old);
    }
    return recording;
}

void FluidMidiSynth::play() {
    if (!renderer_ || !loaded_) return;
    {
        AudioLock lock(audio_);
        playing_ = loaded_;
        position_ = 0;
    }
    renderer_->render(loaded_, true);
}

void FluidMidiSynth::stop() {
    if (!renderer_) return;
    AudioLock lock(audio_);
    playing_.reset();
}

// The tune plays until its last tick; what rings on after it does not count.
bool FluidMidiSynth::isPlaying() {
    AudioLock lock(audio_);
    return playing_ && !playing_->endedAt(position_);
}

void FluidMidiSynth::close() {
    audio_.close();
    renderer_.reset();
    playing_.reset();
    loaded_.reset();
    recordings_.clear();
}

}  // namespace

std::unique_ptr<MidiSynth> makeFluidMidiSynth(Log& log, const std::string& soundFontPath) {
    return std::make_unique<FluidMidiSynth>(log, soundFontPath);
}
