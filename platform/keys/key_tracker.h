// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <set>

#include "platform/input.h"

// The presses and releases a window has received, turned into what the
// game's polls find. A press counts at the next poll of its key even when the
// key is up again by then, and counts once; keys held back when the game
// changes screens stay unseen until they have been released.
class KeyTracker {
public:
    // Repeated deliveries of one press or release change nothing.
    void press(int key);
    void release(int key);
    // Forgets every key: its release may never arrive (the focus went away).
    void clear();

    KeyPoll poll(int key);
    // Every key held now goes unseen until released; presses not yet polled
    // are dropped, so a tap made on the old screen never reaches the new one.
    void holdBack();

    bool held(int key) const { return held_.count(key) != 0; }

private:
    std::set<int> held_;
    std::set<int> pressedSincePoll_;
    std::set<int> heldBack_;
};
