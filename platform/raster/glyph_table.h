// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The game's font at the pixel sizes it draws with, made once at build time
// from the font the desktop draws with: each character's mask and advance,
// and the advance of every pair the font kerns, all in whole pixels.
struct Glyph {
    uint32_t codepoint = 0;
    int advance = 0;  // followed by nothing, or by a pair the font does not kern
    // The mask's corner from the pen at the top of the line.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> mask;  // width * height, 255 where the glyph's pixels are
};

struct GlyphFont {
    int pixelSize = 0;
    int ascent = 0;
    int descent = 0;
    // A line's pixels reach at most this far outside its box of advances and
    // line height; the desktop cuts what lies beyond.
    int margin = 0;
    std::vector<Glyph> glyphs;
    // (first index << 16 | second index) -> the first glyph's advance before the second.
    std::unordered_map<uint32_t, int> kerned;

    // Index of the glyph for a character; the replacement character's for
    // one the table lacks, or -1 when it lacks that too.
    int indexOf(uint32_t codepoint) const;
    int advance(int first, int second) const;
    void index();

private:
    std::unordered_map<uint32_t, int> byCodepoint_;
};

struct GlyphTable {
    std::vector<GlyphFont> fonts;

    // The font closest to `pixelSize`; null in an empty table.
    const GlyphFont* nearest(int pixelSize) const;
};

// The table as the build stores it; reading checks every length, so a
// damaged table is refused with its reason instead of read past its end.
std::vector<uint8_t> SerializeGlyphTable(const GlyphTable& table);
bool ParseGlyphTable(const uint8_t* data, size_t size, GlyphTable& table, std::string& error);

// Characters of a UTF-8 text; each byte of a broken sequence stands for one
// replacement character, as the desktop's text layout reads it.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

constexpr uint32_t kReplacementCharacter = 0xFFFD;
