// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys of a pass as a recording holds them (`keys=` down through the
// pass, `taps=` pressed and let go before its polls) and the key tracker they
// drive. The player presses and releases them before the pass polls; the
// recorder chooses them so that those polls find just what the game's polls
// found when the session was played, hold-backs included.
#include <set>
#include <vector>

#include "platform/keys/key_tracker.h"
#include "platform/recording/session_script.h"

class PassKeys {
public:
    // Presses and releases what `step` names, as events between two passes.
    void Begin(const ReplayStep& step);
    KeyPoll Poll(int key) { return tracker_.poll(key); }
    void HoldBack() { tracker_.holdBack(); }
    const std::set<int>& down() const { return down_; }

private:
    KeyTracker tracker_;
    std::set<int> down_;
};

class PassKeysRecorder {
public:
    void Polled(int key, KeyPoll found) { events_.push_back({key, found}); }
    void HeldBack() { events_.push_back({kHoldBack, KeyPoll::Up}); }
    // Fills `step.keys` and `step.taps` for the pass now over: a key found
    // Up is let go, one found Pressed is pressed afresh (let go first if it
    // was down), one found Held stays down, one not polled stays as it was.
    void EndPass(ReplayStep& step);

private:
    static constexpr int kHoldBack = -1;
    struct Event {
        int key;
        KeyPoll found;
    };
    PassKeys replica_;  // what the player will do, pass for pass
    std::vector<Event> events_;
};
