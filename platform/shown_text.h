// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text from a file (a recording, a saved game) as a terminal or a message
// box may show it: nothing a file holds can steer the terminal or fill the
// screen.
#include <string>
#include <string_view>

// Every byte outside printable ASCII (and the backslash) written as \xNN,
// and at most `most` bytes of `text`, "..." after a cut.
inline std::string ShownText(std::string_view text, size_t most = 60) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string shown;
    for (size_t i = 0; i < text.size() && i < most; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += static_cast<char>(byte);
        } else {
            shown += "\\x";
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 15];
        }
    }
    if (text.size() > most) shown += "...";
    return shown;
}
