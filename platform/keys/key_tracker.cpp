// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/keys/key_tracker.h"

void KeyTracker::press(int key) {
    // A second press of a key already held is a repeated delivery, so it adds no new press to
    // count.
    if (!held_.insert(key).second) return;
    pressedSincePoll_.insert(key);
}

void KeyTracker::release(int key) {
    held_.erase(key);
    heldBack_.erase(key);
}

void KeyTracker::clear() {
    held_.clear();
    pressedSincePoll_.clear();
    heldBack_.clear();
}

KeyPoll KeyTracker::poll(int key) {
    // The pending press is used up before the held-back test, so this poll takes it whatever it
    // returns.
    const bool pressed = pressedSincePoll_.erase(key) != 0;
    if (heldBack_.count(key)) return KeyPoll::Up;
    if (pressed) return KeyPoll::Pressed;
    return held_.count(key) ? KeyPoll::Held : KeyPoll::Up;
}

void KeyTracker::holdBack() {
    heldBack_ = held_;
    pressedSincePoll_.clear();
}
