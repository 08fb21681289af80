// SPDX-License-Identifier: GPL-2.0-or-later
#include "music/music.h"

#include "platform/boolean.h"
#include "platform/log.h"
#include "platform/midi_synth.h"

Music::Music(MidiSynth& synth, Log& log) : synth_(synth), log_(log) {}

void Music::InitMusic() {
    if (initTried_) return;
    initTried_ = true;
    const Failure failure = synth_.open();
    synthOpen_ = !failure;
    if (failure) log_.write("Music: no sound (" + failure.description + "); the game plays without music.");
}

void Music::LoadMusic(const std::string& FileName) {
    tuneLoaded_ = true;
    tuneAudible_ = false;
    if (!synthOpen_) return;
    // The title screen asks for its tune again on every pass while it counts
    // as finished; a file just refused is not read again until another tune
    // has been asked for.
    if (FileName == lastRefused_) return;
    lastRefused_.clear();
    const Failure failure = synth_.load(FileName);
    tuneAudible_ = !failure;
    if (failure) {
        lastRefused_ = FileName;
        reportOnce(FileName, failure.description);
    }
}

// One line per file keeps the report readable.
void Music::reportOnce(const std::string& FileName, const std::string& reason) {
    if (!reportedFiles_.insert(FileName).second) return;
    log_.write("Music: cannot play " + FileName + ": " + reason + "; that tune stays silent.");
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
    if (!tuneLoaded_) return False;
    if (!synthOpen_ || !tuneAudible_) return True;
    return synth_.isPlaying() ? False : True;
}
