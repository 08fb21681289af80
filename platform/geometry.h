// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

// A rectangle in pixels; Right and Bottom are exclusive.
struct Rect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

inline bool operator==(const Rect& a, const Rect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// Text and line colours: red + green * 256 + blue * 65536.
using Color = uint32_t;
