// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/tunegen/arrangement.h"
#include "tools/tunegen/notation.h"
#include "tools/tunegen/tunes.h"

// I, IV, V and a long I: brass chords struck twice, then a held major chord
// that the glockenspiel lights up. 40 steps at 120 beats a minute: 5 seconds.
std::vector<uint8_t> composeLogoTune() {
    // 40 steps of 120 ticks are 4800 ticks, ten quarter notes, which is 5 seconds at 120.
    constexpr uint32_t kEnd = 40 * kStep;
    MidiTrack conductor = conductorTrack("Skyplungers logo", 120, 0);
    MidiTrack brass = instrumentTrack("Brass", 0, gm::BrassSection, 100, 64);
    MidiTrack glock = instrumentTrack("Glockenspiel", 1, gm::Glockenspiel, 92, 88, 60);
    MidiTrack strings = instrumentTrack("Strings", 2, gm::Strings, 88, 40, 60);
    MidiTrack bass = instrumentTrack("Contrabass", 3, gm::Contrabass, 96, 64);
    MidiTrack timpani = instrumentTrack("Timpani", 4, gm::Timpani, 96, 64);
    MidiTrack drums = instrumentTrack("Cymbal", kDrumChannel, 0, 80, 64, 60);

    // The bars add up to 40 steps: 2+2+4, then 4+4, then 24. A gate of 80 separates the two
    // repeated strikes.
    playLine({brass, 0, kStep, 80}, 0, "C4+E4+G4:2 C4+E4+G4:2 E4+G4+C5:4 | F4+A4+C5:4 G4+B4+D5:4 | C4+E4+G4+C5+E5:24",
             104);
    // Four quick notes and a 12-step rest fill the first bar. The second phrase adds up to 24
    // steps and ends with the other lines.
    playLine({glock, 1, kStep, 100}, 0, "C6:1 E6:1 G6:1 C7:1 r:12 | C6:2 E6:2 G6:2 C7:10 G6:2 C7:6", 96);
    playLine({strings, 2, kStep}, 0, "C4+E4+G4:8 | F3+A3+C4+F4:4 G3+B3+D4+G4:4 | C3+G3+E4+C5:24", 80);
    playLine({bass, 3, kStep, 80}, 0, "C2:2 C2:2 C2:4 | F2:4 G2:4 | C2:24", 100);
    playLine({timpani, 4, kStep, 50}, 0, "C3:2 C3:2 C3:4 | r:4 G2:4 | C3:24", 100);
    playPattern({drums, kDrumChannel, kStep}, 0, "................X", gm::Crash, 90);

    std::vector<MidiTrack> tracks{conductor, brass, glock, strings, bass, timpani, drums};
    // Every track, the crash track included, is stretched to the 40 steps, because the pattern
    // itself stops at step 17.
    for (MidiTrack& track : tracks) track.endAt(kEnd);
    return encodeSmf(kTicksPerQuarter, tracks);
}
