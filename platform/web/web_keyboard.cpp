// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_keyboard.h"

#include "platform/web/web_bridge.h"

namespace {

enum KeyEventKind { kNoKey = 0, kPress = 1, kRelease = 2, kAllReleased = 3 };

}  // namespace

void WebKeyboard::takeEvents() {
    int code = 0;
    // The queue is drained in order, so a press and its release that both came between two polls
    // still reach the tracker as a tap.
    for (int kind = sky_key_next(&code); kind != kNoKey; kind = sky_key_next(&code)) {
        if (kind == kPress) keys_.press(code);
        if (kind == kRelease) keys_.release(code);
        if (kind == kAllReleased) keys_.clear();
    }
}

KeyPoll WebKeyboard::pollKey(int virtualKey) {
    takeEvents();
    return keys_.poll(virtualKey);
}

void WebKeyboard::holdBack() {
    // Events are taken first, so holding back covers keys pressed up to now.
    takeEvents();
    keys_.holdBack();
}
