#pragma once
#include <cstdint>
#include <random>

#include "platform/system.h"

// The small system services of the game loop: time, chance, the screen's
// depth and the process's end.

class QtClock : public Clock {
public:
    void Sleep(int milliSeconds) override;
    int64_t nowMs() override;
};

// A draw of the generator as a value from 0 up to, never reaching, 1.
float UnitFromBits(uint32_t bits);

// A fixed sequence until Randomize(), as the game's classic generator had.
class QtRandom : public RandomSource {
public:
    float Rnd() override;
    void Randomize() override;

private:
    std::mt19937 engine_{0x5EED};
};

class QtDisplayInfo : public DisplayInfo {
public:
    int bitsPerPixel() override;
};

class QtProcessControl : public ProcessControl {
public:
    [[noreturn]] void endProgram(int exitCode) override;
};
