#include "music/music.h"

#include <iostream>

#include "platform/midi_synth.h"

namespace {
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
}  // namespace

Music::Music(MidiSynth& synth) : synth_(synth) {}

void Music::InitMusic() {
    if (initTried_) return;
    initTried_ = true;
    std::string reason;
    synthOpen_ = synth_.open(reason);
    if (!synthOpen_) std::cerr << "Music: no sound (" << reason << "); the game plays without music.\n";
}

void Music::LoadMusic(const std::string& FileName) {
    tuneLoaded_ = true;
    tuneAudible_ = false;
    if (!synthOpen_) return;
    std::string reason;
    tuneAudible_ = synth_.load(FileName, reason);
    if (!tuneAudible_) reportOnce(FileName, reason);
}

// The title screen asks for its tune again on every pass while the file is
// missing; one line per file keeps the report readable.
void Music::reportOnce(const std::string& FileName, const std::string& reason) {
    if (!reportedFiles_.insert(FileName).second) return;
    std::cerr << "Music: cannot play " << FileName << ": " << reason << "; that tune stays silent.\n";
}

void Music::PlayMusic() {
    if (synthOpen_ && tuneAudible_) synth_.play();
}

void Music::StopMusic() {
    if (synthOpen_) synth_.stop();
}

void Music::CloseMusic() {
    if (!synthOpen_) return;
    synth_.close();
    synthOpen_ = false;
}

void Music::PlayMidiFile(const std::string& FileName) {
    LoadMusic(FileName);
    PlayMusic();
}

void Music::PrepareMidiFile(const std::string& FileName) {
    if (synthOpen_) synth_.prepare(FileName);
}

void Music::StopMidi() { StopMusic(); }

int16_t Music::MusicFinished() {
    if (!tuneLoaded_) return kFalse;
    if (!synthOpen_ || !tuneAudible_) return kTrue;
    return synth_.isPlaying() ? kFalse : kTrue;
}
