// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/text_masks.h"

#include <algorithm>

namespace {

// Numbers change every frame: an old collection of lines is simply dropped.
constexpr size_t kMaxLines = 256;

}  // namespace

// The masks already built used the old font, so all of them are dropped.
void TextMasks::setFont(const GlyphFont* font) {
    font_ = font;
    built_.clear();
}

MaskView TextMasks::mask(const std::string& text) {
    // An empty mask has no area, so drawMask returns without drawing.
    if (!font_) return {};
    auto known = built_.find(text);
    if (known == built_.end()) {
        // At 256 lines the whole collection is dropped at once, not its oldest line.
        if (built_.size() >= kMaxLines) built_.clear();
        // The returned view points into the map's entry, which stays in place until the collection
        // is cleared here or by setFont.
        known = built_.emplace(text, build(text)).first;
    }
    const Built& line = known->second;
    // Rows are packed (stride = width). The corner sits one margin up and to the left of the
    // text's corner.
    return MaskView{line.bits.data(), line.width, line.height, line.width, line.offset, line.offset};
}

TextMasks::Built TextMasks::build(const std::string& text) const {
    std::vector<int> indices;
    // Characters without a glyph (indexOf below 0) are skipped and take no room.
    for (uint32_t character : DecodeUtf8(text)) {
        const int index = font_->indexOf(character);
        if (index >= 0) indices.push_back(index);
    }
    std::vector<int> pens;
    pens.reserve(indices.size());
    int pen = 0;
    for (size_t i = 0; i < indices.size(); ++i) {
        pens.push_back(pen);
        // Each advance is given the following glyph, for kerning; the last glyph is passed -1.
        pen += font_->advance(indices[i], i + 1 < indices.size() ? indices[i + 1] : -1);
    }
    const int margin = font_->margin;
    Built line;
    line.offset = -margin;
    // The width is the pens' total plus a margin on each side; the floor of 0 keeps a negative
    // total from reaching the size.
    line.width = std::max(0, pen + 2 * margin);
    // The height depends only on the font, so every line of one font is equally tall.
    line.height = font_->ascent + font_->descent + 2 * margin;
    line.bits.assign(static_cast<size_t>(line.width) * static_cast<size_t>(line.height), 0);
    for (size_t i = 0; i < indices.size(); ++i) {
        const Glyph& glyph = font_->glyphs[static_cast<size_t>(indices[i])];
        // The glyph's corner inside the line's mask.
        const int left = pens[i] + glyph.left + margin;
        const int top = glyph.top + margin;
        // The loops start and stop at the line's edges, so any part of a glyph outside the mask is
        // cut.
        for (int y = std::max(0, -top); y < glyph.height && top + y < line.height; ++y) {
            for (int x = std::max(0, -left); x < glyph.width && left + x < line.width; ++x) {
                uint8_t& out = line.bits[static_cast<size_t>(top + y) * static_cast<size_t>(line.width) +
                                         static_cast<size_t>(left + x)];
                // Taking the maximum keeps the stronger coverage where neighbouring glyphs
                // overlap, instead of the later glyph overwriting.
                out = std::max(
                    out,
                    glyph.mask[static_cast<size_t>(y) * static_cast<size_t>(glyph.width) + static_cast<size_t>(x)]);
            }
        }
    }
    return line;
}
