// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/qt/changed_parts.h"
#include "platform/qt/client_area.h"
#include "platform/qt/picture_scaling.h"
#include "platform/qt/presentation_choice.h"

namespace {

const QSize kPicture(ClientArea::kWidth, ClientArea::kHeight);

// A frame of busy colours, none of them black, so a margin or an uncovered
// pixel shows, and every game pixel differs from its neighbours.
QImage busyFrame() {
    QImage frame(kPicture, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
            frame.setPixel(x, y, 0xFF404040u | (h & 0xBFBFBFu));
        }
    return frame;
}

// The client area at `size` on a screen of `ratio` device pixels per pixel,
// as that screen would show it.
QImage shownAt(const QImage& frame, QSize size, qreal ratio, std::optional<QRect> source = std::nullopt,
               bool wholeMultiplesOnly = false) {
    ClientArea area(nullptr);
    area.setWholeMultiplesOnly(wholeMultiplesOnly);
    area.resize(size);
    area.showFrame(frame, source.value_or(frame.rect()));
    QImage screen((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    screen.setDevicePixelRatio(ratio);
    screen.fill(0xFF00FF00u);  // green: never painted over
    area.render(&screen);
    return screen;
}

// A pixel read without QImage::pixel's checks: the large cases read millions.
QRgb at(const QImage& image, int x, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] | 0xFF000000u;
}

QRect nonBlackBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((at(image, x, y) & 0xFFFFFF) != 0) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Along one axis, the game pixels that device pixel `d` of a picture `size`
// device pixels long covers: [d * n / size, (d + 1) * n / size).
struct Span {
    int first;
    bool straddles;
};
Span spanOf(int d, int n, int size) {
    const int64_t start = int64_t{d} * n, end = start + n;
    const int64_t first = start / size;
    return {static_cast<int>(first), end > (first + 1) * size};
}

// Each channel of `value` lies within those of the four pixels it mixes.
bool channelsBetween(QRgb value, QRgb a, QRgb b, QRgb c, QRgb d) {
    for (int shift : {0, 8, 16}) {
        auto channel = [shift](QRgb p) { return static_cast<int>((p >> shift) & 0xFF); };
        const int low = std::min({channel(a), channel(b), channel(c), channel(d)});
        const int high = std::max({channel(a), channel(b), channel(c), channel(d)});
        if (channel(value) < low || channel(value) > high) return false;
    }
    return true;
}

struct Case {
    QSize client;   // logical pixels
    qreal ratio;    // device pixels per logical pixel
    QRect picture;  // device pixels
    int wholeMultiple;
    bool wholeMultiplesOnly = false;
};

const Case kCases[] = {
    {{377, 337}, 1.0, {0, 0, 377, 337}, 1},
    {{754, 674}, 1.0, {0, 0, 754, 674}, 2},
    {{377, 337}, 2.0, {0, 0, 754, 674}, 2},
    {{1131, 1011}, 1.0, {0, 0, 1131, 1011}, 3},
    {{377, 337}, 1.5, {0, 0, 566, 506}, 0},
    {{503, 449}, 1.5, {0, 0, 754, 674}, 2},        // 754.5 x 673.5 device pixels
    {{503, 450}, 1.5, {0, 0, 754, 674}, 2},        // a device pixel over 2x: the multiple, exact
    {{378, 338}, 1.0, {0, 0, 377, 337}, 1},        // a device pixel over 1x
    {{800, 337}, 1.0, {211, 0, 377, 337}, 1},      // wide: black left and right
    {{754, 800}, 1.0, {0, 63, 754, 674}, 2},       // tall: black above and below
    {{1920, 1058}, 1.0, {368, 0, 1184, 1058}, 0},  // a full-screen 1080p desktop
    {{600, 500}, 1.25, {25, 0, 699, 625}, 0},
    {{566, 505}, 1.0, {0, 0, 566, 505}, 0},  // one pixel short of the aspect: filled
    // Whole Multiples Only: the largest that fits, centred in black.
    {{900, 700}, 1.0, {73, 13, 754, 674}, 2, true},
    {{1920, 1058}, 1.0, {394, 23, 1131, 1011}, 3, true},
    {{377, 337}, 1.5, {94, 84, 377, 337}, 1, true},
    {{754, 674}, 1.0, {0, 0, 754, 674}, 2, true},
};

TEST(Presentation, PictureIsCentredAsLargeAsFitsAndWholeMultiplesAreExactBlocks) {
    const QImage frame = busyFrame();
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.client.width() << "x" << c.client.height() << " at " << c.ratio);
        const QImage screen = shownAt(frame, c.client, c.ratio, std::nullopt, c.wholeMultiplesOnly);
        const PicturePlacement placement = placePicture(kPicture, screen.size(), c.wholeMultiplesOnly);
        EXPECT_EQ(placement.rect, c.picture);
        EXPECT_EQ(placement.wholeMultiple, c.wholeMultiple);
        ASSERT_EQ(nonBlackBounds(screen), c.picture) << "black margins, nothing else outside";
        if (c.wholeMultiple == 0) continue;
        const int k = c.wholeMultiple;
        int wrong = 0;
        for (int y = 0; y < c.picture.height(); ++y)
            for (int x = 0; x < c.picture.width(); ++x)
                wrong += at(screen, c.picture.x() + x, c.picture.y() + y) != at(frame, x / k, y / k);
        EXPECT_EQ(wrong, 0);
    }
}

