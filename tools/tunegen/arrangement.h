// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "tools/tunegen/smf.h"

// The common frame of the game's tunes: 480 ticks a quarter note, written in
// sixteenth-note steps, 4/4 time.
constexpr uint16_t kTicksPerQuarter = 480;
constexpr uint32_t kStep = kTicksPerQuarter / 4;
constexpr uint32_t kStepsPerBar = 16;
constexpr uint32_t kBar = kStepsPerBar * kStep;
constexpr uint8_t kDrumChannel = 9;

// General MIDI programs (numbered from 0) and percussion keys the tunes use.
namespace gm {
constexpr uint8_t ElectricPiano = 4, Glockenspiel = 9, FingerBass = 33, Contrabass = 43, Harp = 46, Timpani = 47,
                  Strings = 48, FrenchHorn = 60, BrassSection = 61, SquareLead = 80;
constexpr uint8_t Kick = 36, Snare = 38, ClosedHat = 42, OpenHat = 46, Crash = 49;
}  // namespace gm

uint32_t microsPerQuarter(uint32_t beatsPerMinute);

// The first track: title, tempo, 4/4 metre and key (sharps above zero, flats below).
MidiTrack conductorTrack(const std::string& title, uint32_t beatsPerMinute, int8_t sharps);

// A track for one instrument on its own channel, set up before its first note:
// program, volume, stereo position (64 centre) and reverb send.
MidiTrack instrumentTrack(const std::string& name, uint8_t channel, uint8_t gmProgram, uint8_t volume, uint8_t pan,
                          uint8_t reverb = 40);
