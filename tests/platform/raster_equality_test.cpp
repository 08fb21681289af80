// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's frame is drawn by RasterBackBuffer from the glyph table, the
// desktop's by QtBackBuffer with Qt's text rendering. Both must set the same
// pixels for every draw the game makes, texts included.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/qt/game_font.h"
#include "platform/qt/glyph_table_maker.h"
#include "platform/qt/line_masks.h"
#include "platform/qt/qt_back_buffer.h"
#include "platform/qt/qt_graphics_device.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/text_stamps.h"
#include "platform/raster/raster_back_buffer.h"
#include "platform/raster/raster_image.h"
#include "platform/raster/text_masks.h"

namespace {

constexpr uint32_t kMagenta = 0xFF00FF;
constexpr int kFontPixels = 12;  // the game's 9 points

const std::shared_ptr<const GlyphTable>& Glyphs() {
    // The function-local static builds the table once, on first use. Every RasterBackBuffer and
    // TextMasks in this file then shares it.
    static const auto table = std::make_shared<const GlyphTable>(MakeGlyphTable({kFontPixels}));
    return table;
}

// Encodes one code point as UTF-8 through Qt. Both platforms therefore receive the same bytes for
// each character.
std::string Utf8(uint32_t c) { return QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1).toStdString(); }

// One picture in both platforms' forms.
struct Picture {
    std::unique_ptr<QtImage> desktop;
    std::unique_ptr<RasterImage> raster;
};

// Every pixel unlike its neighbours, so a wrongly sampled one shows; with
// `keyed`, every fifth pixel is the transparent colour.
Picture MakePicture(int width, int height, uint32_t seed, bool keyed) {
    QImage pixels(width, height, QImage::Format_RGB32);
    RasterImage::Pixels plain;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Neighbours differ by 7 across and by 0x1300 down. For example, with seed 0x2060C0,
            // pixel (1,0) is 0x2060C7 and pixel (0,1) is 0x2073C0.
            uint32_t rgb = (seed + 7u * uint32_t(x) + 0x1300u * uint32_t(y)) & 0x7FFFFFu;
            // The key falls where (x + 2y) is a multiple of 5: x = 0, 5, 10 on row 0 and x = 3, 8
            // on row 1. Keyed blits are therefore tested on a shifted, scattered pattern.
            if (keyed && (x + 2 * y) % 5 == 0) rgb = kMagenta;
            pixels.setPixel(x, y, 0xFF000000u | rgb);
            plain.push_back(rgb);
        }
    }
    Picture picture{std::make_unique<QtImage>(pixels), std::make_unique<RasterImage>(width, height, plain)};
    // Both forms get the same key, including the unkeyed sea. No pixel of the sea equals the key,
    // so for it the key has no effect.
    picture.desktop->setColorKey(kMagenta);
    picture.raster->setColorKey(kMagenta);
    return picture;
}

struct Pictures {
    // Each picture has a distinct seed and size, so a blit that samples the wrong picture or the
    // wrong scale shows up as a difference.
    Picture sea = MakePicture(390, 380, 0x2060C0, false);
    Picture course = MakePicture(700, 700, 0x40A040, true);
    Picture sprite = MakePicture(64, 64, 0x805020, true);
};

const Pictures& Shared() {
    // Built once and reused by every sequence, so the Qt and raster pictures of one draw come from
    // the same generation.
    static const Pictures pictures;
    return pictures;
}

// Draws on a back buffer; `pick` chooses the picture of that platform.
using Pick = std::function<const ImageSurface&(const Picture&)>;
struct Sequence {
    const char* name;
    std::function<void(BackBufferSurface&, const Pick&)> draw;
};

// gtest uses this to print the parameter by its name in failure messages.
void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

// The start every frame of the game has: grey, clipped to the game's window.
void Prepare(BackBufferSurface& buffer) {
    // The fill covers the whole buffer before the clip is set. Pixels outside the clip are
    // compared too, and must stay grey.
    buffer.colorFill({0, 0, 640, 480}, 0x808080);
    // Rects are left, top, right, bottom, so the clip is 383 by 381 pixels.
    buffer.setClipRect({0, 0, 383, 381});
    buffer.setFont({"MS Sans Serif", 9, true});
}

class RasterEqualsDesktop : public ::testing::TestWithParam<Sequence> {};

TEST_P(RasterEqualsDesktop, EveryPixel) {
    QtGraphicsDevice device;
    std::unique_ptr<BackBufferSurface> surface;
    // The test treats a false return as success and then uses `surface`.
    ASSERT_FALSE(device.createBackBuffer(640, 480, surface));
    // The cast relies on QtGraphicsDevice producing a QtBackBuffer.
    auto& desktop = static_cast<QtBackBuffer&>(*surface);
    RasterBackBuffer raster(640, 480, Glyphs());
    Prepare(desktop);
    Prepare(raster);
    // The same draw runs on each buffer; the lambda hands it that platform's form of each picture.
    GetParam().draw(desktop, [](const Picture& p) -> const ImageSurface& { return *p.desktop; });
    GetParam().draw(raster, [](const Picture& p) -> const ImageSurface& { return *p.raster; });

    const QImage& expected = desktop.pixels();
    const ConstPixelView actual = raster.pixels();
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The comparison ignores Qt's alpha byte and tests only the RGB against the raster
            // row.
            if ((expected.pixel(x, y) & 0xFFFFFF) == actual.row(y)[x]) continue;
            // `!differing++` is true only for the first difference, which is recorded for the
            // failure message.
            if (!differing++) firstX = x, firstY = y;
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
}