// Other scales: every device pixel inside one game pixel has its colour
// exactly; only a pixel on the edge of two blocks mixes them, so no block
// blurs by more than one device pixel.
TEST(Presentation, OtherScalesAreSharpWithAtMostOneBlendedPixelPerBlockEdge) {
    const QImage frame = busyFrame();
    for (const Case& c : kCases) {
        if (c.wholeMultiple) continue;
        SCOPED_TRACE(testing::Message() << c.client.width() << "x" << c.client.height() << " at " << c.ratio);
        const QImage screen = shownAt(frame, c.client, c.ratio);
        const QRect& p = c.picture;
        int inexact = 0, outside = 0, blended = 0;
        for (int y = 0; y < p.height(); ++y) {
            const Span row = spanOf(y, kPicture.height(), p.height());
            for (int x = 0; x < p.width(); ++x) {
                const Span column = spanOf(x, kPicture.width(), p.width());
                const QRgb shown = at(screen, p.x() + x, p.y() + y);
                const int x1 = std::min(column.first + 1, kPicture.width() - 1);
                const int y1 = std::min(row.first + 1, kPicture.height() - 1);
                if (!column.straddles && !row.straddles) {
                    inexact += shown != at(frame, column.first, row.first);
                } else {
                    ++blended;
                    outside += !channelsBetween(shown, at(frame, column.first, row.first), at(frame, x1, row.first),
                                                at(frame, column.first, y1), at(frame, x1, y1));
                }
            }
        }
        EXPECT_EQ(inexact, 0);
        EXPECT_EQ(outside, 0);
        // At most one column and one row of blends per edge between game pixels.
        EXPECT_LE(blended, (kPicture.width() - 1) * p.height() + (kPicture.height() - 1) * p.width());
    }
}

// The source rectangle picks the part of the frame shown from the client's
// corner on; any part of it outside the frame shows black, wherever it lies
// and however large it is.
TEST(Presentation, SourceRectangleOutsideTheFrameShowsBlack) {
    const QImage frame = busyFrame();
    const QSize wide(800, kPicture.height());
    const QSize tall(kPicture.width(), 800);
    for (const QRect source :
         {QRect(QPoint(0, 0), kPicture), QRect(QPoint(-100, -50), kPicture), QRect(QPoint(60, 30), kPicture),
          QRect(QPoint(500, 500), kPicture), QRect(QPoint(-400, 0), wide), QRect(QPoint(0, -400), tall)}) {
        const QImage shown = shownAt(frame, kPicture, 1.0, source);
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint from = QPoint(x, y) + source.topLeft();
                const QRgb expected = frame.rect().contains(from) ? at(frame, from.x(), from.y()) : 0xFF000000u;
                wrong += at(shown, x, y) != expected;
            }
        EXPECT_EQ(wrong, 0) << source.x() << ", " << source.y() << ", " << source.width() << " x " << source.height();
    }
}

