// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/input.h"
#include "platform/keys/key_tracker.h"

// The keys the page received while it had the focus and no dialog held the
// keyboard (the page decides that as it queues them), with the desktop's
// tap and hold rules.
class WebKeyboard : public Keyboard {
public:
    KeyPoll pollKey(int virtualKey) override;
    void holdBack() override;
    // Takes every key event the page has queued.
    void takeEvents();
    // Forgets every held key: a release can be lost while a box holds the keyboard.
    void clear() { keys_.clear(); }

private:
    KeyTracker keys_;
};
