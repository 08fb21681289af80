// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <random>

#include "platform/system.h"

// A draw of the generator as a value from 0 up to, never reaching, 1.
float UnitFromBits(uint32_t bits);

// A fixed sequence until Randomize(), as the game's classic generator had.
// Plain C++: the desktop and the browser draw the same numbers.
class SeededRandom : public RandomSource {
public:
    float Rnd() override;
    void Randomize() override;

private:
    std::mt19937 engine_{0x5EED};
};
