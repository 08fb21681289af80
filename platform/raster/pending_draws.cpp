// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/pending_draws.h"

#include "platform/raster/rect_ops.h"
#include "platform/raster/scaled_copy.h"

namespace {

// Enough for a whole frame of fills and copies between two texts; more would
// only be scanned for nothing.
constexpr size_t kMaxWaiting = 8;

}  // namespace

void PendingDraws::addFill(const Rect& visible, uint32_t pixel) {
    if (IsEmptyRect(visible)) return;
    add(Draw{visible, visible, SharedPixels{}, std::nullopt, pixel}, true);
}

void PendingDraws::addCopy(const Rect& visible, const Rect& dest, SharedPixels source, std::optional<uint32_t> key) {
    if (IsEmptyRect(visible) || source.view.isNull()) return;
    // Without a key every destination pixel gets a source pixel.
    const bool opaque = !key.has_value();
    add(Draw{visible, dest, std::move(source), key, 0}, opaque);
}

void PendingDraws::add(Draw draw, bool setsEveryVisiblePixel) {
    if (setsEveryVisiblePixel) {
        // Whatever a waiting draw sets inside this area is overwritten here,
        // whatever the draws between them did: only the part of it outside
        // still shows. A copy limited to a part sets the same pixels there.
        std::vector<Draw> uncovered;
        uncovered.reserve(draws_.size());
        for (Draw& waiting : draws_) {
            if (!Intersects(waiting.visible, draw.visible)) {
                uncovered.push_back(std::move(waiting));
                continue;
            }
            for (const Rect& part : Subtracted(waiting.visible, draw.visible)) {
                uncovered.push_back(waiting);
                uncovered.back().visible = part;
            }
        }
        draws_ = std::move(uncovered);
    }
    draws_.push_back(std::move(draw));
}

bool PendingDraws::full() const { return draws_.size() >= kMaxWaiting; }

void PendingDraws::drawInto(const PixelView& target) {
    for (const Draw& draw : draws_) {
        if (draw.source.view.isNull())
            FillRect(target, draw.visible, draw.pixel);
        else
            ScaledCopy(target, draw.dest, draw.source.view, draw.visible, draw.key);
    }
    draws_.clear();
}
