// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QImage>
#include <QRect>
#include <cstdint>
#include <utility>
#include <vector>

// Where the game's picture sits in the client area, in device pixels: as
// large as fits, its aspect kept, centred, filling the area when that is no
// more than one device pixel off the aspect; an area at most one device pixel
// larger than a whole multiple shows that multiple exactly.
// With `wholeMultiplesOnly` it is the largest whole multiple that fits (at
// least 1), centred in black.
struct PicturePlacement {
    QRect rect;
    // The picture's scale when it is a whole number, so that every game pixel
    // is an exact square block; 0 at any other scale.
    int wholeMultiple = 0;
};

PicturePlacement placePicture(QSize picture, QSize area, bool wholeMultiplesOnly = false);

// Pixels of an RGB32 image or of a part of one, such as the window's own
// buffer; `stride` counts pixels, not bytes.
struct WindowPixels {
    uint32_t* bits = nullptr;
    qsizetype stride = 0;
    QSize size;
};
WindowPixels pixelsOf(QImage& image);

// Enlarges a picture to any size of at least its own. Whole multiples give
// exact blocks; any other scale is "sharp bilinear": the same as enlarging by
// the next whole multiple without filtering and then reducing smoothly (each
// target pixel averages the area it covers), so a game pixel stays a solid
// block with at most one blended device pixel along each of its edges.
// Each picture row is widened once into one of two lines that stay in the
// cache, and the target's rows are copied or blended from those, without
// ever making a large intermediate picture. Keeps its tables and scratch
// lines between calls, since a window presents the same sizes frame after
// frame.
// A frame that changed in one place needs only the target pixels that show
// that place: `targetOf` finds them and the `part` given to `scale` keeps
// every write inside them.
class PictureScaler {
public:
    // `target` keeps its size; `picture` and `target` are RGB32.
    void scale(const QImage& picture, QImage& target);
    void scale(const QImage& picture, const WindowPixels& target);
    // Only the target pixels in `part` (target coordinates) are written.
    void scale(const QImage& picture, const WindowPixels& target, const QRect& part);
    // The target pixels, at `target` size, that read any picture pixel in `changed`.
    QRect targetOf(QSize picture, QSize target, const QRect& changed);

    // Consecutive target pixels of one picture pixel: `exact` copies of it,
    // then one blended with the next when `weight` is not 0.
    struct Run {
        int first;
        int exact;
        uint32_t weight;
    };

private:
    // One target pixel along an axis: picture pixel `first`, blended with the
    // next one by `weight` / 256 where the target pixel straddles their edge.
    struct Tap {
        int first;
        uint32_t weight;
    };
    static std::vector<Tap> taps(int pictureSize, int targetSize);
    static std::vector<Run> runsOf(const std::vector<Tap>& taps);
    void prepare(QSize picture, QSize target);
    static std::pair<int, int> reading(const std::vector<Tap>& taps, int first, int last);
    void widenLine(uint32_t* out, const QImage& picture, int y, int left, int right) const;
    static void scaleBlocks(const QImage& picture, const WindowPixels& target, const QRect& part, int multiple);
    void widenByRuns(uint32_t* out, const uint32_t* in, int lastColumn, int left, int right) const;

    QSize picture_;
    QSize target_;
    std::vector<Tap> columns_;
    std::vector<Run> runs_;
    std::vector<int> runStarts_;  // the target column where each run starts
    int longestRun_ = 0;
    std::vector<Tap> rows_;
    QImage lines_;  // two picture rows enlarged to the target's width, and a margin for whole stores
};
