// SPDX-License-Identifier: GPL-2.0-or-later
#include "noise.h"

#include <cmath>

namespace picgen {

// Each call advances the state by a fixed odd constant and returns a scrambled copy of it, so a
// given seed always yields the same sequence.
uint64_t Rng::next() {
    // SplitMix64: tiny, fast, identical everywhere.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The shift keeps the top 53 bits of next(), which a double holds exactly, and scales them into
// [0, 1).
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::range(double low, double high) { return low + (high - low) * uniform(); }

// For n above zero, uniform() stays below 1, so the product truncates to 0 .. n-1.
int Rng::below(int n) { return int(uniform() * n); }

// Mixes the cell coordinates and seed with multiplies and xor-shifts, so neighbouring cells get
// unrelated values.
uint32_t hash2(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x27d4eb2du ^ uint32_t(x) * 0x85ebca6bu ^ uint32_t(y) * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// Spreads the full 32-bit hash over [0, 1], with both ends reachable.
static double lattice(int x, int y, uint32_t seed) { return hash2(x, y, seed) / 4294967295.0; }

double valueNoise(double x, double y, uint32_t seed) {
    // Floor rather than truncation keeps negative inputs right: x = -0.3 lies in cell -1 with
    // offset 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    double tx = x - fx, ty = y - fy;
    // Smoothstep 3t² - 2t³ has zero slope at the cell edges, so the blend shows no creases at
    // lattice lines; t = 0.5 stays 0.5.
    tx = tx * tx * (3.0 - 2.0 * tx);
    ty = ty * ty * (3.0 - 2.0 * ty);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double fractalNoise(double x, double y, int octaves, uint32_t seed) {
    double sum = 0.0, weight = 1.0, total = 0.0, scale = 1.0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, half the previous weight and a little over twice the
        // frequency.
        sum += weight * valueNoise(x * scale, y * scale, seed + uint32_t(i) * 101u);
        total += weight;
        weight *= 0.5;
        scale *= 2.03;
    }
    // Dividing by the summed weights keeps the result in [0, 1]: with three octaves the total is
    // 1.75.
    return sum / total;
}

}  // namespace picgen
