// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

#include "tools/tunegen/smf.h"

// Music written as text a composer can read. A line is a list of notes such as
// "B4:4 D5:2 r:2 G3+B3+D4:8 | ...": a key (or keys joined by '+', or 'r' for a
// rest), a colon and a length in steps; '|' marks a bar line and is skipped.
// The tunes use a sixteenth note as their step.
struct Voice {
    MidiTrack& track;
    uint8_t channel;
    uint32_t stepTicks;
    // How much of its written length a note sounds, in percent: below 100 the
    // notes are detached, so repeated keys are heard as separate strikes.
    uint32_t gatePercent = 92;
};

// MIDI key number of a name such as "C4" (60, middle C), "F#3" or "Bb5".
uint8_t keyNumber(std::string_view name);

// Plays the line from startTick and returns the tick right after it. Notes that
// start on a beat are struck a little harder, as a player would.
uint32_t playLine(const Voice& voice, uint32_t startTick, std::string_view line, uint8_t velocity);

// A drum part for one GM percussion key: one character per step, 'X' accented,
// 'x' normal, '.' silent, '|' a bar line. Returns the tick right after it.
uint32_t playPattern(const Voice& voice, uint32_t startTick, std::string_view pattern, uint8_t key, uint8_t velocity);
