// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <functional>

#include "platform/system.h"

// Time in the browser. The game's loop blocks; every sleep hands control back
// to the browser (Asyncify), which then runs the page's events and paints.
class WebClock : public Clock {
public:
    void Sleep(int milliSeconds) override;
    int64_t nowMs() override;
    // When control last went back to the browser.
    double lastHandBackMs() const { return lastHandBack_; }
    // Hands control to the browser for `milliSeconds` (0: just once round).
    void handBack(int milliSeconds);
    // Runs before each hand back: what the page should know by then.
    std::function<void()> beforeHandBack;
    // Runs while a box waits for its answer, between two hand backs.
    std::function<void()> whileBoxWaits;
    // A hand back is due; whichever comes first, the next yield or a sleep, gives it.
    void oweHandBack();
    bool handBackOwed() const { return handBackOwed_; }

private:
    double lastHandBack_ = 0;
    bool handBackOwed_ = false;
};
