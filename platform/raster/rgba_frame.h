// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/raster/pixels.h"

// The part `source` of a frame as RGBA bytes, four a pixel, row after row,
// alpha opaque: what a browser canvas takes. What lies outside the frame is
// black, as on the desktop.
void ToRgba(const ConstPixelView& frame, const Rect& source, std::vector<uint8_t>& rgba);
