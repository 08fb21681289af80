// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_back_buffer.h"

#include "platform/qt/qt_image.h"
#include "platform/raster/font_size.h"
#include "platform/raster/rect_ops.h"

namespace {

// RGB32 images must keep their alpha byte opaque for Qt's own painting.
constexpr uint32_t kOpaque = 0xFF000000;

// The game's colours are red + green * 256 + blue * 65536.
QColor toQColor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

PixelView viewOf(QImage& image) {
    return PixelView{reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                     image.bytesPerLine() / static_cast<qsizetype>(sizeof(uint32_t))};
}

}  // namespace

QtBackBuffer::QtBackBuffer(QImage pixels) : pixels_(std::move(pixels)), canvas_(viewOf(pixels_)) {
    setFont(FontSpec{"", 9, true});
}

bool QtBackBuffer::colorFill(const Rect& area, uint32_t pixel) { return canvas().colorFill(area, kOpaque | pixel); }

bool QtBackBuffer::blit(const Rect& dest, const ImageSurface& image, bool useColorKey) {
    if (!IsValidRect(dest)) return false;
    const auto* source = dynamic_cast<const QtImage*>(&image);
    if (!source) return false;
    const std::optional<uint32_t> key = useColorKey ? source->effectiveKey() : std::nullopt;
    return canvas().blit(dest, source->shared(), key);
}

const QImage& QtBackBuffer::pixels() const {
    canvas().finish();
    return pixels_;
}

void QtBackBuffer::setFont(const FontSpec& font) { text_.setFont(FontPixelSize(font)); }

void QtBackBuffer::drawText(int x, int y, const std::string& text) {
    if (text.empty()) return;
    canvas().drawMask(x, y, text_.mask(text), forePixel());
}

RasterCanvas& QtBackBuffer::canvas() const {
    if (!pixels_.isDetached()) canvas_.setTarget(viewOf(pixels_));
    return canvas_;
}

uint32_t QtBackBuffer::forePixel() const { return toQColor(foreColor_).rgb(); }

// Lines end one pixel short of their end point, as the classic line drawing does.
void QtBackBuffer::drawLine(int x1, int y1, int x2, int y2) { canvas().drawLine(x1, y1, x2, y2, forePixel()); }
