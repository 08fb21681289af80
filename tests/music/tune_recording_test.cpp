// SPDX-License-Identifier: GPL-2.0-or-later
// The recording a tune is rendered into, as the audio thread reads it.
#include "platform/fluid/tune_recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<int16_t> silence(size_t frames) { return std::vector<int16_t>(2 * frames); }

// Frames appended in pieces of any size come back the same from any frame on,
// across the recording's internal blocks.
TEST(TuneRecording, FramesComeBackAsAppended) {
    TuneRecording recording({});
    std::vector<int16_t> all;
    int16_t sample = 0;
    for (size_t piece : {1000u, 16384u, 5u, 40000u, 1024u}) {
        std::vector<int16_t> stereo(2 * piece);
        for (int16_t& s : stereo) s = sample++;
        recording.append(stereo.data(), piece);
        all.insert(all.end(), stereo.begin(), stereo.end());
    }
    const size_t total = all.size() / 2;
    ASSERT_EQ(recording.framesRendered(), total);
    for (size_t from : {size_t{0}, size_t{1}, size_t{16383}, size_t{16384}, size_t{30000}, total - 10, total}) {
        std::vector<int16_t> out(2 * 20000, -1);
        const size_t copied = recording.copyFrames(from, out.data(), 20000);
        EXPECT_EQ(copied, std::min<size_t>(20000, total - from)) << "from " << from;
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + 2 * copied, all.begin() + 2 * from)) << "from " << from;
    }
}

// A tune is over at its last tick, or where its rendering stopped when no last
// tick was seen; until then it is not.
TEST(TuneRecording, EndsAtItsLastTickOrWhereItsRenderingStopped) {
    TuneRecording recording({});
    recording.append(silence(100).data(), 100);
    EXPECT_FALSE(recording.endedAt(100)) << "still rendering";
    recording.markEnd(60);
    EXPECT_FALSE(recording.endedAt(59));
    EXPECT_TRUE(recording.endedAt(60));

    recording.restart();
    EXPECT_EQ(recording.framesRendered(), 0u);
    EXPECT_FALSE(recording.endedAt(1000)) << "rendered again from the start";
    recording.append(silence(100).data(), 100);
    recording.finish();
    EXPECT_TRUE(recording.finished());
    EXPECT_FALSE(recording.endedAt(99));
    EXPECT_TRUE(recording.endedAt(100));
}

}  // namespace
