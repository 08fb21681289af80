// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/lines.h"

#include <algorithm>
#include <cstdlib>

#include "platform/raster/rect_ops.h"

namespace {

// The colour gradients draw hundreds of these a second: clip once, then fill.
void drawVertical(const PixelView& target, const Rect& clip, int x, int y1, int y2, uint32_t pixel) {
    if (x < clip.Left || x >= clip.Right) return;
    const int first = y1 < y2 ? y1 : y2 + 1;
    const int last = y1 < y2 ? y2 - 1 : y1;
    const int top = std::max(first, clip.Top);
    const int bottom = std::min(last, clip.Bottom - 1);
    uint32_t* out = top <= bottom ? target.row(top) + x : nullptr;
    for (int y = top; y <= bottom; ++y, out += target.stride) *out = pixel;
}

void drawHorizontal(const PixelView& target, const Rect& clip, int y, int x1, int x2, uint32_t pixel) {
    if (y < clip.Top || y >= clip.Bottom) return;
    const int first = x1 < x2 ? x1 : x2 + 1;
    const int last = x1 < x2 ? x2 - 1 : x1;
    const int left = std::max(first, clip.Left);
    const int right = std::min(last, clip.Right - 1);
    if (left > right) return;
    uint32_t* row = target.row(y);
    std::fill(row + left, row + right + 1, pixel);
}

// delta * i / steps rounded half away from zero; the product of two 33-bit
// numbers needs more than 64 bits.
int64_t roundedShare(int64_t delta, int64_t i, int64_t steps) {
    const __int128 twice = static_cast<__int128>(2 * delta) * i + (delta < 0 ? -steps : steps);
    return static_cast<int64_t>(twice / (2 * steps));
}

// Along the longer axis one pixel a step, the other coordinate the line's
// own rounded to the nearest pixel, ties away from the start. Only the steps
// whose long-axis coordinate lies inside the clip are visited, so a line of
// any length costs at most the clip's size.
void drawSloped(const PixelView& target, const Rect& clip, int x1, int y1, int x2, int y2, uint32_t pixel) {
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const int64_t steps = alongX ? std::llabs(dx) : std::llabs(dy);
    const int64_t start = alongX ? x1 : y1;
    const int64_t direction = (alongX ? dx : dy) > 0 ? 1 : -1;
    const int64_t low = alongX ? clip.Left : clip.Top;
    const int64_t high = (alongX ? clip.Right : clip.Bottom) - 1;
    // The steps i where start + direction * i lies in [low, high].
    int64_t first = direction > 0 ? low - start : start - high;
    int64_t last = direction > 0 ? high - start : start - low;
    first = std::max<int64_t>(first, 0);
    last = std::min(last, steps - 1);
    for (int64_t i = first; i <= last; ++i) {
        const int64_t x = x1 + roundedShare(dx, i, steps);
        const int64_t y = y1 + roundedShare(dy, i, steps);
        if (x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom)
            target.row(static_cast<int>(y))[x] = pixel;
    }
}

}  // namespace

void DrawLine(const PixelView& target, const Rect& clip, int x1, int y1, int x2, int y2, uint32_t pixel) {
    if (IsEmptyRect(clip)) return;
    if (x1 == x2)
        drawVertical(target, clip, x1, y1, y2, pixel);
    else if (y1 == y2)
        drawHorizontal(target, clip, y1, x1, x2, pixel);
    else
        drawSloped(target, clip, x1, y1, x2, y2, pixel);
}
