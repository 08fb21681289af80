// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

// The course the player may see next, 1 to 5, or 0 when no new one can come:
// a new game's first course on the title, selection and completed screens
// (the bonus sites' first when they are chosen), the level's own course on
// its introduction, and during a jump the course of the jump after it.
int16_t CourseAhead(int16_t gameState, int16_t level, bool bonusSites);

// The picture under a level's course: the last bonus site lies on sand,
// every other course on water.
const char* GroundOf(int16_t level);
