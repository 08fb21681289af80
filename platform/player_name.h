// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The high-score holder's name as the name box takes it: at most ten
// characters, each one hiscore.dat can hold (Latin-1) and none a control
// character. The box and a replayed recording apply the same rule.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kPlayerNameLength = 10;

// A character the name box accepts, by its Unicode code point.
inline bool IsNameCharacter(uint32_t code) { return (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF); }

// What is wrong with a name in UTF-8, or "" when the box would take it.
inline std::string PlayerNameProblem(const std::string& utf8) {
    size_t characters = 0;
    for (size_t i = 0; i < utf8.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        uint32_t code = lead;
        size_t length = 1;
        if (lead >= 0xC2 && lead <= 0xC3 && i + 1 < utf8.size() &&
            (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            length = 2;
        } else if (lead >= 0x80) {
            return "a name holds only characters hiscore.dat can keep";
        }
        if (!IsNameCharacter(code)) return "a name holds no control characters";
        i += length;
    }
    if (characters > kPlayerNameLength) return "a name is at most " + std::to_string(kPlayerNameLength) + " characters";
    return "";
}
