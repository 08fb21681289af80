// SPDX-License-Identifier: GPL-2.0-or-later
// The pixel code shared by the desktop and the browser, without any window
// system: what the comparison with the desktop's drawing cannot show.
#include <gtest/gtest.h>

#include <vector>

#include "platform/raster/glyph_table.h"
#include "platform/raster/lines.h"
#include "platform/raster/picture_placement.h"
#include "platform/raster/raster_image.h"
#include "platform/raster/rgba_frame.h"
#include "platform/web/picture_url.h"

namespace {

GlyphTable SmallTable() {
    GlyphFont font;
    font.pixelSize = 12;
    font.ascent = 11;
    font.descent = 3;
    font.margin = 4;
    font.glyphs.push_back(Glyph{'A', 8, 0, 2, 2, 3, {255, 0, 0, 255, 255, 255}});
    font.glyphs.push_back(Glyph{'V', 8, -1, 2, 1, 1, {255}});
    font.glyphs.push_back(Glyph{kReplacementCharacter, 9, 0, 0, 0, 0, {}});
    font.kerned[0 << 16 | 1] = 7;
    font.index();
    GlyphTable table;
    table.fonts.push_back(font);
    return table;
}

TEST(GlyphTableFile, ReadsBackWhatWasWritten) {
    const std::vector<uint8_t> bytes = SerializeGlyphTable(SmallTable());
    GlyphTable read;
    std::string error;
    ASSERT_TRUE(ParseGlyphTable(bytes.data(), bytes.size(), read, error)) << error;
    const GlyphFont* font = read.nearest(13);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->ascent, 11);
    EXPECT_EQ(font->glyphs[1].left, -1);
    EXPECT_EQ(font->glyphs[0].mask, (std::vector<uint8_t>{255, 0, 0, 255, 255, 255}));
    EXPECT_EQ(font->advance(font->indexOf('A'), font->indexOf('V')), 7);
    EXPECT_EQ(font->advance(font->indexOf('V'), font->indexOf('A')), 8);
    EXPECT_EQ(font->advance(font->indexOf('A'), -1), 8);
    EXPECT_EQ(font->indexOf(0x20AC), font->indexOf(kReplacementCharacter));
}

// Cut anywhere, grown, or naming a glyph it lacks: refused with a reason,
// never read past its end.
TEST(GlyphTableFile, DamagedTablesAreRefused) {
    const std::vector<uint8_t> bytes = SerializeGlyphTable(SmallTable());
    std::string error;
    GlyphTable read;
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(ParseGlyphTable(cut.data(), cut.size(), read, error)) << length;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(read.fonts.empty());
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(ParseGlyphTable(longer.data(), longer.size(), read, error));
    std::vector<uint8_t> badPair = bytes;
    badPair[badPair.size() - 6] = 9;  // the pair's first glyph: there are three
    EXPECT_FALSE(ParseGlyphTable(badPair.data(), badPair.size(), read, error));
    EXPECT_NE(error.find("pair"), std::string::npos) << error;
}

