// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/system.h"

// The monotonic clock and a sleep that handles no window event.
class PosixClock : public Clock {
public:
    void Sleep(int milliSeconds) override;
    int64_t nowMs() override;
};
