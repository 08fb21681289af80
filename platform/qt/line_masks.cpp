// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/line_masks.h"

#include "platform/qt/game_font.h"
#include "platform/qt/glyph_table_maker.h"

namespace {

// The screens before a jump draw fewer different lines than this; the jump
// passes it within its first second.
constexpr int kLinesBeforeTheTable = 24;

}  // namespace

void LineMasks::setFont(int pixelSize) {
    if (pixelSize == pixelSize_) return;
    pixelSize_ = pixelSize;
    stamps_.setFont(gameFont(pixelSize));
    renderedByQt_ = 0;
    table_.reset();
    masks_.setFont(nullptr);
}

MaskView LineMasks::mask(const std::string& text) {
    if (table_ && tableHolds(text)) return masks_.mask(text);
    if (!table_ && ++renderedByQt_ > kLinesBeforeTheTable) {
        table_ = std::make_unique<GlyphTable>(MakeGlyphTable({pixelSize_}));
        masks_.setFont(table_->nearest(pixelSize_));
        if (tableHolds(text)) return masks_.mask(text);
    }
    const TextStamp& stamp = stamps_.stamp(text);
    return MaskView{stamp.mask.constBits(),    stamp.mask.width(), stamp.mask.height(),
                    stamp.mask.bytesPerLine(), stamp.offset.x(),   stamp.offset.y()};
}

// Every character, as Qt reads the text, has a glyph of its own in the
// table (the replacement character for broken UTF-8 among them).
bool LineMasks::tableHolds(const std::string& text) const {
    const GlyphFont* font = table_->nearest(pixelSize_);
    if (!font || font->pixelSize != pixelSize_) return false;
    for (uint32_t character : DecodeUtf8(text)) {
        const int index = font->indexOf(character);
        if (index < 0 || font->glyphs[static_cast<size_t>(index)].codepoint != character) return false;
    }
    return true;
}
