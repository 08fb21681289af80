// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/raster/glyph_table.h"
#include "platform/raster/pixels.h"

// Lines of text as masks built from the glyph table: each glyph's mask at
// its pen position, pens advanced by the kerned whole-pixel advances, the
// whole cut to the line's box and margin, as the desktop renders a line.
// Lines come back frame after frame, so each is built once.
class TextMasks {
public:
    // The font to build with; null draws nothing.
    void setFont(const GlyphFont* font);
    MaskView mask(const std::string& text);

private:
    struct Built {
        std::vector<uint8_t> bits;
        int width = 0;
        int height = 0;
        int offset = 0;
    };
    Built build(const std::string& text) const;

    const GlyphFont* font_ = nullptr;
    std::unordered_map<std::string, Built> built_;
};
