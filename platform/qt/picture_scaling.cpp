#include "platform/qt/picture_scaling.h"

#include <algorithm>
#include <cstring>

#include "platform/raster/picture_placement.h"

namespace {

constexpr uint32_t kFullWeight = 256;

// `a` and `b` mixed by `weight` / 256 of `b`, channel by channel; red and blue
// share one multiplication, their products cannot overflow into each other.
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = kFullWeight - weight;
    const uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
    return 0xFF000000u | redBlue | green;
}

// The same mix for whole rows, byte by byte: every channel, alpha included,
// is (a * (256 - w) + b * w) >> 8, which fits 16 bits for the weights 1 to
// 255 a blend has, so the compiler can mix many bytes at once. Rows of
// different images never overlap.
void mixRows(uint32_t* __restrict out, const uint32_t* __restrict upper, const uint32_t* __restrict lower, size_t width,
             uint32_t weight) {
    auto* o = reinterpret_cast<uint8_t*>(out);
    const auto* a = reinterpret_cast<const uint8_t*>(upper);
    const auto* b = reinterpret_cast<const uint8_t*>(lower);
    const auto w = static_cast<uint16_t>(weight);
    const auto keep = static_cast<uint16_t>(kFullWeight - weight);
    for (size_t i = 0; i < width * sizeof(uint32_t); ++i)
        o[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * keep + b[i] * w) >> 8);
}

// numerator / denominator in 256ths, rounded.
int roundedRatio(int64_t numerator, int64_t denominator) {
    return static_cast<int>((numerator * kFullWeight + denominator / 2) / denominator);
}

}  // namespace

PicturePlacement placePicture(QSize picture, QSize area) {
    if (picture.isEmpty() || area.isEmpty()) return {};
    const PicturePlace place = PlacePicture(picture.width(), picture.height(), area.width(), area.height());
    return {QRect(place.x, place.y, place.width, place.height), place.wholeMultiple};
}

// Target pixel `i` covers picture coordinates [i * picture, (i + 1) * picture)
// in units of 1 / target of a picture pixel: at most two picture pixels, since
// the target is at least as large. A smaller target would need more than two;
// the window never gets that small, and there the picture pixel at the centre
// of each target pixel stands for it.
std::vector<PictureScaler::Tap> PictureScaler::taps(int pictureSize, int targetSize) {
    std::vector<Tap> result(static_cast<size_t>(std::max(targetSize, 0)));
    const int64_t p = pictureSize, t = targetSize;
    for (int64_t i = 0; i < t; ++i) {
        Tap& tap = result[static_cast<size_t>(i)];
        if (t < p) {
            tap = {static_cast<int>(((2 * i + 1) * p) / (2 * t)), 0};
            continue;
        }
        const int64_t start = i * p;
        const int64_t end = start + p;
        const int64_t first = start / t;
        const int64_t edge = (first + 1) * t;
        const uint32_t weight = end > edge ? static_cast<uint32_t>(roundedRatio(end - edge, p)) : 0;
        if (weight >= kFullWeight)
            tap = {static_cast<int>(first + 1), 0};
        else
            tap = {static_cast<int>(first), weight};
    }
    return result;
}

void PictureScaler::prepare(QSize picture, QSize target) {
    if (picture == picture_ && target == target_) return;
    picture_ = picture;
    target_ = target;
    columns_ = taps(picture.width(), target.width());
    rows_ = taps(picture.height(), target.height());
    lines_ = QImage(target.width(), picture.height(), QImage::Format_RGB32);
}

void PictureScaler::scaleRows(const QImage& picture) {
    const int lastColumn = picture.width() - 1;
    const int whole = target_.width() % picture.width() == 0 ? target_.width() / picture.width() : 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
        auto* out = reinterpret_cast<uint32_t*>(lines_.scanLine(y));
        if (whole) {  // the common case of a whole multiple, without the table
            for (int x = 0; x <= lastColumn; ++x, out += whole) std::fill_n(out, whole, in[x] | 0xFF000000u);
            continue;
        }
        for (const Tap& tap : columns_) {
            *out++ = tap.weight ? mix(in[tap.first], in[std::min(tap.first + 1, lastColumn)], tap.weight)
                                : in[tap.first] | 0xFF000000u;
        }
    }
}

void PictureScaler::scale(const QImage& picture, QImage& target) {
    if (picture.isNull() || target.isNull()) return;
    prepare(picture.size(), target.size());
    scaleRows(picture);
    const size_t width = columns_.size();
    const int lastRow = picture.height() - 1;
    for (int y = 0; y < target.height(); ++y) {
        const Tap& tap = rows_[static_cast<size_t>(y)];
        auto* out = reinterpret_cast<uint32_t*>(target.scanLine(y));
        const auto* upper = reinterpret_cast<const uint32_t*>(lines_.constScanLine(tap.first));
        if (!tap.weight) {
            std::memcpy(out, upper, width * sizeof(uint32_t));
            continue;
        }
        const auto* lower = reinterpret_cast<const uint32_t*>(lines_.constScanLine(std::min(tap.first + 1, lastRow)));
        mixRows(out, upper, lower, width, tap.weight);
    }
}
