// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>

#include "platform/system.h"
#include "platform/web/web_dialogs.h"
#include "platform/web/web_keyboard.h"
#include "platform/web/web_main_window.h"

// Time in the browser. The game's loop blocks; every sleep hands control back
// to the browser (Asyncify), which then runs the page's events and paints.
class WebClock : public Clock {
public:
    void Sleep(int milliSeconds) override;
    int64_t nowMs() override;
    // When control last went back to the browser.
    double lastHandBackMs() const { return lastHandBack_; }
    // Hands control to the browser for `milliSeconds` (0: just once round).
    void handBack(int milliSeconds);
    // Runs before each hand back: what the page should know by then.
    std::function<void()> beforeHandBack;
    // A hand back is due; whichever comes first, the next yield or a sleep, gives it.
    void oweHandBack();
    bool handBackOwed() const { return handBackOwed_; }

private:
    double lastHandBack_ = 0;
    bool handBackOwed_ = false;
};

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
    // The page's presentation option changed (1 on, 0 off).
    std::function<void(bool)> onWholeMultiples;

private:
    void deliver();

    WebClock& clock_;
    WebKeyboard& keyboard_;
    WebMainWindow& window_;
    WebDialogs& dialogs_;
};
