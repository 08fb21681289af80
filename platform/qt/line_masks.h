// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <memory>
#include <string>

#include "platform/qt/text_stamps.h"
#include "platform/raster/glyph_table.h"
#include "platform/raster/pixels.h"
#include "platform/raster/text_masks.h"

// The game's lines of text as masks. A line is rendered by Qt on first use
// and kept; but the jump's altitude and score change every frame, and
// rendering two new lines a frame cost more than the rest of the drawing.
// So once lines keep coming, the font's glyph table is made (about 13 ms,
// once), and a line of characters it holds is put together from its glyph
// masks, pixel for pixel as Qt renders it (the browser draws the same way);
// other characters are still rendered by Qt.
class LineMasks {
public:
    void setFont(int pixelSize);
    MaskView mask(const std::string& text);

private:
    bool tableHolds(const std::string& text) const;

    int pixelSize_ = 0;
    int renderedByQt_ = 0;
    TextStamps stamps_;
    std::unique_ptr<GlyphTable> table_;
    TextMasks masks_;
};
