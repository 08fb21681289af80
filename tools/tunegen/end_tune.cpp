// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/tunegen/arrangement.h"
#include "tools/tunegen/notation.h"
#include "tools/tunegen/tunes.h"

// vi, IV, V, I in G major: the horn sings a short phrase over a rippling harp,
// and the last chord arrives a little slower. 24 steps at 100 and 16 at 90
// beats a minute: 3.6 + 2.67 seconds.
std::vector<uint8_t> composeEndTune() {
    constexpr uint32_t kRitardando = 24 * kStep;
    constexpr uint32_t kEnd = 40 * kStep;
    MidiTrack conductor = conductorTrack("Skyplungers touchdown", 100, 1);
    conductor.tempo(kRitardando, microsPerQuarter(90));
    MidiTrack horn = instrumentTrack("Horn", 0, gm::FrenchHorn, 104, 56);
    MidiTrack strings = instrumentTrack("Strings", 1, gm::Strings, 84, 80, 60);
    MidiTrack bass = instrumentTrack("Contrabass", 2, gm::Contrabass, 96, 64);
    MidiTrack harp = instrumentTrack("Harp", 3, gm::Harp, 88, 36, 60);
    MidiTrack timpani = instrumentTrack("Timpani", 4, gm::Timpani, 90, 64);
    MidiTrack drums = instrumentTrack("Cymbal", kDrumChannel, 0, 70, 64, 60);

    playLine({horn, 0, kStep}, 0, "B4:4 E5:2 G5:2 | E5:4 C5:2 E5:2 | D5:4 F#5:2 A5:2 | G5:16", 96);
    playLine({strings, 1, kStep}, 0, "E3+B3+G4:8 | C3+G3+E4:8 | D3+A3+F#4:8 | G3+D4+B4:16", 76);
    playLine({bass, 2, kStep, 85}, 0, "E2:8 | C2:8 | D2:8 | G1:16", 96);
    playLine({harp, 3, kStep, 100}, 0,
             "E4:1 G4:1 B4:1 E5:1 E4:1 G4:1 B4:1 E5:1 | C4:1 E4:1 G4:1 C5:1 C4:1 E4:1 G4:1 C5:1 | "
             "D4:1 F#4:1 A4:1 D5:1 D4:1 F#4:1 A4:1 D5:1 | G3:1 B3:1 D4:1 G4:1 B4:1 D5:1 G5:10",
             84);
    playLine({timpani, 4, kStep, 50}, 0, "r:24 | G2:16", 92);
    playPattern({drums, kDrumChannel, kStep}, 0, "........................X", gm::Crash, 70);

    std::vector<MidiTrack> tracks{conductor, horn, strings, bass, harp, timpani, drums};
    for (MidiTrack& track : tracks) track.endAt(kEnd);
    return encodeSmf(kTicksPerQuarter, tracks);
}
