// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_message_boxes.h"

#include "platform/web/modal_wait.h"

namespace {

// The game writes its line breaks as carriage return plus line feed.
std::string DisplayText(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        shown += text[i];
    }
    return shown;
}

}  // namespace

MsgResult WebMessageBoxes::show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
    const bool yesNo = buttons == MsgButtons::YesNo;
    sky_modal_message(DisplayText(text).c_str(), yesNo ? 1 : 0, static_cast<int>(icon), title.c_str());
    const ModalAnswer answer = WaitForModal(clock_, keyboard_);
    if (!yesNo) return MsgResult::OK;
    // Closing a Yes/No box by Escape answers No, as its close box does on the desktop.
    return answer == ModalAnswer::Yes ? MsgResult::Yes : MsgResult::No;
}
