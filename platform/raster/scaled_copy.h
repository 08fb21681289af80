// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <optional>

#include "platform/geometry.h"
#include "platform/raster/pixels.h"

// Copies the whole of `source` into `dest` of `target`, scaled nearest-neighbour
// to fill `dest` exactly, writing only inside `clip`. With a key, source pixels
// whose colour (top byte ignored) equals it are skipped. Only the clipped part
// of the destination is visited, so a huge destination mostly outside the clip
// costs no more than its visible part.
void ScaledCopy(const PixelView& target, const Rect& dest, const ConstPixelView& source, const Rect& clip,
                std::optional<uint32_t> key);

// Sets every pixel of `area` (limited to `target`) to `pixel`.
void FillRect(const PixelView& target, const Rect& area, uint32_t pixel);
