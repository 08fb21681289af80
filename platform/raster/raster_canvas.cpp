// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/raster_canvas.h"

#include "platform/raster/lines.h"
#include "platform/raster/rect_ops.h"

RasterCanvas::RasterCanvas(PixelView target) : target_(target), clip_{0, 0, target.width, target.height} {}

void RasterCanvas::setClipRect(const Rect& clip) {
    // An invalid clip becomes the empty Rect{}, so every later draw is clipped away. A valid one
    // is cut to the target, so no draw writes outside the pixel array.
    clip_ = IsValidRect(clip) ? Intersected(clip, Rect{0, 0, target_.width, target_.height}) : Rect{};
}

bool RasterCanvas::colorFill(const Rect& area, uint32_t pixel) {
    if (!IsValidRect(area)) return false;
    // Only the part inside the clip is recorded: with the clip {0,0,320,200}, the area
    // {-5,0,10,10} waits as {0,0,10,10}.
    pending_.addFill(Intersected(area, clip_), pixel);
    // Draining at this point keeps the list of waiting draws bounded.
    if (pending_.full()) finish();
    return true;
}

bool RasterCanvas::blit(const Rect& dest, SharedPixels source, std::optional<uint32_t> key) {
    if (!IsValidRect(dest)) return false;
    // The full destination goes along with the clipped part because the scaling depends on the
    // whole of dest.
    pending_.addCopy(Intersected(dest, clip_), dest, std::move(source), key);
    if (pending_.full()) finish();
    return true;
}

void RasterCanvas::finish() { pending_.drawInto(target_); }

void RasterCanvas::drawMask(int x, int y, const MaskView& mask, uint32_t pixel) {
    const int maskLeft = x + mask.offsetX;
    const int maskTop = y + mask.offsetY;
    const Rect area = Intersected(Rect{maskLeft, maskTop, maskLeft + mask.width, maskTop + mask.height}, clip_);
    // When no part of the mask is visible, this returns before finish(), so the waiting draws keep
    // waiting.
    if (IsEmptyRect(area)) return;
    // The waiting fills and copies must land first; if they were drawn later, they would paint
    // over this text.
    finish();
    const int width = RectWidth(area);
    for (int row = area.Top; row < area.Bottom; ++row) {
        // The mask column is the distance from the mask's left edge. With x=10, offsetX=-2 and a
        // clip starting at 12, maskLeft is 8 and reading starts at mask column 4.
        const uint8_t* in = mask.bits + (row - maskTop) * mask.stride + (area.Left - maskLeft);
        uint32_t* out = target_.row(row) + area.Left;
        // A choice, not a branch, so the row compiles to vector blends.
        for (int column = 0; column < width; ++column) out[column] = in[column] >= 128 ? pixel : out[column];
    }
}

void RasterCanvas::drawLine(int x1, int y1, int x2, int y2, uint32_t pixel) {
    // As with text, the waiting draws go first; DrawLine is then limited to the current clip.
    finish();
    DrawLine(target_, clip_, x1, y1, x2, y2, pixel);
}
