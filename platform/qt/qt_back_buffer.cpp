#include "platform/qt/qt_back_buffer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/qt/game_font.h"
#include "platform/qt/qt_image.h"

namespace {

// RGB32 images must keep their alpha byte opaque for Qt's own painting.
constexpr uint32_t kOpaque = 0xFF000000;

bool isValid(const Rect& r) { return r.Right >= r.Left && r.Bottom >= r.Top; }

QRect toQRect(const Rect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// The game's colours are red + green * 256 + blue * 65536.
QColor toQColor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int pixelSizeFor(const FontSpec& font) { return std::max(1, static_cast<int>(std::lround(font.points * 96.0 / 72.0))); }

}  // namespace

QtBackBuffer::QtBackBuffer(QImage pixels) : pixels_(std::move(pixels)), clip_(pixels_.rect()) {
    setFont(FontSpec{"", 9, true});
}

void QtBackBuffer::setClipRect(const Rect& clip) { clip_ = isValid(clip) ? toQRect(clip) & pixels_.rect() : QRect(); }

bool QtBackBuffer::colorFill(const Rect& area, uint32_t pixel) {
    if (!isValid(area)) return false;
    pending_.addFill(toQRect(area) & clip_, kOpaque | pixel);
    if (pending_.full()) drawPending();
    return true;
}

bool QtBackBuffer::blit(const Rect& dest, const ImageSurface& image, bool useColorKey) {
    if (!isValid(dest)) return false;
    const auto* source = dynamic_cast<const QtImage*>(&image);
    if (!source) return false;
    const std::optional<uint32_t> key = useColorKey ? source->effectiveKey() : std::nullopt;
    const QRect target = toQRect(dest);
    pending_.addCopy(target & clip_, target, source->pixels(), key);
    if (pending_.full()) drawPending();
    return true;
}

const QImage& QtBackBuffer::pixels() const {
    drawPending();
    return pixels_;
}

void QtBackBuffer::drawPending() const { pending_.drawInto(pixels_); }

void QtBackBuffer::setFont(const FontSpec& font) {
    font_ = gameFont(pixelSizeFor(font));
    text_.setFont(font_);
}

void QtBackBuffer::drawText(int x, int y, const std::string& text) {
    if (clip_.isEmpty() || text.empty()) return;
    drawPending();
    const TextStamp& stamp = text_.stamp(text);
    const QRect area = QRect(QPoint(x, y) + stamp.offset, stamp.mask.size()) & clip_;
    if (area.isEmpty()) return;
    const uint32_t pixel = forePixel();
    const int maskLeft = x + stamp.offset.x();
    const int maskTop = y + stamp.offset.y();
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const uchar* mask = stamp.mask.constScanLine(row - maskTop) + (area.left() - maskLeft);
        auto* out = reinterpret_cast<uint32_t*>(pixels_.scanLine(row)) + area.left();
        // A choice, not a branch, so the row compiles to vector blends.
        for (int column = 0; column < area.width(); ++column) out[column] = mask[column] >= 128 ? pixel : out[column];
    }
}

uint32_t QtBackBuffer::forePixel() const { return toQColor(foreColor_).rgb(); }

// Lines end one pixel short of their end point, as the classic line drawing does.
void QtBackBuffer::drawLine(int x1, int y1, int x2, int y2) {
    drawPending();
    if (x1 == x2)
        drawVertical(x1, y1, y2);
    else if (y1 == y2)
        drawHorizontal(y1, x1, x2);
    else
        drawSloped(x1, y1, x2, y2);
}

// The colour gradients draw hundreds of these a second: clip once, then fill.
void QtBackBuffer::drawVertical(int x, int y1, int y2) {
    if (x < clip_.left() || x > clip_.right() || y1 == y2) return;
    const int first = y1 < y2 ? y1 : y2 + 1;
    const int last = y1 < y2 ? y2 - 1 : y1;
    const int top = std::max(first, clip_.top());
    const int bottom = std::min(last, clip_.bottom());
    if (top > bottom) return;
    const uint32_t pixel = forePixel();
    const qsizetype stride = pixels_.bytesPerLine() / static_cast<qsizetype>(sizeof(uint32_t));
    uint32_t* out = reinterpret_cast<uint32_t*>(pixels_.scanLine(top)) + x;
    for (int y = top; y <= bottom; ++y, out += stride) *out = pixel;
}

void QtBackBuffer::drawHorizontal(int y, int x1, int x2) {
    if (y < clip_.top() || y > clip_.bottom() || x1 == x2) return;
    const int first = x1 < x2 ? x1 : x2 + 1;
    const int last = x1 < x2 ? x2 - 1 : x1;
    const int left = std::max(first, clip_.left());
    const int right = std::min(last, clip_.right());
    if (left > right) return;
    auto* row = reinterpret_cast<uint32_t*>(pixels_.scanLine(y));
    std::fill(row + left, row + right + 1, forePixel());
}

// The game draws no sloped lines; the painter clips them for any coordinates.
void QtBackBuffer::drawSloped(int x1, int y1, int x2, int y2) {
    if (clip_.isEmpty()) return;
    QPainter painter(&pixels_);
    painter.setClipRect(clip_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(toQColor(foreColor_), 1));
    painter.drawLine(x1, y1, x2, y2);
}
