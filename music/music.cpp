#include "music/music.h"

#include "platform/midi_synth.h"

// Placeholder routines: they keep the game silent until tune playback is built.
Music::Music(MidiSynth& synth) : synth_(synth) {}
void Music::InitMusic() {}
void Music::LoadMusic(const std::string&) {}
void Music::PlayMusic() {}
void Music::StopMusic() {}
void Music::CloseMusic() {}
void Music::PlayMidiFile(const std::string&) {}
void Music::StopMidi() {}
int16_t Music::MusicFinished() { return 0; }
