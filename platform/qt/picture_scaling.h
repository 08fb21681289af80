#pragma once
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

// Where the game's picture sits in the client area, in device pixels: as
// large as fits, its aspect kept, centred, filling the area when that is no
// more than one device pixel off the aspect; an area at most one device pixel
// larger than a whole multiple shows that multiple exactly.
struct PicturePlacement {
    QRect rect;
    // The picture's scale when it is a whole number, so that every game pixel
    // is an exact square block; 0 at any other scale.
    int wholeMultiple = 0;
};

PicturePlacement placePicture(QSize picture, QSize area);

// Enlarges a picture to any size of at least its own. Whole multiples give
// exact blocks; any other scale is "sharp bilinear": the same as enlarging by
// the next whole multiple without filtering and then reducing smoothly (each
// target pixel averages the area it covers), so a game pixel stays a solid
// block with at most one blended device pixel along each of its edges.
// Computed in two passes over one line per picture row, without ever making
// the large intermediate picture. Keeps its tables and scratch lines between
// calls, since a window presents the same sizes frame after frame.
class PictureScaler {
public:
    // `target` keeps its size; `picture` and `target` are RGB32.
    void scale(const QImage& picture, QImage& target);

private:
    // One target pixel along an axis: picture pixel `first`, blended with the
    // next one by `weight` / 256 where the target pixel straddles their edge.
    struct Tap {
        int first;
        uint32_t weight;
    };
    static std::vector<Tap> taps(int pictureSize, int targetSize);
    void prepare(QSize picture, QSize target);
    void scaleRows(const QImage& picture);

    QSize picture_;
    QSize target_;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    QImage lines_;  // each picture row enlarged to the target's width
};
