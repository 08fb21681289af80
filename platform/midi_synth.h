// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

#include "platform/failure.h"

// The software synthesiser that plays the game's tunes. One tune at a time:
// loading a new one replaces (and silences) the current one.
class MidiSynth {
public:
    virtual ~MidiSynth() = default;
    // Sets up the synthesiser and its audio output. A failure when nothing
    // can play; the game then stays silent and goes on.
    virtual Failure open() = 0;
    // Reads a standard MIDI file afresh from disk and makes it the current tune,
    // stopping whatever played, even when the new file turns out unusable.
    // A failure when it is: then there is no current tune.
    virtual Failure load(const std::string& path) = 0;
    // Gets a tune ready ahead of its first load, in the background, so that it
    // starts at once then; the load still reads the file afresh. Nothing to
    // do for a synthesiser that plays as it goes.
    virtual void prepare(const std::string& path) { (void)path; }
    // Starts the current tune from its beginning; nothing without a current tune.
    virtual void play() = 0;
    // Silences the current tune at once.
    virtual void stop() = 0;
    // True while the current tune sounds: from play() until its last tick or stop().
    virtual bool isPlaying() = 0;
    // Releases the audio device; nothing plays afterwards.
    virtual void close() = 0;
};
