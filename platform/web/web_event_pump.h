// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>

#include "platform/system.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_dialogs.h"
#include "platform/web/web_keyboard.h"
#include "platform/web/web_main_window.h"

// Delivers what the page queued: keys to the keyboard, menu commands to the
// game, dialog answers to the dialogs, a lost focus as a paused jump. A yield
// hands control back to the browser only when the last time is ~16 ms ago
// (doing it at every yield would cost more than the game's frame), and then
// only at the yield after, when no sleep has handed back in between.
class WebEventPump : public EventPump {
public:
    WebEventPump(WebClock& clock, WebKeyboard& keyboard, WebMainWindow& window, WebDialogs& dialogs);
    void yield() override;
    void waitEvents(int milliSeconds) override;

    // Game -> Save Recording was chosen.
    std::function<void()> onSaveRecording;
    // Game -> Share This Session... was chosen: true when the page's box
    // with the link opened (the pump waits for it to close).
    std::function<bool()> onShareSession;
    // The page's presentation option changed (1 on, 0 off).
    std::function<void(bool)> onWholeMultiples;
    // Reads the pad for the commands around the game, at yields (set by the platform's root).
    std::function<void(double nowMs)> pollPad;

private:
    void deliver();
    void runMenuItem(MenuItem item);

    WebClock& clock_;
    WebKeyboard& keyboard_;
    WebMainWindow& window_;
    WebDialogs& dialogs_;
};
