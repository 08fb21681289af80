// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/seeded_random.h"

#include <chrono>

// The top 24 bits scaled by 2^-24: never reaches 1, unlike a float
// distribution, which can round up to it.
float UnitFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f); }

float SeededRandom::Rnd() { return UnitFromBits(engine_()); }

void SeededRandom::Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
}
