// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/changed_parts.h"

#include <cstdint>
#include <cstring>

namespace {

// Rows are gathered in bands: a band's rectangle covers a little more than
// its rows' own spans, and fewer rectangles keep the repaint cheap.
constexpr int kBandRows = 8;

// Each rectangle is one more request to the display, so a band joins the
// rectangle above it when the rectangle around both is at most a quarter
// larger than the two.
void addBand(QRect& open, QRegion& changed, const QRect& band) {
    const QRect joined = open | band;
    const auto area = [](const QRect& r) { return int64_t{r.width()} * r.height(); };
    if (!open.isEmpty() && 4 * area(joined) > 5 * (area(open) + area(band))) {
        changed += open;
        open = band;
        return;
    }
    open = joined;
}

// The columns of a row that differ, first and last; empty when none.
struct Span {
    int left = 0;
    int right = -1;
    bool empty() const { return right < left; }
};

Span differing(const uint32_t* a, const uint32_t* b, int width) {
    if (std::memcmp(a, b, sizeof(uint32_t) * static_cast<size_t>(width)) == 0) return {};
    Span span{0, width - 1};
    while (a[span.left] == b[span.left]) ++span.left;
    while (a[span.right] == b[span.right]) --span.right;
    return span;
}

}  // namespace

QRegion copyChangedParts(QImage& shown, const QImage& frame, QPoint from) {
    QRegion changed;
    QRect open, band;
    for (int y = 0; y < shown.height(); ++y) {
        if (y % kBandRows == 0 && !band.isEmpty()) {
            addBand(open, changed, band);
            band = QRect();
        }
        const auto* in = reinterpret_cast<const uint32_t*>(frame.constScanLine(from.y() + y)) + from.x();
        auto* kept = reinterpret_cast<uint32_t*>(shown.scanLine(y));
        const Span span = differing(kept, in, shown.width());
        if (span.empty()) continue;
        std::memcpy(kept + span.left, in + span.left,
                    sizeof(uint32_t) * static_cast<size_t>(span.right - span.left + 1));
        band |= QRect(span.left, y, span.right - span.left + 1, 1);
    }
    if (!band.isEmpty()) addBand(open, changed, band);
    if (!open.isEmpty()) changed += open;
    return changed;
}
