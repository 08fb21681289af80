#include "platform/qt/scaled_copy.h"

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kRgbMask = 0x00FFFFFF;

// Source index sampled at the centre of destination pixel `i` of `destSize`.
int sampleIndex(int i, int destSize, int sourceSize) {
    return static_cast<int>(((2LL * i + 1) * sourceSize) / (2LL * destSize));
}

std::vector<int> columnTable(int x0, int x1, const QRect& dest, int sourceWidth) {
    std::vector<int> columns(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns[static_cast<size_t>(x - x0)] = sampleIndex(x - dest.left(), dest.width(), sourceWidth);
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

}  // namespace

void scaledCopy(QImage& target, const QRect& dest, const QImage& source, const QRect& clip,
                std::optional<uint32_t> key) {
    const QRect visible = dest & clip & target.rect();
    if (visible.isEmpty() || source.isNull()) return;
    const int x0 = visible.left();
    const int x1 = visible.right() + 1;
    const std::vector<int> columns = columnTable(x0, x1, dest, source.width());
    const uint32_t keyRgb = key ? (*key & kRgbMask) : 0;
    // Drawn at its own size, a picture's rows are read straight through.
    const bool unscaled = dest.size() == source.size();
    // Row addresses from the first row and the stride: asking the image for
    // each row would check its sharing every time.
    uchar* const targetBits = target.bits();
    const uchar* const sourceBits = source.constBits();
    const qsizetype targetStride = target.bytesPerLine();
    const qsizetype sourceStride = source.bytesPerLine();
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const int sy = sampleIndex(y - dest.top(), dest.height(), source.height());
        const auto* in = reinterpret_cast<const uint32_t*>(sourceBits + sy * sourceStride);
        auto* out = reinterpret_cast<uint32_t*>(targetBits + y * targetStride) + x0;
        if (unscaled && key)
            copyRowKeyedUnscaled(out, in + columns.front(), columns.size(), keyRgb);
        else if (unscaled)
            std::memcpy(out, in + columns.front(), columns.size() * sizeof(uint32_t));
        else if (key)
            copyRowKeyed(out, in, columns, keyRgb);
        else
            copyRow(out, in, columns);
    }
}
