// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/picture_scaling.h"

#include <algorithm>
#include <cstring>

#include "platform/raster/picture_placement.h"

namespace {

constexpr uint32_t kFullWeight = 256;
constexpr uint32_t kOpaque = 0xFF000000u;

// One picture row enlarged `K` times without filtering. The usual multiples
// are unrolled: a fill of unknown length per pixel would cost more than the
// writes themselves.
template <int K>
void widenRow(uint32_t* __restrict out, const uint32_t* __restrict in, int width) {
    for (int x = 0; x < width; ++x, out += K) {
        const uint32_t pixel = in[x] | kOpaque;
        for (int i = 0; i < K; ++i) out[i] = pixel;
    }
}

void widenRow(uint32_t* out, const uint32_t* in, int width, int multiple) {
    switch (multiple) {
        case 1: widenRow<1>(out, in, width); return;
        case 2: widenRow<2>(out, in, width); return;
        case 3: widenRow<3>(out, in, width); return;
        case 4: widenRow<4>(out, in, width); return;
        case 5: widenRow<5>(out, in, width); return;
        case 6: widenRow<6>(out, in, width); return;
        default:
            for (int x = 0; x < width; ++x, out += multiple) std::fill_n(out, multiple, in[x] | kOpaque);
    }
}

// `a` and `b` mixed by `weight` / 256 of `b`, channel by channel; red and blue
// share one multiplication, their products cannot overflow into each other.
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = kFullWeight - weight;
    const uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
    return kOpaque | redBlue | green;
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

WindowPixels pixelsOf(QImage& image) {
    if (image.isNull()) return {};
    return {reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / qsizetype(sizeof(uint32_t)),
            image.size()};
}

PicturePlacement placePicture(QSize picture, QSize area, bool wholeMultiplesOnly) {
    if (picture.isEmpty() || area.isEmpty()) return {};
    const PicturePlace place = wholeMultiplesOnly
                                   ? PlaceWholeMultiple(picture.width(), picture.height(), area.width(), area.height())
                                   : PlacePicture(picture.width(), picture.height(), area.width(), area.height());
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

std::vector<PictureScaler::Run> PictureScaler::runsOf(const std::vector<Tap>& taps) {
    std::vector<Run> runs;
    for (const Tap& tap : taps) {
        if (runs.empty() || runs.back().first != tap.first || runs.back().weight) runs.push_back({tap.first, 0, 0});
        if (tap.weight)
            runs.back().weight = tap.weight;
        else
            ++runs.back().exact;
    }
    return runs;
}

void PictureScaler::prepare(QSize picture, QSize target) {
    if (picture == picture_ && target == target_) return;
    picture_ = picture;
    target_ = target;
    columns_ = taps(picture.width(), target.width());
    rows_ = taps(picture.height(), target.height());
    runs_ = runsOf(columns_);
    longestRun_ = 0;
    runStarts_.clear();
    int start = 0;
    for (const Run& run : runs_) {
        longestRun_ = std::max(longestRun_, run.exact);
        runStarts_.push_back(start);
        start += run.exact + (run.weight != 0);
    }
    lines_ = QImage(target.width() + longestRun_ + 1, 2, QImage::Format_RGB32);
}

// Every run stores its longest length and then moves on by its own, so the
// loop has no branch that depends on the picture: the next run overwrites
// what was stored beyond it, the line's margin takes the last one's. The
// usual lengths are unrolled.
template <int Longest>
void widenRuns(uint32_t* __restrict out, const uint32_t* __restrict in, const PictureScaler::Run* run,
               const PictureScaler::Run* end, int lastColumn, int longest) {
    const int stores = Longest ? Longest : longest;
    for (; run != end; ++run) {
        const uint32_t pixel = in[run->first] | kOpaque;
        for (int i = 0; i < stores; ++i) out[i] = pixel;
        out += run->exact;
        *out = mix(pixel, in[std::min(run->first + 1, lastColumn)], run->weight);
        out += run->weight != 0;
    }
}

void PictureScaler::widenByRuns(uint32_t* out, const uint32_t* in, int lastColumn, int left, int right) const {
    const auto startsAfter = [this](int column) {
        return static_cast<size_t>(std::upper_bound(runStarts_.begin(), runStarts_.end(), column) - runStarts_.begin());
    };
    const size_t from = startsAfter(left) - 1, to = startsAfter(right);
    const Run* first = runs_.data() + from;
    const Run* end = runs_.data() + to;
    out += runStarts_[from];
    switch (longestRun_) {
        case 1: widenRuns<1>(out, in, first, end, lastColumn, 1); return;
        case 2: widenRuns<2>(out, in, first, end, lastColumn, 2); return;
        case 3: widenRuns<3>(out, in, first, end, lastColumn, 3); return;
        case 4: widenRuns<4>(out, in, first, end, lastColumn, 4); return;
        case 5: widenRuns<5>(out, in, first, end, lastColumn, 5); return;
        case 6: widenRuns<6>(out, in, first, end, lastColumn, 6); return;
        case 7: widenRuns<7>(out, in, first, end, lastColumn, 7); return;
        default: widenRuns<0>(out, in, first, end, lastColumn, longestRun_);
    }
}

// Target columns `left` to `right` of picture row `y`, where they lie in
// `out`, the whole line (a little around them may be written too).
void PictureScaler::widenLine(uint32_t* out, const QImage& picture, int y, int left, int right) const {
    const auto* in = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
    const int width = picture.width();
    if (target_.width() % width == 0) {  // the common case of a whole multiple, without the table
        const int multiple = target_.width() / width;
        const int first = left / multiple;
        widenRow(out + first * multiple, in + first, right / multiple - first + 1, multiple);
    } else {
        widenByRuns(out, in, width - 1, left, right);
    }
}

// The target pixels along one axis whose tap reads a picture pixel in
// [first, last]: its own, or the next one it blends in. Both only go forward
// along the axis (a tap that blends in the next pixel is the last to start
// in its own), so the readers are one span, found by halving.
std::pair<int, int> PictureScaler::reading(const std::vector<Tap>& taps, int first, int last) {
    const auto from = std::partition_point(taps.begin(), taps.end(),
                                           [first](const Tap& tap) { return tap.first + (tap.weight != 0) < first; });
    const auto end = std::partition_point(from, taps.end(), [last](const Tap& tap) { return tap.first <= last; });
    return {static_cast<int>(from - taps.begin()), static_cast<int>(end - taps.begin()) - 1};
}

QRect PictureScaler::targetOf(QSize picture, QSize target, const QRect& changed) {
    const QRect inside = changed & QRect(QPoint(), picture);
    if (inside.isEmpty() || target.isEmpty()) return {};
    prepare(picture, target);
    const auto [left, right] = reading(columns_, inside.left(), inside.right());
    const auto [top, bottom] = reading(rows_, inside.top(), inside.bottom());
    if (left > right || top > bottom) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void PictureScaler::scale(const QImage& picture, QImage& target) { scale(picture, pixelsOf(target)); }

void PictureScaler::scale(const QImage& picture, const WindowPixels& target) {
    scale(picture, target, QRect(QPoint(), target.size));
}

// Whole blocks of a whole multiple: each picture row is enlarged straight
// into the first target row it covers and copied down the rest of its block,
// so at 1x a row is written once.
void PictureScaler::scaleBlocks(const QImage& picture, const WindowPixels& target, const QRect& part, int multiple) {
    const int first = part.left() / multiple;
    const int count = part.width() / multiple;
    const size_t rowBytes = sizeof(uint32_t) * static_cast<size_t>(part.width());
    for (int y = part.top(); y <= part.bottom(); ++y) {
        uint32_t* out = target.bits + qsizetype{y} * target.stride + part.left();
        if (y == part.top() || y % multiple == 0)
            widenRow(out, reinterpret_cast<const uint32_t*>(picture.constScanLine(y / multiple)) + first, count,
                     multiple);
        else
            std::memcpy(out, out - target.stride, rowBytes);
    }
}

void PictureScaler::scale(const QImage& picture, const WindowPixels& target, const QRect& wanted) {
    const QRect part = wanted & QRect(QPoint(), target.size);
    if (picture.isNull() || !target.bits || part.isEmpty()) return;
    const int multiple = target.size.width() / picture.width();
    if (target.size == picture.size() * multiple && part.left() % multiple == 0 && (part.right() + 1) % multiple == 0) {
        scaleBlocks(picture, target, part, multiple);
        return;
    }
    prepare(picture.size(), target.size);
    const size_t width = static_cast<size_t>(part.width());
    const int lastRow = picture.height() - 1;
    // The picture rows the two lines hold now, by the row's parity: a blend
    // needs a row and the next, and the target's rows go down the picture.
    int held[2] = {-1, -1};
    const auto widened = [&](int row) {
        auto* line = reinterpret_cast<uint32_t*>(lines_.scanLine(row & 1));
        if (held[row & 1] != row) {
            widenLine(line, picture, row, part.left(), part.right());
            held[row & 1] = row;
        }
        return static_cast<const uint32_t*>(line) + part.left();
    };
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const Tap& tap = rows_[static_cast<size_t>(y)];
        uint32_t* out = target.bits + qsizetype{y} * target.stride + part.left();
        const uint32_t* upper = widened(tap.first);
        if (!tap.weight) {
            std::memcpy(out, upper, width * sizeof(uint32_t));
            continue;
        }
        const uint32_t* lower = widened(std::min(tap.first + 1, lastRow));
        mixRows(out, upper, lower, width, tap.weight);
    }
}
