#pragma once
#include <random>

#include "platform/system.h"

// A fixed sequence until Randomize(), as the game's classic generator had.
// Plain C++: the desktop and the browser draw the same numbers.
class SeededRandom : public RandomSource {
public:
    float Rnd() override;
    void Randomize() override;

private:
    std::mt19937 engine_{0x5EED};
};
