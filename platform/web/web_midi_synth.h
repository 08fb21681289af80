// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/midi_synth.h"

// The game's tunes, rendered ahead into Ogg Opus files on the site and
// played through Web Audio. A tune counts as playing from play() until its
// last note's time, whether or not the browser lets the page sound yet
// (sound starts with the player's first key or click), so the game's music
// cues and the title theme's restarts happen as on the desktop.
class WebMidiSynth : public MidiSynth {
public:
    Failure open() override;
    Failure load(const std::string& path) override;
    void prepare(const std::string& path) override;
    void play() override;
    void stop() override;
    bool isPlaying() override;
    void close() override;
};
