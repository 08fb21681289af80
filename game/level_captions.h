// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

// The place caption of a level's introduction screen and where it starts.
struct LevelCaption {
    const char* text;
    int32_t x;
};

// Null for a level outside 1 to 5.
const LevelCaption* CaptionOfLevel(int16_t level);
