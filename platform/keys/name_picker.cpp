// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/keys/name_picker.h"

#include <algorithm>

#include "platform/player_name.h"

namespace {

// Reads each lead byte from 0xC0 up, together with the byte after it, as one two-byte character:
// 0xC3 0x89 gives (0x03 << 6) | 0x09 = 0xC9. Every other byte, and such a lead as the very last
// byte, is kept as its own value.
std::u32string FromUtf8(const std::string& text) {
    std::u32string codes;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xC0 && i + 1 < text.size()) {
            codes.push_back(((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu));
        } else {
            codes.push_back(lead);
        }
    }
    return codes;
}

// Two bytes hold every code that FromUtf8 can give, since the largest is (0x1F << 6) | 0x3F =
// 0x7FF.
std::string ToUtf8(const std::u32string& codes) {
    std::string text;
    for (const char32_t code : codes) {
        if (code < 0x80) {
            text.push_back(static_cast<char>(code));
        } else {
            text.push_back(static_cast<char>(0xC0 | (code >> 6)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return text;
}

// These are the characters PickerOrder puts first, so its later scan does not add them a second
// time.
bool Listed(char32_t code) { return (code >= U'A' && code <= U'Z') || code == U' ' || (code >= U'0' && code <= U'9'); }

// The character `step` places from `code` in the order, round at both ends;
// a new place starts at A going on, or at the end going back.
char32_t Turned(char32_t code, int step) {
    const std::u32string& order = PickerOrder();
    const auto at = std::find(order.begin(), order.end(), code);
    // This also covers the 0 that PickStep passes for a new place: the scan starts at 0x20, so 0
    // is never in the order.
    if (at == order.end()) return step > 0 ? order.front() : order.back();
    const auto size = static_cast<long>(order.size());
    // Adding size keeps the sum non-negative for a step back from the start: at index 0 with step
    // -1, (0 - 1 + size) % size is size - 1.
    const long index = ((at - order.begin()) + step + size) % size;
    return order[static_cast<size_t>(index)];
}

}  // namespace

const std::u32string& PickerOrder() {
    // Built once, on first use: the 37 characters A-Z, space and 0-9, then each code from 0x20 to
    // 0xFF that IsNameCharacter accepts.
    static const std::u32string order = [] {
        std::u32string codes;
        for (char32_t c = U'A'; c <= U'Z'; ++c) codes.push_back(c);
        codes.push_back(U' ');
        for (char32_t c = U'0'; c <= U'9'; ++c) codes.push_back(c);
        for (char32_t c = 0x20; c <= 0xFF; ++c) {
            if (IsNameCharacter(c) && !Listed(c)) codes.push_back(c);
        }
        return codes;
    }();
    return order;
}

NamePick PickStep(const NamePick& now, PadKey key) {
    std::u32string codes = FromUtf8(now.name);
    // A place beyond the name is pulled back to one past its end.
    size_t place = std::min(now.place, codes.size());
    // If the length were 8, a 3-character name would let Right reach place 3, but an 8-character
    // name only place 7.
    const size_t lastPlace = std::min(codes.size(), kPlayerNameLength - 1);
    switch (key) {
        case PadKey::Up:
        case PadKey::Down: {
            const int step = key == PadKey::Up ? 1 : -1;
            // At one past the end, Up or Down appends a character, unless the name is already
            // full, when the press changes nothing.
            if (place == codes.size()) {
                if (codes.size() >= kPlayerNameLength) break;
                codes.push_back(Turned(0, step));
            } else {
                codes[place] = Turned(codes[place], step);
            }
            break;
        }
        case PadKey::Left:
            if (place > 0) --place;
            break;
        case PadKey::Right:
            if (place < lastPlace) ++place;
            break;
        case PadKey::Accept:
        case PadKey::Cancel: break;
    }
    return {ToUtf8(codes), place};
}
