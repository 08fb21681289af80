// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <algorithm>
#include <cmath>

#include "platform/surface.h"

// The game asks for its font in points of a 96-dpi screen.
inline int FontPixelSize(const FontSpec& font) {
    return std::max(1, static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
}