// A course is decoded when first drawn, once; a decoding of the wrong size
// leaves a black picture of the size promised.
TEST(RasterImageTest, DecodedOnFirstUseOnce) {
    int decodings = 0;
    RasterImage later(2, 1, [&] {
        ++decodings;
        return RasterImage::Pixels{0xFF00FF, 0x010203};
    });
    EXPECT_EQ(later.width(), 2);
    EXPECT_EQ(decodings, 0);
    later.setColorKey(0xFF00FF);
    EXPECT_FALSE(later.coversWhenKeyed());
    EXPECT_EQ(later.pixels().view.row(0)[1], 0x010203u);
    EXPECT_EQ(later.effectiveKey(), std::optional<uint32_t>(0xFF00FF));
    EXPECT_EQ(decodings, 1);

    RasterImage broken(3, 2, [] { return RasterImage::Pixels{1, 2}; });
    const SharedPixels pixels = broken.pixels();
    EXPECT_EQ(pixels.view.width, 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(pixels.view.row(y)[x], 0u);
    broken.setColorKey(0xFF00FF);
    EXPECT_TRUE(broken.coversWhenKeyed());  // no see-through pixel: keyed copies are opaque
}

std::vector<std::pair<int, int>> Drawn(int x1, int y1, int x2, int y2, Rect clip = {0, 0, 40, 30}) {
    std::vector<uint32_t> pixels(40 * 30, 0);
    DrawLine(PixelView{pixels.data(), 40, 30, 40}, clip, x1, y1, x2, y2, 1);
    std::vector<std::pair<int, int>> set;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (pixels[static_cast<size_t>(y * 40 + x)]) set.emplace_back(x, y);
    return set;
}

// Sloped lines: one pixel a step along the longer axis, the end point left
// out, and any coordinates only cost the clip's size.
TEST(SlopedLines, StepAlongTheLongerAxisAndStopShort) {
    using Points = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Drawn(0, 0, 4, 2), (Points{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
    EXPECT_EQ(Drawn(4, 2, 0, 0), (Points{{1, 0}, {2, 1}, {3, 1}, {4, 2}}));
    EXPECT_EQ(Drawn(1, 1, 2, 4), (Points{{1, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(Drawn(10, 10, 10, 10), Points{});
    EXPECT_EQ(Drawn(0, 0, 4, 2, {1, 0, 3, 30}), (Points{{1, 1}, {2, 1}}));
    // From far outside to far outside, through the corner of the clip.
    const Points across = Drawn(-2000000000, -1999999990, 2000000000, 2000000010);
    ASSERT_FALSE(across.empty());
    for (const auto& [x, y] : across) EXPECT_EQ(y, x + 10);
}

TEST(Placement, WholeMultiplesFitAndCentre) {
    struct Case {
        int areaWidth, areaHeight;
        PicturePlace expected;
    };
    for (const Case& c : {Case{377, 337, {0, 0, 377, 337, 1}}, Case{1000, 700, {123, 13, 754, 674, 2}},
                          Case{1920, 1080, {394, 34, 1131, 1011, 3}}, Case{300, 200, {-38, -68, 377, 337, 1}}}) {
        const PicturePlace place = PlaceWholeMultiple(377, 337, c.areaWidth, c.areaHeight);
        EXPECT_EQ(place.x, c.expected.x) << c.areaWidth;
        EXPECT_EQ(place.y, c.expected.y) << c.areaWidth;
        EXPECT_EQ(place.width, c.expected.width) << c.areaWidth;
        EXPECT_EQ(place.wholeMultiple, c.expected.wholeMultiple) << c.areaWidth;
    }
}

// The frame's part as a canvas takes it: red, green, blue, opaque; outside
// the frame black.
TEST(RgbaFrame, ChannelsInCanvasOrderAndBlackOutside) {
    const std::vector<uint32_t> frame{0x112233, 0x445566, 0x778899, 0xAABBCC};
    std::vector<uint8_t> rgba;
    ToRgba(ConstPixelView{frame.data(), 2, 2, 2}, Rect{1, 1, 3, 2}, rgba);
    EXPECT_EQ(rgba, (std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 0xFF, 0, 0, 0, 0xFF}));
}

// The game loads graphics/KEY.bmp beside itself; the page has graphics/KEY.webp.
TEST(PictureAddress, OnlyPlainBitmapNamesInAGraphicsFolder) {
    struct Case {
        const char* path;
        const char* url;
    };
    for (const Case& c :
         {Case{"/game/graphics/course_1.bmp", "graphics/course_1.webp"},
          Case{"graphics/picStatusBar.bmp", "graphics/picStatusBar.webp"}, Case{"/game/graphics/", ""},
          Case{"/game/graphics/.bmp", ""}, Case{"/game/graphics/logo.png", ""}, Case{"/game/sound/logo.bmp", ""},
          Case{"/game/graphics/../logo.bmp", ""}, Case{"/game/graphics/a?b=1.bmp", ""},
          Case{"/game/graphics/%2e%2e.bmp", ""}, Case{"/game/mygraphics/logo.bmp", ""}}) {
        EXPECT_EQ(PictureUrl(c.path), c.url) << c.path;
    }
}

}  // namespace
