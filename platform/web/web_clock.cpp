// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_clock.h"

#include <emscripten.h>

#include <algorithm>

int64_t WebClock::nowMs() { return static_cast<int64_t>(emscripten_get_now()); }

// beforeHandBack runs before the sleep, and a negative time sleeps 0, which still yields once.
// Afterwards any owed hand back counts as paid.
void WebClock::handBack(int milliSeconds) {
    if (beforeHandBack) beforeHandBack();
    emscripten_sleep(static_cast<unsigned>(std::max(milliSeconds, 0)));
    lastHandBack_ = emscripten_get_now();
    handBackOwed_ = false;
}

void WebClock::oweHandBack() { handBackOwed_ = true; }

// Zero or less does not hand back at all, unlike handBack(0).
void WebClock::Sleep(int milliSeconds) {
    if (milliSeconds > 0) handBack(milliSeconds);
}
