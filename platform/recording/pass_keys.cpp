// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/pass_keys.h"

#include <map>

void PassKeys::Begin(const ReplayStep& step) {
    const std::set<int> next(step.keys.begin(), step.keys.end());
    for (int key : down_) {
        if (!next.count(key)) tracker_.release(key);
    }
    // A tap of a key that was down lets it go; named in `keys=` as well, it
    // goes down again below as a fresh press.
    for (int key : step.taps) {
        tracker_.press(key);
        tracker_.release(key);
    }
    for (int key : next) tracker_.press(key);
    down_ = next;
}

void PassKeysRecorder::EndPass(ReplayStep& step) {
    std::map<int, KeyPoll> first;
    for (const Event& event : events_) {
        if (event.key != kHoldBack) first.emplace(event.key, event.found);
    }
    std::set<int> down = replica_.down();
    step.keys.clear();
    step.taps.clear();
    for (const auto& [key, found] : first) {
        if (found == KeyPoll::Up) {
            down.erase(key);
            continue;
        }
        if (found == KeyPoll::Pressed && down.count(key)) step.taps.push_back(key);
        down.insert(key);
    }
    step.keys.assign(down.begin(), down.end());

    // Play the pass on the replica as the player will, so the next pass
    // starts from the same hold-backs.
    replica_.Begin(step);
    for (const Event& event : events_) {
        if (event.key == kHoldBack) {
            replica_.HoldBack();
        } else {
            replica_.Poll(event.key);
        }
    }
    events_.clear();
}
