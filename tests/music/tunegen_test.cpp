// SPDX-License-Identifier: GPL-2.0-or-later
// The tune generator's writing of MIDI bytes and of note names.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/tunegen/notation.h"
#include "tools/tunegen/smf.h"

namespace {

std::vector<uint8_t> trackBody(const MidiTrack& track) {
    // The first 8 bytes are the chunk's id and its 4-byte length.
    const std::vector<uint8_t> chunk = track.encode();
    return std::vector<uint8_t>(chunk.begin() + 8, chunk.end());
}

TEST(MidiTrackTest, LongDeltaTimesTakeSeveralBytes) {
    MidiTrack track("");
    track.note(0, 200, 0, 60, 100);
    // 200 ticks is 1 × 128 + 72, so the delta takes the two variable-length bytes 0x81 0x48. The
    // release is a 0x80 event with velocity 64.
    const std::vector<uint8_t> expected{0x00, 0xFF, 0x03, 0x00,      // name
                                        0x00, 0x90, 60,   100,       // strike
                                        0x81, 0x48, 0x80, 60,   64,  // release 200 ticks later
                                        0x00, 0xFF, 0x2F, 0x00};     // end of track
    EXPECT_EQ(trackBody(track), expected);
    const std::vector<uint8_t> chunk = track.encode();
    EXPECT_EQ(std::string(chunk.begin(), chunk.begin() + 4), "MTrk");
    // Only the low length byte is checked, which is enough for a 17-byte body.
    EXPECT_EQ(chunk[7], expected.size());
}

TEST(MidiTrackTest, ARepeatedKeyIsReleasedBeforeItStrikesAgain) {
    MidiTrack track("");
    track.note(100, 100, 0, 60, 90);  // added first, sounds second
    track.note(0, 100, 0, 60, 90);
    track.endAt(1000);
    const std::vector<uint8_t> expected{0x00, 0xFF, 0x03, 0x00, 0x00, 0x90, 60, 90,   0x64, 0x80, 60,   64,  0x00,
                                        0x90, 60,   90,   0x64, 0x80, 60,   64, 0x86, 0x20, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(trackBody(track), expected);
}

TEST(NotationTest, KeyNames) {
    EXPECT_EQ(keyNumber("C4"), 60);
    EXPECT_EQ(keyNumber("A4"), 69);
    EXPECT_EQ(keyNumber("F#3"), 54);
    EXPECT_EQ(keyNumber("Bb5"), 82);
    EXPECT_EQ(keyNumber("G1"), 31);
    // Letters outside A to G, lowercase names, a missing or two-digit octave, and a rest are all
    // rejected.
    for (const char* bad : {"H4", "C", "C#", "c4", "C#45", "r"})
        EXPECT_THROW(keyNumber(bad), std::invalid_argument) << bad;
}

TEST(NotationTest, LineLengthCountsRestsAndChords) {
    MidiTrack track("");
    const Voice voice{track, 0, 10};
    // The lengths 4, 4 and 8 sum to 16, and at ten ticks each that gives the 160 past 1000. The
    // eight pattern steps likewise give 80.
    EXPECT_EQ(playLine(voice, 1000, "C4:4 | r:4 E4+G4:8", 80), 1160u);
    EXPECT_EQ(playPattern(voice, 0, "X...|x.x.", 36, 90), 80u);
    EXPECT_THROW(playLine(voice, 0, "C4", 80), std::invalid_argument);
    EXPECT_THROW(playLine(voice, 0, "C4:x", 80), std::invalid_argument);
    EXPECT_THROW(playPattern(voice, 0, "X-", 36, 90), std::invalid_argument);
}

}  // namespace
