// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_pad_driver.h"

#include "platform/keys/name_picker.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_main_window.h"

void WebPadDriver::poll(double nowMs) {
    // Calls closer than kReadEveryMs apart do nothing; lastReadMs_ starts at -1e9, so the first
    // call always reads.
    if (nowMs - lastReadMs_ < kReadEveryMs) return;
    lastReadMs_ = nowMs;
    // PadCommands turns the buttons into calls back on this object, and when it reports that a
    // press was used, sky_pad_used tells the page.
    if (commands_.read(pad_.readButtons(), static_cast<int64_t>(nowMs), *this)) sky_pad_used();
}

void WebPadDriver::pickInNameBox(PadKey key) {
    int place = 0;
    // The page gives the name box's text and place; a negative place counts as 0 before PickStep
    // moves the letter picker, and the result is written back to the box.
    const std::string text = TakeText(sky_name_text(&place));
    const NamePick next = PickStep({text, static_cast<size_t>(place < 0 ? 0 : place)}, key);
    sky_name_set(next.name.c_str(), static_cast<int>(next.place));
}

bool WebPadDriver::joystickOn() const { return window_.checked(MenuItem::Joystick); }

void WebPadDriver::menuCommand(MenuItem item) { window_.click(item); }

bool WebPadDriver::boxHasPad() const { return sky_pad_box() != static_cast<int>(PadBox::None); }

void WebPadDriver::boxKey(PadKey key) {
    // Accept and Cancel always go to the page's box; the other keys edit the name here only while
    // the name box is the one open.
    const bool picking = key != PadKey::Accept && key != PadKey::Cancel;
    if (picking && sky_pad_box() == static_cast<int>(PadBox::NameBox)) {
        pickInNameBox(key);
    } else {
        sky_pad_key(static_cast<int>(key));
    }
}

void WebPadDriver::openMenuBar() { sky_pad_menu_open(); }

void WebPadDriver::tell(const std::string& text) { sky_pad_note(text.c_str()); }
