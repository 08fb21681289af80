#include "platform/qt/qt_system.h"

#include <QGuiApplication>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

void QtClock::Sleep(int milliSeconds) {
    if (milliSeconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliSeconds));
}

int64_t QtClock::nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The top 24 bits scaled by 2^-24: never reaches 1, unlike a float
// distribution, which can round up to it.
float UnitFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f); }

float QtRandom::Rnd() { return UnitFromBits(engine_()); }

void QtRandom::Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
}

int QtDisplayInfo::bitsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : -1;
}

// Nothing else runs: no destructors, no handlers, no close requests.
void QtProcessControl::endProgram(int exitCode) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
