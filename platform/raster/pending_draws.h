// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "platform/raster/pixels.h"

// Fills and picture copies of the back buffer that have not been carried out
// yet. A draw that sets every pixel of its visible area makes whatever a
// waiting draw would set inside that area pointless: a waiting draw wholly
// inside is dropped unseen, one partly inside is kept for the rest only. At
// ground level a jump frame clears the window, copies the sea and then the
// course over all of it; only the course needs drawing. Whoever looks at the
// pixels, or draws something that cannot wait (text, lines), carries out the
// waiting draws first.
class PendingDraws {
public:
    // A fill of `visible` with `pixel`.
    void addFill(const Rect& visible, uint32_t pixel);
    // ScaledCopy of `source` into `dest`, limited to `visible`.
    void addCopy(const Rect& visible, const Rect& dest, SharedPixels source, std::optional<uint32_t> key);
    // Carries out every waiting draw, in the order they were asked for.
    void drawInto(const PixelView& target);
    // Enough waiting: the owner should carry them out before adding more.
    bool full() const;

private:
    struct Draw {
        Rect visible;  // the pixels it may set: destination, clip and target together
        Rect dest;
        SharedPixels source;  // no pixels for a fill
        std::optional<uint32_t> key;
        uint32_t pixel = 0;
    };
    void add(Draw draw, bool setsEveryVisiblePixel);

    std::vector<Draw> draws_;
};
