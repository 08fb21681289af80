// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/rgba_frame.h"

#include <algorithm>
#include <cstring>

#include "platform/raster/rect_ops.h"

namespace {

constexpr uint8_t kOpaqueBlack[4] = {0, 0, 0, 0xFF};

// One pixel, 0x00RRGGBB, as the bytes R, G, B, opaque.
inline void PutRgba(uint32_t pixel, uint8_t* out) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                              static_cast<uint8_t>(pixel), 0xFF};
    std::memcpy(out, bytes, 4);
}

}  // namespace

// Once a frame at the jump's pace: each byte is written once, in one pass,
// unless part of the source lies outside the frame.
void ToRgba(const ConstPixelView& frame, const Rect& source, std::vector<uint8_t>& rgba) {
    const int width = std::max(0, RectWidth(source));
    const int height = std::max(0, RectHeight(source));
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const Rect inside = Intersected(source, Rect{0, 0, frame.width, frame.height});
    if (!(inside == source)) {
        for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(rgba.data() + i, kOpaqueBlack, 4);
    }
    for (int y = inside.Top; y < inside.Bottom; ++y) {
        const uint32_t* in = frame.row(y);
        uint8_t* out = rgba.data() + (static_cast<size_t>(y - source.Top) * static_cast<size_t>(width) +
                                      static_cast<size_t>(inside.Left - source.Left)) *
                                         4;
        for (int x = inside.Left; x < inside.Right; ++x, out += 4) PutRgba(in[x], out);
    }
}
