// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/qt/game_font.h"
#include "platform/qt/qt_back_buffer.h"
#include "platform/qt/qt_graphics_device.h"
#include "platform/qt/qt_image.h"

namespace {

// The transparent colour, written as 0xRRGGBB so it can be compared with at(); the diagonal of
// diagonalKeyedImage is painted in it.
constexpr uint32_t kMagenta = 0xFF00FF;
// Background colour every test starts from; paintedBounds treats any pixel that is not exactly
// this grey as drawn.
constexpr uint32_t kGrey = 0x808080;

// Each test gets a 640 x 480 buffer that is all grey, with drawing clipped to 383 x 381. Rect is
// {Left, Top, Right, Bottom} with Right and Bottom exclusive, so the clip covers pixels 0..382 by
// 0..380, as FillIsClipped's 83 x 81 result shows.
class BackBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::unique_ptr<BackBufferSurface> surface;
        // createBackBuffer reports a Failure that tests false on success, hence ASSERT_FALSE
        // followed by a check that a surface came back.
        ASSERT_FALSE(device.createBackBuffer(640, 480, surface));
        ASSERT_TRUE(surface);
        // Downcast so the tests can reach pixels(); it relies on QtGraphicsDevice handing out a
        // QtBackBuffer.
        buffer.reset(static_cast<QtBackBuffer*>(surface.release()));
        // The fill runs before the clip is set, so the whole 640 x 480 buffer is grey, including
        // the area outside the later clip.
        buffer->colorFill({0, 0, 640, 480}, kGrey);
        buffer->setClipRect({0, 0, 383, 381});
    }

    // Drops the alpha byte so pixels compare directly with the 0xRRGGBB constants.
    uint32_t at(int x, int y) const { return buffer->pixels().pixel(x, y) & 0xFFFFFF; }

    // Pixels of the buffer that no longer hold the background grey.
    QRect paintedBounds() const {
        // A default QRect is empty and each union grows it to the bounding box of the non-grey
        // pixels, so a buffer nobody drew on gives an empty rectangle.
        QRect bounds;
        for (int y = 0; y < buffer->height(); ++y)
            for (int x = 0; x < buffer->width(); ++x)
                if (at(x, y) != kGrey) bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    QtGraphicsDevice device;
    std::unique_ptr<QtBackBuffer> buffer;
};

// A 4 x 4 picture whose pixel (x, y) has colour 0x10 * (4y + x + 1), with the
// transparent colour on its diagonal.
QtImage diagonalKeyedImage() {
    QImage pixels(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels.setPixel(x, y, 0xFF000000u | (x == y ? kMagenta : 0x10u * (4 * y + x + 1)));
    QtImage image(pixels);
    // With the key set, keyed blits skip the diagonal and leave whatever was under it.
    image.setColorKey(kMagenta);
    return image;
}

// At its own size and at 3x, crossing the clip's right and bottom at 3x.
TEST_F(BackBufferTest, KeyedScaledCopyIsPixelExactInsideTheClip) {
    const QtImage image = diagonalKeyedImage();
    // At scale 3 the destination spans 1..12 by 2..13, so the 10 x 9 clip set below cuts off its
    // right and bottom.
    for (int scale : {1, 3}) {
        buffer->colorFill({0, 0, 640, 480}, kGrey);
        // The clip is narrowed for this test only; the fixture's 383 x 381 clip is not used here.
        buffer->setClipRect({0, 0, 10, 9});
        ASSERT_TRUE(buffer->blit({1, 2, 1 + 4 * scale, 2 + 4 * scale}, image, true));

        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                uint32_t expected = kGrey;
                const bool inDest = x >= 1 && x < 1 + 4 * scale && y >= 2 && y < 2 + 4 * scale;
                const bool inClip = x < 10 && y < 9;
                if (inDest && inClip) {
                    // Nearest-source lookup for an integer enlargement: at scale 3, pixel (7, 5)
                    // maps to source (2, 1) and expects 0x10 * 7 = 0x70.
                    const int sx = (x - 1) / scale, sy = (y - 2) / scale;
                    // Source pixels on the diagonal are keyed, so the grey stays.
                    if (sx != sy) expected = 0x10u * (4 * sy + sx + 1);
                }
                ASSERT_EQ(at(x, y), expected) << "scale " << scale << ", pixel " << x << "," << y;
            }
        }
    }
}