// A window on the screen paints the frame straight from the back buffer and
// keeps it on the way: once the back buffer moves on to the next frame, a
// later paint (an expose, a new size) still shows the frame presented.
TEST(Presentation, AShownWindowKeepsItsFrameWhenTheBackBufferMovesOn) {
    for (const QSize size : {kPicture, kPicture * 2, QSize(566, 505), QSize(300, 200)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QImage backBuffer = busyFrame();
        const QImage expected = shownAt(backBuffer, size, 1.0);
        ClientArea area(nullptr);
        area.resize(size);
        area.show();
        for (int i = 0; i < 200 && !(area.windowHandle() && area.windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(area.windowHandle() && area.windowHandle()->isExposed());
        area.showFrame(backBuffer, backBuffer.rect());
        backBuffer.fill(0xFF123456u);
        QImage screen(size, QImage::Format_RGB32);
        area.render(&screen);
        EXPECT_EQ(screen, expected);
        EXPECT_EQ(area.frame(), busyFrame());
    }
}

// A frame changed in one place: scaling only the target pixels that show it,
// over the picture of the frame before, gives the new frame's whole picture,
// and no more than the changed blocks and the edges they blend into.
TEST(Presentation, ScalingOnlyWhatChangedGivesTheWholeNewPicture) {
    const QImage before = busyFrame();
    for (const QSize target : {kPicture, kPicture * 2, QSize(566, 505), QSize(1206, 1078), QSize(300, 200)})
        for (const QRect changed :
             {QRect(0, 0, 1, 1), QRect(376, 336, 1, 1), QRect(100, 50, 40, 1), QRect(10, 10, 1, 300)}) {
            SCOPED_TRACE(testing::Message() << target.width() << "x" << target.height() << ", " << changed.x() << ","
                                            << changed.y() << " " << changed.width() << "x" << changed.height());
            QImage after = before;
            for (int y = changed.top(); y <= changed.bottom(); ++y)
                for (int x = changed.left(); x <= changed.right(); ++x)
                    after.setPixel(x, y, ~before.pixel(x, y) | 0xFF000000u);
            PictureScaler scaler;
            QImage expected(target, QImage::Format_RGB32);
            scaler.scale(after, expected);
            QImage shown(target, QImage::Format_RGB32);
            scaler.scale(before, shown);
            const QRect part = scaler.targetOf(kPicture, target, changed);
            scaler.scale(after, pixelsOf(shown), part);
            EXPECT_EQ(shown, expected);
            const double across = double(target.width()) / kPicture.width();
            const double down = double(target.height()) / kPicture.height();
            EXPECT_LE(part.width(), std::ceil(changed.width() * across) + 2);
            EXPECT_LE(part.height(), std::ceil(changed.height() * down) + 2);
        }
}

// Bringing the shown frame up to date copies what changed and names every
// changed pixel, in parts not much larger; the same frame again names none.
// The frame may lie anywhere in a larger back buffer.
TEST(Presentation, ChangedPartsNameEveryChangedPixelAndLittleElse) {
    QImage backBuffer(500, 400, QImage::Format_RGB32);
    backBuffer.fill(0xFF102030u);
    const QPoint from(60, 30);
    QImage shown = busyFrame();
    for (int y = 0; y < kPicture.height(); ++y)
        std::memcpy(backBuffer.scanLine(from.y() + y) + from.x() * 4, shown.constScanLine(y), kPicture.width() * 4);
    const QRect places[] = {QRect(0, 0, 1, 1), QRect(376, 20, 1, 3), QRect(100, 330, 30, 7), QRect(150, 100, 2, 40)};
    for (const QRect& place : places)
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) backBuffer.setPixel(from + QPoint(x, y), 0xFFFFFFFFu);
    const QRegion changed = copyChangedParts(shown, backBuffer, from);
    EXPECT_EQ(shown, backBuffer.copy(QRect(from, kPicture)));
    for (const QRect& place : places) EXPECT_TRUE(changed.contains(place)) << place.x() << "," << place.y();
    int named = 0, exact = 0;
    for (const QRect& part : changed) named += part.width() * part.height();
    for (const QRect& place : places) exact += place.width() * place.height();
    EXPECT_LT(named, 3 * exact);
    EXPECT_TRUE(copyChangedParts(shown, backBuffer, from).isEmpty());
}

// Without a graphics card the player gets the software path and no OpenGL
// is even tried; a word SKY_PRESENT does not know is said, not obeyed.
TEST(Presentation, SoftwareWithoutAGraphicsCardOrWhenAskedFor) {
    struct Row {
        const char* asked;
        bool graphicsDevice;
        const char* said;
    };
    for (const Row& row : {Row{"software", true, "as SKY_PRESENT asks"}, Row{"", false, "no graphics card"},
                           Row{"fast", false, "SKY_PRESENT=fast is neither"}}) {
        SCOPED_TRACE(row.asked);
        const PresentationChoice choice = choosePresentation(row.asked, row.graphicsDevice);
        EXPECT_EQ(choice.presentation, Presentation::Software);
        EXPECT_NE(choice.why.find(row.said), std::string::npos) << choice.why;
    }
    EXPECT_TRUE(isSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(isSoftwareRenderer("softpipe"));
    EXPECT_FALSE(isSoftwareRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(isSoftwareRenderer("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
}

}  // namespace
