// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

#include "platform/geometry.h"
#include "platform/raster/pixels.h"

// A one-pixel line from (x1, y1) towards (x2, y2), inside `clip` (which lies
// inside `target`). It ends one pixel short of its end point, as the classic
// line drawing does; a line to its own start draws nothing.
void DrawLine(const PixelView& target, const Rect& clip, int x1, int y1, int x2, int y2, uint32_t pixel);
