// SPDX-License-Identifier: GPL-2.0-or-later
// The game's random draws stay below 1: the wind of a jump is picked with
// Int(Rnd * 4), and a 1 would pick a fifth wind that does not exist.
#include <gtest/gtest.h>

#include "platform/posix/seeded_random.h"

namespace {

TEST(RandomSource, TheLargestDrawStaysBelowOne) {
    EXPECT_EQ(UnitFromBits(0), 0.0f);
    EXPECT_LT(UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(UnitFromBits(0xFFFFFFFFu), 1.0f - 1.0f / 16777216.0f);
    EXPECT_LT(static_cast<int>(UnitFromBits(0xFFFFFFFFu) * 4), 4);
}

TEST(RandomSource, DrawsLieBetweenZeroAndOneBeforeAndAfterReseeding) {
    SeededRandom random;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 100000; ++i) {
            const float value = random.Rnd();
            ASSERT_GE(value, 0.0f);
            ASSERT_LT(value, 1.0f);
        }
        random.Randomize();
    }
}

}  // namespace
