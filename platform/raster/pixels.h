// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// A picture's pixels in memory, one 32-bit value each (0x00RRGGBB; the
// desktop keeps the top byte opaque for Qt, which no drawing here looks at).
// `stride` counts pixels from one row to the next.
struct PixelView {
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;

    uint32_t* row(int y) const { return bits + y * stride; }
};

struct ConstPixelView {
    const uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;

    const uint32_t* row(int y) const { return bits + y * stride; }
    bool isNull() const { return bits == nullptr || width <= 0 || height <= 0; }
};

// Pixels kept alive by whoever holds `owner`: a copy that waits to be drawn
// still draws a picture released meanwhile as it was.
struct SharedPixels {
    ConstPixelView view;
    std::shared_ptr<const void> owner;
};

// A text's coverage: 128 or more where the text sets its colour.
// (offsetX, offsetY) is the mask's top-left corner from the text's corner.
struct MaskView {
    const uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;
    int offsetX = 0;
    int offsetY = 0;
};
