// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where each level's landing target lies. The game judges a landing against
// these bounds and the picture generator paints the target over exactly the
// map pixels they accept, so both read them from here.
#include <array>
#include <cstdint>

// The landing target of a level: scroll values strictly between the bounds.
struct TargetZone {
    int16_t MaxX = 0;
    int16_t MinX = 0;
    int16_t MaxY = 0;
    int16_t MinY = 0;
};

// The course's size in pixels at ground level: MapWidth and MapHeight grow
// towards it during a fall, and a faller whose map has reached it has landed.
// The map is then drawn this many pixels square, centred on the faller at
// (195, 190): scroll (x, y) stands over map pixel (700 - x, 700 - y).
inline constexpr int16_t kGroundSize = 1400;

inline constexpr TargetZone kOpenSeaTarget{.MaxX = 130, .MinX = 75, .MaxY = 130, .MinY = 75};
inline constexpr TargetZone kReefTarget{.MaxX = 435, .MinX = 365, .MaxY = -275, .MinY = -335};
inline constexpr TargetZone kIslandTarget{.MaxX = -519, .MinX = -584, .MaxY = 604, .MinY = 544};

// Index 1 to 5; the bonus sites (levels 4 and 5) reuse the targets of levels 1 and 3.
inline constexpr std::array<TargetZone, 6> kLevelTargets{
    TargetZone{}, kOpenSeaTarget, kReefTarget, kIslandTarget, kOpenSeaTarget, kIslandTarget,
};