// Every destination pixel takes the source pixel under its centre, for
// enlargements and reductions alike, also where the clip cuts the destination.
TEST_F(BackBufferTest, ScaledCopySamplesThePixelUnderEachCentre) {
    struct Sizes {
        int sourceWidth, sourceHeight;
        Rect dest;
    };
    // Cases: a 4 x 4 source stretched to 7 x 13; one starting off-screen; a 700 source enlarged to
    // 1383 that the clip cuts on every side; a 700 source reduced to 50 x 47; a same-size copy;
    // and a 64 source reduced to 63.
    for (const Sizes& c : {Sizes{4, 4, {5, 6, 12, 19}}, Sizes{13, 7, {-40, -3, 300, 90}},
                           Sizes{700, 700, {-500, -510, 883, 871}}, Sizes{700, 700, {100, 50, 150, 97}},
                           Sizes{390, 380, {1, 1, 391, 381}}, Sizes{64, 64, {160, 158, 223, 221}}}) {
        QImage pixels(c.sourceWidth, c.sourceHeight, QImage::Format_RGB32);
        for (int y = 0; y < c.sourceHeight; ++y)
            for (int x = 0; x < c.sourceWidth; ++x) pixels.setPixel(x, y, 0xFF000000u | uint32_t(x << 12 | y));
        buffer->colorFill({0, 0, 640, 480}, kGrey);
        ASSERT_TRUE(buffer->blit(c.dest, QtImage(pixels), false));
        const int64_t width = c.dest.Right - c.dest.Left, height = c.dest.Bottom - c.dest.Top;
        // Only the part inside the fixture's 383 x 381 clip is checked; blit is expected to leave
        // the rest grey.
        const QRect visible = QRect(c.dest.Left, c.dest.Top, int(width), int(height)) & QRect(0, 0, 383, 381);
        for (int y = visible.top(); y <= visible.bottom(); ++y) {
            for (int x = visible.left(); x <= visible.right(); ++x) {
                // Source x is floor((dx + 0.5) * sourceWidth / width), computed in integers. In
                // the 4 to 7 case, x = 5 gives 1 * 4 / 14 = 0 and x = 11 gives 13 * 4 / 14 = 3.
                const int64_t sx = (2 * (x - c.dest.Left) + 1) * c.sourceWidth / (2 * width);
                const int64_t sy = (2 * (y - c.dest.Top) + 1) * c.sourceHeight / (2 * height);
                ASSERT_EQ(at(x, y), uint32_t(sx << 12 | sy))
                    << c.sourceWidth << "x" << c.sourceHeight << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(BackBufferTest, OpaqueCopyShowsTheKeyColour) {
    const QtImage image = diagonalKeyedImage();
    // An unkeyed copy draws even the key colour, so (20, 20) shows magenta and its right neighbour
    // shows 0x20.
    ASSERT_TRUE(buffer->blit({20, 20, 24, 24}, image, false));
    EXPECT_EQ(at(20, 20), kMagenta);
    EXPECT_EQ(at(21, 20), 0x20u);
}

TEST_F(BackBufferTest, CopyToTheBufferOriginDraws) {
    const QtImage image = diagonalKeyedImage();
    // A destination at the buffer's corner, where Left and Top are both zero, must still draw.
    ASSERT_TRUE(buffer->blit({0, 0, 4, 4}, image, false));
    EXPECT_EQ(at(0, 0), kMagenta);
    EXPECT_EQ(at(3, 0), 0x40u);
}

TEST_F(BackBufferTest, NegativeSizeDestinationIsRefusedAndDrawsNothing) {
    const QtImage image = diagonalKeyedImage();
    // A destination whose Right is left of Left, or whose Bottom is above Top, makes blit and
    // colorFill return false and leaves every pixel grey.
    EXPECT_FALSE(buffer->blit({50, 50, 40, 60}, image, false));
    EXPECT_FALSE(buffer->blit({50, 50, 60, 40}, image, false));
    EXPECT_FALSE(buffer->colorFill({50, 50, 40, 60}, 0));
    EXPECT_TRUE(paintedBounds().isEmpty());
}

// The course map at ground level: 1400 x 1400 centred on the faller.
TEST_F(BackBufferTest, HugeDestinationIsClippedToTheWindowSize) {
    QImage course(700, 700, QImage::Format_RGB32);
    course.fill(0xFF123456u);
    const QtImage image(course);
    // Mirrors the course at ground level: the 700 x 700 map is doubled to 1400 x 1400 around (195,
    // 190). Far off-screen edges must still clip to exactly the clip rectangle, and the last
    // visible pixel must carry the map's colour.
    ASSERT_TRUE(buffer->blit({195 - 700, 190 - 700, 195 + 700, 190 + 700}, image, true));
    EXPECT_EQ(paintedBounds(), QRect(0, 0, 383, 381));
    EXPECT_EQ(at(382, 380), 0x123456u);
}

// The drawing writes to the frame's memory directly; a copy of the frame
// kept from before must not change with it.
TEST_F(BackBufferTest, KeptFrameStaysAsItWas) {
    // A QImage taken by value before any drawing. The checks below require that drawing into the
    // buffer leaves this earlier frame grey.
    const QImage kept = buffer->pixels();
    ASSERT_TRUE(buffer->colorFill({0, 0, 10, 10}, 0x0000FF));
    buffer->setForeColor(0xFFFFFF);
    buffer->drawText(20, 20, "PAUSED");
    EXPECT_EQ(at(5, 5), 0x0000FFu);
    EXPECT_EQ(kept.pixel(5, 5) & 0xFFFFFF, kGrey);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(kept.pixel(x, y) & 0xFFFFFF, kGrey) << x << "," << y;
}

TEST_F(BackBufferTest, FillIsClipped) {
    // The fill runs to 500, 500 and is cut to 300..382 by 300..380 by the clip.
    ASSERT_TRUE(buffer->colorFill({300, 300, 500, 500}, 0));
    EXPECT_EQ(paintedBounds(), QRect(300, 300, 83, 81));
    EXPECT_EQ(at(300, 300), 0u);
}

TEST_F(BackBufferTest, VerticalLineStopsAtTheClip) {
    buffer->setForeColor(0x0000FF);
    // A line running from y 0 to 520 must stop at the clip's last row, 380.
    buffer->drawLine(5, 0, 5, 520);
    EXPECT_EQ(paintedBounds(), QRect(5, 0, 1, 381));
    EXPECT_EQ(at(5, 380), 0xFF0000u);  // red, in the buffer's 0xRRGGBB
}

// Text and line colours are red + green * 256 + blue * 65536.
TEST_F(BackBufferTest, TextIsDrawnInTheForeColourBelowAndRightOfItsCorner) {
    // The rest of the file pairs this font with gameFont(12) when it compares pixels.
    buffer->setFont({"MS Sans Serif", 9, true});
    // In the red + green * 256 + blue * 65536 order this is pure blue, so the check below counts
    // 0x0000FF pixels.
    buffer->setForeColor(0xFF0000);
    buffer->drawText(100, 200, "Score: 123");

    const QRect painted = paintedBounds();
    ASSERT_FALSE(painted.isEmpty());
    // The text's corner is its top left, so nothing may land above or left of (100, 200), and the
    // string must fit in 90 x 16 pixels.
    EXPECT_GE(painted.left(), 100);
    EXPECT_GE(painted.top(), 200);
    EXPECT_LE(painted.right(), 100 + 90);
    EXPECT_LE(painted.bottom(), 200 + 16);
    int blue = 0;
    for (int y = painted.top(); y <= painted.bottom(); ++y)
        for (int x = painted.left(); x <= painted.right(); ++x)
            if (at(x, y) == 0x0000FFu) ++blue;
    EXPECT_GT(blue, 20);
}

// Lines are drawn from masks made once: they must set exactly the pixels
// that painting the line with the game's font sets, in whatever colour.
TEST_F(BackBufferTest, TextSetsThePixelsPaintingWouldInAnyColour) {
    buffer->setFont({"MS Sans Serif", 9, true});
    // Going back to white after red checks that a colour change leaves later lines correct.
    for (Color colour : {Color{0xFFFFFF}, Color{0xFF0000}, Color{0xFFFFFF}}) {
        buffer->colorFill({0, 0, 640, 480}, kGrey);
        buffer->setForeColor(colour);
        buffer->drawText(20, 30, "Score - 1375");

        QImage painted(640, 480, QImage::Format_RGB32);
        painted.fill(0xFF000000u | kGrey);
        QPainter painter(&painted);
        const QFont font = gameFont(12);
        painter.setFont(font);
        // Converts the game's red + green * 256 + blue * 65536 colour into a QColor for the
        // reference painting.
        painter.setPen(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        // QPainter places text by its baseline, so the corner is moved down by the ascent to match
        // drawText's top-left corner.
        painter.drawText(QPoint(20, 30 + QFontMetrics(font).ascent()), QStringLiteral("Score - 1375"));
        painter.end();
        int differing = 0;
        // Only the 200 x 60 area around the string is compared.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) differing += at(x, y) != (painted.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << std::hex << colour;
    }
}

TEST_F(BackBufferTest, TextIsClipped) {
    buffer->setForeColor(0xFFFFFF);
    buffer->drawText(370, 370, "PAUSED");
    const QRect painted = paintedBounds();
    ASSERT_FALSE(painted.isEmpty());
    EXPECT_LE(painted.right(), 382);
    EXPECT_LE(painted.bottom(), 380);
}

// Fills and copies wait, so that one a later draw covers can be skipped. A
// frame looked at only when it is complete must equal the same frame looked at
// after every single draw.
struct DrawSequence {
    // Shown as the test's name and by PrintTo.
    const char* name;
    // Draws into the buffer, calling `step` after each draw.
    std::function<void(QtBackBuffer&, const std::function<void()>& step)> draw;
};

// Every pixel different from its neighbours, so that a pixel sampled from the
// wrong place shows; none of them the transparent colour.
QtImage patternedImage(int width, int height, uint32_t seed) {
    QImage pixels(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.setPixel(x, y, 0xFF000000u | ((seed + 7u * uint32_t(x) + 0x1300u * uint32_t(y)) & 0x7FFFFFu));
    return QtImage(pixels);
}

// Builds a fresh device and buffer set up like the fixture, then runs the sequence. With
// lookAfterEachDraw, pixels() is read after every step; otherwise it is read only at the end.
QImage drawnFrame(const DrawSequence& sequence, bool lookAfterEachDraw) {
    QtGraphicsDevice device;
    std::unique_ptr<BackBufferSurface> surface;
    // EXPECT instead of ASSERT, because gtest's fatal assertions need a function that returns
    // void.
    EXPECT_FALSE(device.createBackBuffer(640, 480, surface));
    auto& buffer = static_cast<QtBackBuffer&>(*surface);
    buffer.colorFill({0, 0, 640, 480}, kGrey);
    buffer.setClipRect({0, 0, 383, 381});
    buffer.setFont({"MS Sans Serif", 9, true});
    sequence.draw(buffer, [&] {
        if (lookAfterEachDraw) buffer.pixels();
    });
    // copy() gives the result its own data, since the buffer and device are destroyed on return.
    return buffer.pixels().copy();
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DrawSequence& sequence, std::ostream* out) { *out << sequence.name; }

class WaitingDrawsTest : public ::testing::TestWithParam<DrawSequence> {};

TEST_P(WaitingDrawsTest, FrameEqualsTheOneDrawnStepByStep) {
    // The same sequence is drawn twice, once read after every draw and once read only at the end;
    // the two frames must agree pixel for pixel.
    const QImage stepByStep = drawnFrame(GetParam(), true);
    const QImage atOnce = drawnFrame(GetParam(), false);
    int differing = 0;
    for (int y = 0; y < stepByStep.height(); ++y)
        for (int x = 0; x < stepByStep.width(); ++x) differing += stepByStep.pixel(x, y) != atOnce.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// Built once at static initialisation and shared by every sequence below.
const QtImage kSea = patternedImage(390, 380, 0x2060C0);
const QtImage kCourse = patternedImage(700, 700, 0x40A040);
const QtImage kKeyed = diagonalKeyedImage();

INSTANTIATE_TEST_SUITE_P(Sequences, WaitingDrawsTest,
                         ::testing::
                             Values(
                                 DrawSequence{"GroundFrame",
                                              [](QtBackBuffer& b, const std::function<void()>& step) {
                                                  // A ground-level frame: black, the sea, the doubled
                                                  // course covering the whole clip, a keyed sprite
                                                  // enlarged from 4 x 4 to 63 x 63, then text.
                                                  b.colorFill({0, 0, 452, 329}, 0);
                                                  step();
                                                  b.blit({1, 1, 391, 381}, kSea, true);
                                                  step();
                                                  b.blit({195 - 700, 190 - 700, 195 + 700, 190 + 700}, kCourse, true);
                                                  step();
                                                  b.blit({163, 158, 226, 221}, kKeyed, true);
                                                  step();
                                                  b.setForeColor(0xFF0000);
                                                  b.drawText(10, 45, "Altitude - 60 Feet");
                                              }},
                                 DrawSequence{"KeyedCopyKeepsWhatIsUnderIt",
                                              [](QtBackBuffer& b, const std::function<void()>& step) {
                                                  // Under a keyed copy the earlier fill still shows on
                                                  // the diagonal, so the fill must survive.
                                                  b.colorFill({10, 10, 60, 60}, 0x0000FF);
                                                  step();
                                                  b.blit({10, 10, 60, 60}, kKeyed, true);
                                                  step();
                                              }},
                                 DrawSequence{"PartlyCoveredDrawStays",
                                              [](QtBackBuffer& b, const std::function<void()>& step) {
                                                  b.colorFill({0, 0, 452, 329}, 0);
                                                  step();
                                                  b.blit({1, 1, 391, 381}, kSea, true);
                                                  step();
                                                  // An opaque copy covering only part of the sea; the
                                                  // sea must remain everywhere else.
                                                  b.blit({100, 100, 150, 150}, kCourse, false);
                                                  step();
                                              }},
                                 DrawSequence{"SeaAroundAScaledCourse",
                                              [](QtBackBuffer& b, const std::function<void()>& step) {
                                                  b.colorFill({0, 0, 452, 329}, 0);
                                                  step();
                                                  // The sea reaches past the left and bottom edges;
                                                  // the course is scaled to 131 x 224 over it, and
                                                  // then a 180 x 23 strip of sea is copied unkeyed
                                                  // across the course.
                                                  b.blit({-20, 5, 400, 390}, kSea, true);
                                                  step();
                                                  b.blit({130, 77, 261, 301}, kCourse, true);
                                                  step();
                                                  b.blit({120, 100, 300, 123}, kSea, false);
                                                  step();
                                              }},
                                 DrawSequence{"CoverOnlyInsideTheLaterClip",
                                              [](QtBackBuffer& b, const std::function<void()>& step) {
                                                  b.colorFill({0, 0, 200, 200}, 0x00FF00);
                                                  step();
                                                  // The second fill covers the first only inside the
                                                  // 100 x 100 clip, so the green must remain beyond
                                                  // it. The clip is restored afterwards to match the
                                                  // fixture.
                                                  b.setClipRect({0, 0, 100, 100});
                                                  b.colorFill({0, 0, 200, 200}, 0x0000FF);
                                                  step();
                                                  b.setClipRect({0, 0, 383, 381});
                                              }},
                                 DrawSequence{"TextAndLinesBetweenFills",
                                              [](QtBackBuffer& b, const std::function<void()>& step) {
                                                  b.colorFill({0, 0, 452, 329}, 0);
                                                  step();
                                                  b.setForeColor(0xFFFFFF);
                                                  // Text and a line sit between two fills with no step
                                                  // between them; the blue fill covers part of the
                                                  // text.
                                                  b.drawText(160, 160, "PAUSED");
                                                  b.drawLine(5, 0, 5, 520);
                                                  b.colorFill({150, 150, 200, 170}, 0x0000FF);
                                                  step();
                                                  b.drawText(160, 200, "PRESS SPACE");
                                              }},
                                 DrawSequence{"PictureReleasedBeforeTheFrameIsShown",
                                              [](QtBackBuffer& b, const std::function<void()>& step) {
                                                  auto picture =
                                                      std::make_unique<QtImage>(patternedImage(8, 8, 0x123456));
                                                  b.blit({20, 20, 36, 36}, *picture, false);
                                                  step();
                                                  // In the run that reads only at the end, the frame
                                                  // is first looked at after this picture has been
                                                  // destroyed.
                                                  picture.reset();
                                              }},
                                 DrawSequence{"ManyDrawsInARow",
                                              [](QtBackBuffer& b, const std::function<void()>& step) {
                                                  for (int i = 0; i < 40; ++i) {
                                                      // Forty overlapping fills in greys 0x000000 to
                                                      // 0x272727, each followed by a keyed 12 x 12 copy
                                                      // that moves two pixels right each time.
                                                      b.colorFill({i, i, i + 30, i + 30},
                                                                  0x010101u * static_cast<uint32_t>(i));
                                                      step();
                                                      b.blit({2 * i, 0, 2 * i + 12, 12}, kKeyed, true);
                                                      step();
                                                  }
                                              }}),
                         [](const ::testing::TestParamInfo<DrawSequence>& info) {
                             return std::string(info.param.name);
                         });

TEST(GraphicsDevice, LoadFailuresCarryTheSystemErrorAndTheFileName) {
    QtGraphicsDevice device;
    struct Case {
        std::string path;
        int number;
    };
    // A file with a picture's extension that holds plain text.
    const std::string notAPicture = ::testing::TempDir() + "/not_a_picture.bmp";
    FILE* file = std::fopen(notAPicture.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("plain text", file);
    std::fclose(file);
    // One pixel wider than the largest picture the game loads.
    const std::string tooWide = ::testing::TempDir() + "/too_wide.bmp";
    ASSERT_TRUE(QImage(4097, 1, QImage::Format_RGB888).save(QString::fromStdString(tooWide), "BMP"));
    // Each failure must carry its errno: a missing file gives ENOENT, a directory gives EISDIR,
    // unreadable contents give EINVAL and too wide a picture gives EFBIG. The description must
    // also name the path.
    for (const Case& c : {Case{"/nonexistent/logo.bmp", ENOENT}, Case{"/tmp", EISDIR}, Case{notAPicture, EINVAL},
                          Case{tooWide, EFBIG}}) {
        std::unique_ptr<ImageSurface> image;
        const Failure error = device.loadBitmap(c.path, image);
        EXPECT_FALSE(image) << c.path;
        EXPECT_EQ(error.number, c.number) << c.path;
        EXPECT_NE(error.description.find(c.path), std::string::npos) << error.description;
    }
}

TEST(GraphicsDevice, LoadedBitmapKeepsItsSizeAndColours) {
    const std::string path = ::testing::TempDir() + "/two_by_one.bmp";
    QImage picture(2, 1, QImage::Format_RGB888);
    // This pixel is expected to load as exactly device.transparentColor(), and (1, 2, 3) as
    // 0x010203.
    picture.setPixel(0, 0, qRgb(255, 0, 255));
    picture.setPixel(1, 0, qRgb(1, 2, 3));
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));

    QtGraphicsDevice device;
    std::unique_ptr<ImageSurface> image;
    // A falsy Failure means the load worked.
    ASSERT_FALSE(device.loadBitmap(path, image));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 1);
    const QImage& pixels = static_cast<QtImage&>(*image).pixels();
    EXPECT_EQ(pixels.pixel(0, 0) & 0xFFFFFF, device.transparentColor());
    EXPECT_EQ(pixels.pixel(1, 0) & 0xFFFFFF, 0x010203u);
}

// A course-sized picture is decoded on another thread: it must come out as the
// direct decoding gives it, its see-through colour found even in its last row.
TEST(GraphicsDevice, LargeBitmapDecodedLaterMatchesTheFile) {
    const std::string path = ::testing::TempDir() + "/large.bmp";
    QImage picture(700, 600, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 200));
    picture.setPixel(699, 599, qRgb(255, 0, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));

    QtGraphicsDevice device;
    std::unique_ptr<ImageSurface> image;
    const Failure failure = device.loadBitmap(path, image);
    ASSERT_FALSE(failure) << failure.description;
    EXPECT_EQ(image->width(), 700);
    EXPECT_EQ(image->height(), 600);
    // coversWhenKeyed must be false, because the keyed pixel in the last row is found.
    image->setColorKey(device.transparentColor());
    EXPECT_FALSE(image->coversWhenKeyed());
    QImage expected;
    ASSERT_TRUE(expected.load(QString::fromStdString(path)));
    // The loaded pixels must match Qt's own decoding of the file, converted to RGB32.
    EXPECT_TRUE(static_cast<QtImage&>(*image).pixels() == expected.convertToFormat(QImage::Format_RGB32));
}

// A large picture whose headers the picture reader does not take is refused as
// unreadable at once, as a small one is, not loaded as a black picture later.
TEST(GraphicsDevice, LargeBitmapWithAnUnreadableHeaderIsRefused) {
    const std::string path = ::testing::TempDir() + "/odd_header.bmp";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImage(700, 600, QImage::Format_RGB888).save(&buffer, "BMP"));
    // Both header sizes differ from the 40 bytes the insert below assumes the saved file has. Each
    // must fail with EINVAL and return no image.
    for (const uint8_t headerSize : {41, 56}) {
        // The info header's size, a 32-bit field at byte 14, and the pixels'
        // place, at byte 10, moved past the longer header.
        QByteArray odd = bytes;
        // Only the low byte of the little-endian size field is written; the upper bytes of the
        // 40-byte size are already zero.
        odd[14] = static_cast<char>(headerSize);
        odd[10] = static_cast<char>(14 + headerSize);
        // Zeros fill the header out to its claimed length, so the pixels start where byte 10 now
        // says they do.
        odd.insert(54, QByteArray(headerSize - 40, '\0'));
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(odd);
        file.close();
        QtGraphicsDevice device;
        std::unique_ptr<ImageSurface> image;
        const Failure failure = device.loadBitmap(path, image);
        EXPECT_EQ(failure.number, EINVAL) << int(headerSize);
        EXPECT_FALSE(image) << int(headerSize);
    }
}

}  // namespace
