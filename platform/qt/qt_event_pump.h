// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

#include "platform/system.h"

// The game loop's yields to Qt. It runs outside any exec(), so deferred
// deletions are delivered here by hand, and an open menu holds the game
// until it closes, as a menu did on the game's first platform.
//
// The game yields hundreds of times a frame (a gradient alone yields 512
// times); asking the window system that often costs more than the drawing. A
// yield within a millisecond of the last one only checks for an open menu, so
// events still arrive within a millisecond.
class QtEventPump : public EventPump {
public:
    void yield() override;
    void waitEvents(int milliSeconds) override;

private:
    bool deliveredRecently();
    int64_t lastDeliveryNs_ = 0;
};
