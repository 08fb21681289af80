#pragma once
#include "platform/system.h"

// The game loop's yields to Qt. It runs outside any exec(), so deferred
// deletions are delivered here by hand, and an open menu holds the game
// until it closes, as a menu did on the game's first platform.
class QtEventPump : public EventPump {
public:
    void yield() override;
    void waitEvents(int milliSeconds) override;
};
