// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/raster_back_buffer.h"

#include "platform/raster/font_size.h"
#include "platform/raster/raster_image.h"
#include "platform/raster/rect_ops.h"

namespace {

// The game's colours are red + green * 256 + blue * 65536.
uint32_t toPixel(Color c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

}  // namespace

// The pixel vector starts black, width × height values, and the canvas draws straight into its
// data with a stride of one row's width. Copying is deleted so that this pointer always refers to
// this object's own pixels.
RasterBackBuffer::RasterBackBuffer(int width, int height, std::shared_ptr<const GlyphTable> glyphs)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0),
      canvas_(PixelView{pixels_.data(), width, height, width}),
      glyphs_(std::move(glyphs)) {
    // Without a glyph table the text layer gets a null font, and drawText then draws nothing.
    setFont(FontSpec{"", 9, true});
}

bool RasterBackBuffer::colorFill(const Rect& area, uint32_t pixel) {
    // The top byte is cleared so that stored pixels stay 0x00RRGGBB: 0xFF123456 fills 0x00123456.
    return canvas_.colorFill(area, pixel & 0x00FFFFFF);
}

bool RasterBackBuffer::blit(const Rect& dest, const ImageSurface& image, bool useColorKey) {
    // Only a RasterImage can be copied; any other surface draws nothing and gives false.
    const auto* source = dynamic_cast<const RasterImage*>(&image);
    if (!source) return false;
    if (!IsValidRect(dest)) return false;
    // effectiveKey is empty for a picture that holds no pixel of its key colour, so such a keyed
    // copy is drawn as an opaque one.
    const std::optional<uint32_t> key = useColorKey ? source->effectiveKey() : std::nullopt;
    return canvas_.blit(dest, source->pixels(), key);
}

void RasterBackBuffer::setFont(const FontSpec& font) {
    text_.setFont(glyphs_ ? glyphs_->nearest(FontPixelSize(font)) : nullptr);
}

void RasterBackBuffer::drawText(int x, int y, const std::string& text) {
    if (text.empty()) return;
    canvas_.drawMask(x, y, text_.mask(text), forePixel());
}

void RasterBackBuffer::drawLine(int x1, int y1, int x2, int y2) { canvas_.drawLine(x1, y1, x2, y2, forePixel()); }

ConstPixelView RasterBackBuffer::pixels() const {
    // The method is const, but it carries out the waiting draws through the mutable canvas before
    // the pixels are handed out.
    canvas_.finish();
    return ConstPixelView{pixels_.data(), width_, height_, width_};
}

// Red moves to the top: the game colour 0x00332211 (red 0x11, green 0x22, blue 0x33) becomes the
// pixel 0x00112233.
uint32_t RasterBackBuffer::forePixel() const { return toPixel(foreColor_); }
