#include "platform/qt/scaled_copy.h"

#include <cstring>
#include <vector>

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

std::vector<int> columnTable(int x0, int x1, const QRect& dest, int sourceWidth) {
    std::vector<int> columns(static_cast<size_t>(x1 - x0));
    SampleSteps column(x0 - dest.left(), dest.width(), sourceWidth);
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

}  // namespace

void scaledCopy(QImage& target, const QRect& dest, const QImage& source, const QRect& clip,
                std::optional<uint32_t> key) {
    const QRect visible = dest & clip & target.rect();
    if (visible.isEmpty() || source.isNull()) return;
    const int x0 = visible.left();
    const int x1 = visible.right() + 1;
    const size_t count = static_cast<size_t>(x1 - x0);
    const uint32_t keyRgb = key ? (*key & kRgbMask) : 0;
    // Drawn at its own size, a picture's rows are read straight through.
    const bool unscaled = dest.size() == source.size();
    const std::vector<int> columns = unscaled ? std::vector<int>() : columnTable(x0, x1, dest, source.width());
    const int firstColumn = x0 - dest.left();
    // Row addresses from the first row and the stride: asking the image for
    // each row would check its sharing every time.
    uchar* const targetBits = target.bits();
    const uchar* const sourceBits = source.constBits();
    const qsizetype targetStride = target.bytesPerLine();
    const qsizetype sourceStride = source.bytesPerLine();
    SampleSteps row(visible.top() - dest.top(), dest.height(), source.height());
    for (int y = visible.top(); y <= visible.bottom(); ++y, row.next()) {
        const auto* in = reinterpret_cast<const uint32_t*>(sourceBits + row.index() * sourceStride);
        auto* out = reinterpret_cast<uint32_t*>(targetBits + y * targetStride) + x0;
        if (unscaled && key)
            copyRowKeyedUnscaled(out, in + firstColumn, count, keyRgb);
        else if (unscaled)
            std::memcpy(out, in + firstColumn, count * sizeof(uint32_t));
        else if (key)
            copyRowKeyed(out, in, columns, keyRgb);
        else
            copyRow(out, in, columns);
    }
}
