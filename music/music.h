// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <set>
#include <string>

class Log;
class MidiSynth;

// The game's tune playback: the synthesiser set-up and the three routines the
// screens call. Only one tune sounds at a time.
//
// Sound never stops the game. When the synthesiser cannot open, InitMusic says
// so once in the log and every later load counts as a silent tune. A tune file
// that is missing or unreadable is logged once per file and makes its cue
// silent; asked for again straight away, it is not read again. A silent tune
// counts as loaded and already over, exactly like a stopped one, so
// MusicFinished answers as it would for a tune that ended at once.
class Music {
public:
    Music(MidiSynth& synth, Log& log);

    // Opens the synthesiser and its audio output; once, at start-up.
    void InitMusic();
    // Reads the file afresh and makes it the current tune, silencing the one
    // before; the file that was refused at the last load is not read again.
    void LoadMusic(const std::string& FileName);
    // Starts the current tune from its beginning.
    void PlayMusic();
    // Silences the current tune at once; with no tune, nothing changes.
    void StopMusic();
    // Releases the audio device at exit.
    void CloseMusic();

    void PlayMidiFile(const std::string& FileName);
    // Gets a tune ready in the background ahead of its first play; a file that
    // cannot be read is reported when it is played.
    void PrepareMidiFile(const std::string& FileName);
    void StopMidi();
    // -1 when the last loaded tune is not playing (ended or stopped); 0 while it
    // plays, and 0 when no tune was ever loaded.
    int16_t MusicFinished();

private:
    void reportOnce(const std::string& FileName, const std::string& reason);

    MidiSynth& synth_;
    Log& log_;
    bool synthOpen_ = false;
    bool initTried_ = false;
    bool tuneLoaded_ = false;   // a tune was loaded at some time, even a silent one
    bool tuneAudible_ = false;  // the last load gave the synthesiser a tune to play
    std::set<std::string> reportedFiles_;
    std::string lastRefused_;  // the file of the last load, when it was refused
};
