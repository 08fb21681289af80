#include "platform/qt/client_area.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/qt/game_font.h"

namespace {

constexpr int kWindowFontPixels = 11;  // the window's own font, a point smaller than the game's

// Copies rows by hand: assigning the image would share it, and the next
// frame drawn into the back buffer would then pay for a full detach.
void copyRows(QImage& target, const QImage& frame, const QRect& source) {
    const QRect valid = source & frame.rect();
    target.fill(0xFF000000u);
    const int columns = std::min(valid.width(), target.width());
    const int rows = std::min(valid.height(), target.height());
    const int dx = valid.left() - source.left();
    const int dy = valid.top() - source.top();
    for (int row = 0; row < rows && row + dy < target.height(); ++row) {
        const auto* in = reinterpret_cast<const uint32_t*>(frame.constScanLine(valid.top() + row)) + valid.left();
        auto* out = reinterpret_cast<uint32_t*>(target.scanLine(row + dy)) + dx;
        std::memcpy(out, in, sizeof(uint32_t) * static_cast<size_t>(std::min(columns, target.width() - dx)));
    }
}

}  // namespace

ClientArea::ClientArea(QWidget* parent) : QWidget(parent), shown_(kWidth, kHeight, QImage::Format_RGB32) {
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFont(gameFont(kWindowFontPixels));
    shown_.fill(0xFF000000u);
}

void ClientArea::showFrame(const QImage& frame, const QRect& source) {
    copyRows(shown_, frame, source);
    hasFrame_ = true;
    repaint();
}

void ClientArea::addText(int x, int y, const QString& text) { lines_.push_back({QPoint(x, y), text}); }

void ClientArea::clearAll() {
    lines_.clear();
    hasFrame_ = false;
    update();
}

void ClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFrame(painter);
    paintLines(painter);
}

// On a screen with more than one device pixel per logical pixel, every frame
// pixel becomes a whole block of device pixels, without smoothing.
void ClientArea::paintFrame(QPainter& painter) {
    if (!hasFrame_) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const qreal scale = std::max<qreal>(1.0, std::floor(ratio)) / ratio;
    if (scale < 1.0) painter.fillRect(rect(), Qt::black);
    painter.drawImage(QRectF(0, 0, kWidth * scale, kHeight * scale), shown_);
}

void ClientArea::paintLines(QPainter& painter) {
    if (lines_.empty()) return;
    painter.setPen(Qt::white);
    painter.setFont(font());
    const int ascent = painter.fontMetrics().ascent();
    for (const Line& line : lines_) painter.drawText(line.position + QPoint(0, ascent), line.text);
}
