// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/glyph_table_maker.h"

#include <algorithm>
#include <cmath>

#include "platform/qt/game_font.h"
#include "platform/qt/text_stamps.h"

namespace {

// Room enough around a single glyph that none of it is cut; lines cut their
// glyphs at TextStamps::kMargin when they are put together.
constexpr int kRoom = 32;

// A lookup of a one-character string. An empty result gives index 0, which the pair loop below
// treats as a glyph the font lacks.
quint32 glyphIndexOf(const QRawFont& font, uint32_t codepoint) {
    const QList<quint32> glyphs =
        font.glyphIndexesForString(QString::fromUcs4(reinterpret_cast<const char32_t*>(&codepoint), 1));
    return glyphs.isEmpty() ? 0 : glyphs.first();
}

// The glyph's pixels, cut to their bounds, with their corner from the pen at
// the top of the line.
Glyph maskOf(TextStamps& stamps, quint32 index) {
    // The glyph is drawn with kRoom pixels to spare on every side, so a mask coordinate minus
    // kRoom is its offset from the pen.
    const TextStamp stamp = stamps.renderGlyphs({index}, kRoom);
    const QImage& mask = stamp.mask;
    int left = mask.width(), top = mask.height(), right = -1, bottom = -1;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // Coverage of 128 or more counts as ink, and the bounds become the smallest box around
            // all of it.
            if (mask.constScanLine(y)[x] < 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    Glyph glyph;
    // A glyph with no ink, such as the space, keeps an empty mask but still gets its advance
    // below.
    if (right < 0) return glyph;
    glyph.left = left - kRoom;
    glyph.top = top - kRoom;
    glyph.width = right - left + 1;
    glyph.height = bottom - top + 1;
    // Example: ink from x 33 to 39 and y 35 to 44 gives left 1, top 3, width 7 and height 10, so
    // 70 bytes, each 0 or 255, row by row.
    glyph.mask.reserve(static_cast<size_t>(glyph.width * glyph.height));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) glyph.mask.push_back(mask.constScanLine(y)[x] >= 128 ? 255 : 0);
    return glyph;
}

GlyphFont makeFont(int pixelSize) {
    TextStamps stamps;
    stamps.setFont(gameFont(pixelSize));
    GlyphFont font;
    font.pixelSize = pixelSize;
    font.ascent = stamps.ascent();
    font.descent = stamps.descent();
    font.margin = TextStamps::kMargin;
    std::vector<quint32> indices;
    for (uint32_t codepoint : NameCharacters()) {
        const quint32 index = glyphIndexOf(stamps.rawFont(), codepoint);
        Glyph glyph = maskOf(stamps, index);
        glyph.codepoint = codepoint;
        // Index 0 as the next glyph gives the advance with nothing after it, the one each pair is
        // compared against.
        glyph.advance = static_cast<int>(stamps.kernedAdvance(index, 0));
        font.glyphs.push_back(std::move(glyph));
        indices.push_back(index);
    }
    for (size_t first = 0; first < indices.size(); ++first) {
        for (size_t second = 0; second < indices.size(); ++second) {
            // A glyph the font lacks ends the pair, as it does a line.
            if (!indices[second]) continue;
            // The key holds the first character's position in NameCharacters in the high 16 bits
            // and the second's in the low 16. For example, positions 3 and 5 give 0x30005.
            const int advance = static_cast<int>(stamps.kernedAdvance(indices[first], indices[second]));
            if (advance != font.glyphs[first].advance)
                font.kerned[static_cast<uint32_t>(first) << 16 | static_cast<uint32_t>(second)] = advance;
        }
    }
    font.index();
    return font;
}

}  // namespace

std::vector<uint32_t> NameCharacters() {
    std::vector<uint32_t> characters;
    // Printable ASCII comes first, then Latin-1 from 160, then the replacement character: 95 + 96
    // + 1 = 192 entries. Their order gives the positions used in the kerning keys.
    for (uint32_t c = 32; c <= 126; ++c) characters.push_back(c);
    for (uint32_t c = 160; c <= 255; ++c) characters.push_back(c);
    characters.push_back(kReplacementCharacter);
    return characters;
}

GlyphTable MakeGlyphTable(const std::vector<int>& pixelSizes) {
    GlyphTable table;
    // One font is made for each size, in the order given.
    for (int size : pixelSizes) table.fonts.push_back(makeFont(size));
    return table;
}
