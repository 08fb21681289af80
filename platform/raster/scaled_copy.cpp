// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/scaled_copy.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/raster/rect_ops.h"

namespace {

constexpr uint32_t kRgbMask = 0x00FFFFFF;

// Source indices sampled at the centres of destination pixels i, i + 1, ...
// of `destSize`: (2i + 1) * sourceSize / (2 * destSize), rounded down, stepped
// along without a division per pixel.
class SampleSteps {
public:
    SampleSteps(int first, int destSize, int sourceSize) : denominator_(2LL * destSize) {
        const int64_t numerator = (2LL * first + 1) * sourceSize;
        index_ = numerator / denominator_;
        remainder_ = numerator % denominator_;
        whole_ = (2LL * sourceSize) / denominator_;
        part_ = (2LL * sourceSize) % denominator_;
    }
    int index() const { return static_cast<int>(index_); }
    void next() {
        index_ += whole_;
        remainder_ += part_;
        if (remainder_ >= denominator_) {
            remainder_ -= denominator_;
            ++index_;
        }
    }

private:
    int64_t denominator_;
    int64_t index_ = 0;
    int64_t remainder_ = 0;
    int64_t whole_ = 0;
    int64_t part_ = 0;
};

std::vector<int> columnTable(int x0, int x1, const Rect& dest, int sourceWidth) {
    std::vector<int> columns(static_cast<size_t>(x1 - x0));
    SampleSteps column(x0 - dest.Left, RectWidth(dest), sourceWidth);
    for (int& c : columns) {
        c = column.index();
        column.next();
    }
    return columns;
}

void copyRow(uint32_t* out, const uint32_t* in, const std::vector<int>& columns) {
    for (size_t i = 0; i < columns.size(); ++i) out[i] = in[columns[i]];
}

// Keyed copies choose rather than branch: a sprite's outline would defeat the
// branch predictor on every row, and a choice compiles to vector blends.
void copyRowKeyed(uint32_t* out, const uint32_t* in, const std::vector<int>& columns, uint32_t key) {
    for (size_t i = 0; i < columns.size(); ++i) {
        const uint32_t pixel = in[columns[i]];
        out[i] = (pixel & kRgbMask) != key ? pixel : out[i];
    }
}

// A picture drawn keyed at its own size reads its row straight through.
void copyRowKeyedUnscaled(uint32_t* out, const uint32_t* in, size_t count, uint32_t key) {
    for (size_t i = 0; i < count; ++i) {
        const uint32_t pixel = in[i];
        out[i] = (pixel & kRgbMask) != key ? pixel : out[i];
    }
}

Rect bounds(const PixelView& view) { return Rect{0, 0, view.width, view.height}; }

}  // namespace

void ScaledCopy(const PixelView& target, const Rect& dest, const ConstPixelView& source, const Rect& clip,
                std::optional<uint32_t> key) {
    const Rect visible = Intersected(Intersected(dest, clip), bounds(target));
    if (IsEmptyRect(visible) || source.isNull()) return;
    const int x0 = visible.Left;
    const int x1 = visible.Right;
    const size_t count = static_cast<size_t>(x1 - x0);
    const uint32_t keyRgb = key ? (*key & kRgbMask) : 0;
    // Drawn at its own size, a picture's rows are read straight through.
    const bool unscaled = RectWidth(dest) == source.width && RectHeight(dest) == source.height;
    const std::vector<int> columns = unscaled ? std::vector<int>() : columnTable(x0, x1, dest, source.width);
    const int firstColumn = x0 - dest.Left;
    SampleSteps row(visible.Top - dest.Top, RectHeight(dest), source.height);
    int lastRow = -1;
    for (int y = visible.Top; y < visible.Bottom; ++y, row.next()) {
        const uint32_t* in = source.row(row.index());
        uint32_t* out = target.row(y) + x0;
        // An enlarged picture samples the same row again: its opaque copy is
        // the row just made (a keyed one depends on what it is drawn over).
        if (!key && row.index() == lastRow)
            std::memcpy(out, target.row(y - 1) + x0, count * sizeof(uint32_t));
        else if (unscaled && key)
            copyRowKeyedUnscaled(out, in + firstColumn, count, keyRgb);
        else if (unscaled)
            std::memcpy(out, in + firstColumn, count * sizeof(uint32_t));
        else if (key)
            copyRowKeyed(out, in, columns, keyRgb);
        else
            copyRow(out, in, columns);
        lastRow = row.index();
    }
}

// One row is filled, the others are copies of it, at the cost of a copy.
void FillRect(const PixelView& target, const Rect& area, uint32_t pixel) {
    const Rect visible = Intersected(area, bounds(target));
    if (IsEmptyRect(visible)) return;
    const size_t rowBytes = static_cast<size_t>(RectWidth(visible)) * sizeof(uint32_t);
    uint32_t* first = target.row(visible.Top) + visible.Left;
    std::fill(first, first + RectWidth(visible), pixel);
    for (int y = visible.Top + 1; y < visible.Bottom; ++y) std::memcpy(target.row(y) + visible.Left, first, rowBytes);
}
