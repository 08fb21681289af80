// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <optional>

#include "platform/geometry.h"
#include "platform/raster/pending_draws.h"
#include "platform/raster/pixels.h"

// The back buffer's drawing on a plain pixel array, the same on every
// platform: clipped fills, keyed and scaled copies, lines, and texts from
// masks. Fills and copies wait (see PendingDraws); anything else, and
// whoever reads the pixels, calls finish() first.
class RasterCanvas {
public:
    explicit RasterCanvas(PixelView target);

    // The same picture moved elsewhere in memory (same size).
    void setTarget(PixelView target) { target_ = target; }

    // An invalid rectangle clips everything away.
    void setClipRect(const Rect& clip);
    const Rect& clip() const { return clip_; }
    // False for a rectangle with a negative width or height.
    bool colorFill(const Rect& area, uint32_t pixel);
    bool blit(const Rect& dest, SharedPixels source, std::optional<uint32_t> key);
    // Sets `pixel` where the mask holds 128 or more; the mask's corner is
    // (x, y) plus its offset.
    void drawMask(int x, int y, const MaskView& mask, uint32_t pixel);
    void drawLine(int x1, int y1, int x2, int y2, uint32_t pixel);
    // Carries out every waiting draw.
    void finish();

private:
    PixelView target_;
    Rect clip_;
    PendingDraws pending_;
};
