// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/tunegen/arrangement.h"

namespace {
constexpr uint8_t kVolumeController = 7, kPanController = 10, kReverbController = 91;
}

// Integer division: 120 beats a minute gives 500000 microseconds a quarter note.
uint32_t microsPerQuarter(uint32_t beatsPerMinute) { return 60'000'000u / beatsPerMinute; }

MidiTrack conductorTrack(const std::string& title, uint32_t beatsPerMinute, int8_t sharps) {
    MidiTrack track(title);
    track.timeSignature(0, 4, 2);
    track.keySignature(0, sharps, false);
    track.tempo(0, microsPerQuarter(beatsPerMinute));
    return track;
}

MidiTrack instrumentTrack(const std::string& name, uint8_t channel, uint8_t gmProgram, uint8_t volume, uint8_t pan,
                          uint8_t reverb) {
    MidiTrack track(name);
    // Every setup event sits at tick 0, so it comes before the track's first note.
    track.program(0, channel, gmProgram);
    track.control(0, channel, kVolumeController, volume);
    track.control(0, channel, kPanController, pan);
    track.control(0, channel, kReverbController, reverb);
    return track;
}
