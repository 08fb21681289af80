// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_event_pump.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/web/modal_wait.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_pad_driver.h"

namespace {

// About one frame of the browser's display.
constexpr double kHandBackEveryMs = 16;
// A wait delivers what comes in slices of this length.
constexpr int kWaitSliceMs = 16;

}  // namespace

WebEventPump::WebEventPump(WebClock& clock, WebKeyboard& keyboard, WebMainWindow& window, WebDialogs& dialogs)
    : clock_(clock), keyboard_(keyboard), window_(window), dialogs_(dialogs) {}

// A hand back that falls due is owed to the next yield, unless a sleep comes
// first and hands back anyway: the jump yields just before its 35 ms sleep,
// and a second trip round the browser there would lengthen every frame and
// cost the page more than drawing it.
void WebEventPump::yield() {
    if (clock_.handBackOwed())
        clock_.handBack(0);
    else if (emscripten_get_now() - clock_.lastHandBackMs() >= kHandBackEveryMs)
        clock_.oweHandBack();
    deliver();
}

void WebEventPump::waitEvents(int milliSeconds) {
    const double end = emscripten_get_now() + std::max(milliSeconds, 0);
    deliver();
    for (double left = end - emscripten_get_now(); left > 0; left = end - emscripten_get_now()) {
        clock_.handBack(std::min(kWaitSliceMs, static_cast<int>(left + 0.999)));
        deliver();
    }
}

void WebEventPump::deliver() {
    keyboard_.takeEvents();
    if (pollPad) pollPad(emscripten_get_now());
    int number = 0;
    char* text = nullptr;
    for (int kind = sky_event_next(&number, &text); kind != 0; kind = sky_event_next(&number, &text)) {
        const std::string words = TakeText(text);
        text = nullptr;
        switch (static_cast<WebEvent>(kind)) {
            case WebEvent::Menu:
                for (MenuItem item : kMenuItems) {
                    if (static_cast<int>(item) == number) runMenuItem(item);
                }
                break;
            case WebEvent::FocusLost:
                keyboard_.clear();
                window_.focusLost();
                break;
            case WebEvent::DifficultyOk: dialogs_.difficultyOk(number); break;
            case WebEvent::DifficultyClosed: dialogs_.difficultyClosed(); break;
            case WebEvent::HighScoreOk: dialogs_.highScoreOk(words); break;
            case WebEvent::HighScoreClosed: dialogs_.highScoreClosed(); break;
            case WebEvent::NamePick: WebPadDriver::pickInNameBox(static_cast<PadKey>(number)); break;
            case WebEvent::None: break;
        }
        // Keys pressed while a command ran (a message box) belong after it.
        keyboard_.takeEvents();
    }
}

// The game's commands go to the game; the page's own items are answered here.
void WebEventPump::runMenuItem(MenuItem item) {
    switch (item) {
        case MenuItem::Keys:
            sky_modal_keys();
            (void)WaitForModal(clock_, keyboard_);
            break;
        case MenuItem::WholeMultiplesOnly:
            window_.setChecked(item, !window_.checked(item));
            if (onWholeMultiples) onWholeMultiples(window_.checked(item));
            break;
        case MenuItem::SaveRecording:
            if (onSaveRecording) onSaveRecording();
            break;
        case MenuItem::ShareSession:
            if (onShareSession && onShareSession()) (void)WaitForModal(clock_, keyboard_);
            break;
        case MenuItem::RecordSession: sky_record_new_session(); break;
        case MenuItem::ReplayRecording: sky_choose_replay(); break;
        default: window_.click(item); break;
    }
}
