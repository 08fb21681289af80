#include "platform/posix/seeded_random.h"

#include <chrono>

// 24 random bits scaled by 2^-24: never reaches 1, unlike a float
// distribution, which can round up to it.
float SeededRandom::Rnd() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

void SeededRandom::Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
}
