// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Deterministic randomness: the same seed paints the same bytes on every run
// and every machine, so nothing here uses the standard library's distributions.
#include <cstdint>

namespace picgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform();                       // [0, 1)
    double range(double low, double high);  // [low, high)
    int below(int n);                       // 0 .. n-1

private:
    uint64_t state_;
};

uint32_t hash2(int x, int y, uint32_t seed);
double valueNoise(double x, double y, uint32_t seed);                 // [0, 1]
double fractalNoise(double x, double y, int octaves, uint32_t seed);  // [0, 1]

}  // namespace picgen
