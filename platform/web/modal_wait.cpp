// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/modal_wait.h"

#include "platform/web/web_clock.h"
#include "platform/web/web_keyboard.h"

namespace {

// A person's click needs no faster answer; the page stays idle meanwhile.
constexpr int kModalPollMs = 25;

}  // namespace

ModalAnswer WaitForModal(WebClock& clock, WebKeyboard& keyboard) {
    int state = sky_modal_state();
    while (state == static_cast<int>(ModalAnswer::Open)) {
        clock.handBack(kModalPollMs);
        if (clock.whileBoxWaits) clock.whileBoxWaits();
        state = sky_modal_state();
    }
    keyboard.takeEvents();
    keyboard.clear();
    return static_cast<ModalAnswer>(state);
}
