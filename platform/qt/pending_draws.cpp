#include "platform/qt/pending_draws.h"

#include <QRegion>
#include <algorithm>
#include <cstring>

#include "platform/qt/scaled_copy.h"

namespace {

// Enough for a whole frame of fills and copies between two texts; more would
// only be scanned for nothing.
constexpr size_t kMaxWaiting = 8;

}  // namespace

void PendingDraws::addFill(const QRect& visible, uint32_t pixel) {
    if (visible.isEmpty()) return;
    add(Draw{visible, visible, QImage(), std::nullopt, pixel}, true);
}

void PendingDraws::addCopy(const QRect& visible, const QRect& dest, const QImage& source, std::optional<uint32_t> key) {
    if (visible.isEmpty() || source.isNull()) return;
    // Without a key every destination pixel gets a source pixel.
    const bool opaque = !key.has_value();
    add(Draw{visible, dest, source, key, 0}, opaque);
}

void PendingDraws::add(Draw draw, bool setsEveryVisiblePixel) {
    if (setsEveryVisiblePixel) {
        // Whatever a waiting draw sets inside this area is overwritten here,
        // whatever the draws between them did: only the part of it outside
        // still shows. A copy limited to a part sets the same pixels there.
        std::vector<Draw> uncovered;
        uncovered.reserve(draws_.size());
        for (Draw& waiting : draws_) {
            if (!waiting.visible.intersects(draw.visible)) {
                uncovered.push_back(std::move(waiting));
                continue;
            }
            for (const QRect& part : QRegion(waiting.visible).subtracted(QRegion(draw.visible))) {
                uncovered.push_back(waiting);
                uncovered.back().visible = part;
            }
        }
        draws_ = std::move(uncovered);
    }
    draws_.push_back(std::move(draw));
}

bool PendingDraws::full() const { return draws_.size() >= kMaxWaiting; }

void PendingDraws::drawInto(QImage& target) {
    for (const Draw& draw : draws_) {
        if (draw.source.isNull())
            fillRect(target, draw.visible, draw.pixel);
        else
            scaledCopy(target, draw.dest, draw.source, draw.visible, draw.key);
    }
    draws_.clear();
}

// One row is filled, the others are copies of it, at the cost of a copy.
void fillRect(QImage& target, const QRect& area, uint32_t pixel) {
    const QRect visible = area & target.rect();
    if (visible.isEmpty()) return;
    const size_t rowBytes = static_cast<size_t>(visible.width()) * sizeof(uint32_t);
    auto* first = reinterpret_cast<uint32_t*>(target.scanLine(visible.top())) + visible.left();
    std::fill(first, first + visible.width(), pixel);
    const qsizetype stride = target.bytesPerLine();
    auto* row = reinterpret_cast<uchar*>(first);
    for (int y = visible.top() + 1; y <= visible.bottom(); ++y) {
        row += stride;
        std::memcpy(row, first, rowBytes);
    }
}
