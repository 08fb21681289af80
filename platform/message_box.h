// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

enum class MsgIcon { None, Critical, Information };
enum class MsgButtons { OK, YesNo };
enum class MsgResult { OK = 1, Yes = 6, No = 7 };

// Modal message boxes: the call returns when the box is closed.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgResult show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) = 0;
};
