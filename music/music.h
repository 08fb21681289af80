#pragma once
#include <cstdint>
#include <string>

class MidiSynth;

// The game's tune playback: the performance set-up and the three routines the
// screens call. Only one tune sounds at a time.
class Music {
public:
    explicit Music(MidiSynth& synth);

    void InitMusic();
    void LoadMusic(const std::string& FileName);
    void PlayMusic();
    void StopMusic();
    void CloseMusic();

    void PlayMidiFile(const std::string& FileName);
    void StopMidi();
    // -1 when the last loaded tune is not playing (ended or stopped); 0 while it
    // plays, and 0 when no tune was ever loaded.
    int16_t MusicFinished();

private:
    MidiSynth& synth_;
};
