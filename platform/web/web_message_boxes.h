// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/message_box.h"

class WebClock;
class WebKeyboard;

// Message boxes as modal HTML dialogs: the call returns when the box is closed.
class WebMessageBoxes : public MessageBoxes {
public:
    WebMessageBoxes(WebClock& clock, WebKeyboard& keyboard) : clock_(clock), keyboard_(keyboard) {}
    MsgResult show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;

private:
    WebClock& clock_;
    WebKeyboard& keyboard_;
};
