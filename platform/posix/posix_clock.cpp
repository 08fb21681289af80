// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/posix_clock.h"

#include <chrono>
#include <thread>

void PosixClock::Sleep(int milliSeconds) {
    // A zero or negative wait returns at once.
    if (milliSeconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliSeconds));
}

int64_t PosixClock::nowMs() {
    using namespace std::chrono;
    // The steady clock never goes back. Its epoch is unspecified, so only differences between two
    // readings mean anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
