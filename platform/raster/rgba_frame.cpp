// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/rgba_frame.h"

#include <algorithm>

#include "platform/raster/rect_ops.h"

void ToRgba(const ConstPixelView& frame, const Rect& source, std::vector<uint8_t>& rgba) {
    const int width = std::max(0, RectWidth(source));
    const int height = std::max(0, RectHeight(source));
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0xFF;
    const Rect inside = Intersected(source, Rect{0, 0, frame.width, frame.height});
    for (int y = inside.Top; y < inside.Bottom; ++y) {
        const uint32_t* in = frame.row(y);
        uint8_t* out = rgba.data() + (static_cast<size_t>(y - source.Top) * static_cast<size_t>(width) +
                                      static_cast<size_t>(inside.Left - source.Left)) *
                                         4;
        for (int x = inside.Left; x < inside.Right; ++x, out += 4) {
            const uint32_t pixel = in[x];
            out[0] = static_cast<uint8_t>(pixel >> 16);
            out[1] = static_cast<uint8_t>(pixel >> 8);
            out[2] = static_cast<uint8_t>(pixel);
        }
    }
}