// Lines of every character a name can hold, 16 to a line.
void AllCharacters(BackBufferSurface& b, const Pick&) {
    const std::vector<uint32_t> characters = NameCharacters();
    for (size_t i = 0; i < characters.size(); i += 16) {
        std::string line;
        for (size_t k = i; k < std::min(characters.size(), i + 16); ++k) line += Utf8(characters[k]);
        // The colour and the x offset step with i % 3. For example, the line at i = 16 gets colour
        // 0x007FFF80 (shifted by 1) at x = 5, y = 18.
        b.setForeColor(0x00FFFF00u >> (i % 3));
        b.drawText(4 + int(i % 3), 2 + int(i / 16) * 16, line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Draws, RasterEqualsDesktop,
    ::testing::Values(Sequence{"FillsClippedAndRefused",
                               [](BackBufferSurface& b, const Pick&) {
                                   // This fill runs past the clip's right and bottom edges.
                                   b.colorFill({300, 300, 500, 500}, 0x0000FF);
                                   // The top-left corner is negative, so the fill is cut on two
                                   // sides.
                                   b.colorFill({-10, -10, 20, 30}, 0x00FF00);
                                   b.colorFill({50, 50, 40, 60}, 0xFF0000);  // refused: negative width
                                   b.setClipRect({10, 10, 5, 40});           // refused clip: clips everything
                                   b.colorFill({0, 0, 640, 480}, 0x123456);
                               }},
                      Sequence{"JumpFrameAtGround",
                               [](BackBufferSurface& b, const Pick& pick) {
                                   // These steps mirror a game frame. The sea is copied 1:1, the
                                   // course is doubled to 1400 by 1400 around (195,190) and mostly
                                   // clipped, and the sprite is shrunk from 64 to 63 pixels.
                                   b.colorFill({0, 0, 452, 329}, 0);
                                   b.blit({1, 1, 391, 381}, pick(Shared().sea), true);
                                   b.blit({195 - 700, 190 - 700, 195 + 700, 190 + 700}, pick(Shared().course), true);
                                   b.blit({163, 158, 226, 221}, pick(Shared().sprite), true);
                                   b.setForeColor(0xFF0000);
                                   b.drawText(10, 45, "Altitude - 60 Feet");
                               }},
                      Sequence{"KeyedAndOpaqueCopiesAtManyScales",
                               [](BackBufferSurface& b, const Pick& pick) {
                                   // The same pictures are stretched and shrunk to uneven sizes,
                                   // both opaque and keyed. The last sprite at (360,360) is cut by
                                   // the clip.
                                   b.blit({-20, 5, 400, 390}, pick(Shared().sea), false);
                                   b.blit({130, 77, 261, 301}, pick(Shared().course), true);
                                   b.blit({120, 100, 300, 123}, pick(Shared().sprite), false);
                                   b.blit({10, 10, 74, 74}, pick(Shared().sprite), true);
                                   b.blit({200, 300, 213, 307}, pick(Shared().sprite), true);
                                   b.blit({360, 360, 424, 424}, pick(Shared().sprite), true);
                                   b.blit({50, 50, 40, 60}, pick(Shared().sprite), true);  // refused
                               }},
                      Sequence{"LinesOfEveryDirection",
                               [](BackBufferSurface& b, const Pick&) {
                                   b.setForeColor(0x00FF00);
                                   // This set covers a line past the bottom and clip, lines drawn
                                   // bottom-up and right-to-left, and a single point.
                                   b.drawLine(5, 0, 5, 520);
                                   b.drawLine(9, 300, 9, 100);
                                   b.drawLine(0, 7, 700, 7);
                                   b.drawLine(300, 9, 100, 9);
                                   b.drawLine(20, 20, 20, 20);
                                   b.setForeColor(0x0000FF);
                                   // These cover shallow and steep diagonals, and one crossing the
                                   // whole buffer from outside both edges.
                                   b.drawLine(30, 40, 90, 61);
                                   b.drawLine(200, 300, 150, 20);
                                   b.drawLine(-50, -20, 1000, 900);
                               }},
                      Sequence{"EveryCharacter", AllCharacters},
                      Sequence{"TextsCutByTheClipAndKerned",
                               [](BackBufferSurface& b, const Pick&) {
                                   b.setForeColor(0xFFFFFF);
                                   // Drawn at (370,370), most of this text falls past the clip's
                                   // corner.
                                   b.drawText(370, 370, "PAUSED");
                                   b.drawText(-8, -5, "AVATAR Tour");
                                   // Quoted capitals that commonly kern test that the raster
                                   // layout spaces pairs as Qt does.
                                   b.drawText(60, 100, "To Way: LT Yo P. F, \"WAVY\" 'AT' VA");
                                   b.drawText(60, 130, "Zephyrmann \xc3\x89\xc3\xa9\xc3\x9f \xc3\xbf");
                                   b.drawText(60, 160, std::string("broken \xff\xc3 end"));
                               }}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

// Every pair of characters kerned as the desktop kerns it: each character
// alternating with all the others, as a mask, against the desktop's stamp.
TEST(GlyphTable, EveryPairLaysOutAsTheDesktop) {
    TextStamps desktop;
    desktop.setFont(gameFont(kFontPixels));
    TextMasks raster;
    raster.setFont(Glyphs()->nearest(kFontPixels));
    const std::vector<uint32_t> characters = NameCharacters();
    int differing = 0;
    for (uint32_t first : characters) {
        std::string line;
        // Each line alternates `first` with every character. Every character therefore meets
        // `first` on both sides.
        for (uint32_t second : characters) line += Utf8(first) + Utf8(second);
        const TextStamp& expected = desktop.stamp(line);
        const MaskView actual = raster.mask(line);
        // Size and offset must match exactly before pixels are compared; otherwise the pixel loop
        // would index different grids.
        ASSERT_EQ(actual.width, expected.mask.width()) << "U+" << std::hex << first;
        ASSERT_EQ(actual.height, expected.mask.height());
        ASSERT_EQ(actual.offsetX, expected.offset.x());
        ASSERT_EQ(actual.offsetY, expected.offset.y());
        for (int y = 0; y < actual.height; ++y)
            for (int x = 0; x < actual.width; ++x)
                differing += (actual.bits[y * actual.stride + x] >= 128) != (expected.mask.constScanLine(y)[x] >= 128);
        EXPECT_EQ(differing, 0) << "U+" << std::hex << first;
    }
}

// The desktop's lines, whether Qt renders them or, once lines keep changing,
// they are put together from the glyph table: the pixels Qt renders, for
// lines the table holds and for those it does not (a character beyond it).
TEST(LineMasks, EveryLineIsQtsBeforeAndAfterTheTableIsMade) {
    TextStamps qt;
    qt.setFont(gameFont(kFontPixels));
    LineMasks lines;
    lines.setFont(kFontPixels);
    // Sixty frames with numbers that change each frame, next to texts that repeat. Every
    // comparison must hold both while LineMasks starts on these lines and after it has seen them
    // change.
    for (int frame = 0; frame < 60; ++frame) {
        for (const std::string& text :
             {"Altitude - " + std::to_string(1460 - frame) + " Feet", "Score - " + std::to_string(frame * 7),
              std::string("Wind - NNE"), "Name \xd0\x96" + std::to_string(frame),
              std::string("\xc3\xa9t\xc3\xa9 \xff")}) {
            const TextStamp& expected = qt.stamp(text);
            const MaskView actual = lines.mask(text);
            // Each frame's mask must have Qt's exact size and offset before its pixels are
            // compared.
            ASSERT_EQ(actual.width, expected.mask.width()) << text;
            ASSERT_EQ(actual.height, expected.mask.height()) << text;
            ASSERT_EQ(actual.offsetX, expected.offset.x()) << text;
            ASSERT_EQ(actual.offsetY, expected.offset.y()) << text;
            int differing = 0;
            for (int y = 0; y < actual.height; ++y)
                for (int x = 0; x < actual.width; ++x)
                    differing +=
                        (actual.bits[y * actual.stride + x] >= 128) != (expected.mask.constScanLine(y)[x] >= 128);
            ASSERT_EQ(differing, 0) << text << " in frame " << frame;
        }
    }
}

// A broken UTF-8 text is read as the desktop reads it: the same characters.
TEST(GlyphTable, TextIsDecodedAsTheDesktopDecodesIt) {
    for (const std::string& text :
         {std::string("plain"), std::string("\xc3\xa9t\xc3\xa9"), std::string("\xff\xfe"), std::string("a\xc3"),
          std::string("\xe2\x82\xac"), std::string("\xe2\x82z"), std::string("\xc0\xaf"), std::string("\xed\xa0\x80"),
          std::string("\xf0\x9f\x98\x80!"), std::string("\xf4\x90\x80\x80")}) {
        // Qt's UTF-8 reading gives the expected code points, and DecodeUtf8 must return the same
        // list for every text, broken ones included.
        const QList<uint> expected = QString::fromStdString(text).toUcs4();
        const std::vector<uint32_t> actual = DecodeUtf8(text);
        // PrintToString escapes the raw bytes, so a failing text is readable in the message.
        EXPECT_EQ(std::vector<uint32_t>(expected.begin(), expected.end()), actual) << ::testing::PrintToString(text);
    }
}

}  // namespace
