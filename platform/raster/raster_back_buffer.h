// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <memory>
#include <vector>

#include "platform/raster/glyph_table.h"
#include "platform/raster/raster_canvas.h"
#include "platform/raster/text_masks.h"
#include "platform/surface.h"

// The off-screen frame on a plain pixel array (0x00RRGGBB, rows packed),
// its texts drawn from the game's glyph table: the browser's back buffer.
// It draws the pixels the desktop's does, by the same code.
class RasterBackBuffer : public BackBufferSurface {
public:
    RasterBackBuffer(int width, int height, std::shared_ptr<const GlyphTable> glyphs);
    RasterBackBuffer(const RasterBackBuffer&) = delete;
    RasterBackBuffer& operator=(const RasterBackBuffer&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setClipRect(const Rect& clip) override { canvas_.setClipRect(clip); }
    bool colorFill(const Rect& area, uint32_t pixel) override;
    bool blit(const Rect& dest, const ImageSurface& image, bool useColorKey) override;
    void setForeColor(Color color) override { foreColor_ = color; }
    Color foreColor() const override { return foreColor_; }
    void setFont(const FontSpec& font) override;
    void drawText(int x, int y, const std::string& text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;

    // The frame with every draw asked for so far carried out.
    ConstPixelView pixels() const;

private:
    uint32_t forePixel() const;

    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    // Mutable: carrying out waiting draws changes no pixel anyone has seen.
    mutable RasterCanvas canvas_;
    Color foreColor_ = 0;
    std::shared_ptr<const GlyphTable> glyphs_;
    TextMasks text_;
};
