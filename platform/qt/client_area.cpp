// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/client_area.h"

#include <QHBoxLayout>
#include <QPaintEngine>
#include <QPainter>
#include <cstring>

#include "platform/qt/game_font.h"
#include "platform/qt/gl_picture_view.h"

namespace {

constexpr int kWindowFontPixels = 11;  // the window's own font, a point smaller than the game's

// Copies rows by hand: assigning the image would share it, and the next
// frame drawn into the back buffer would then pay for a full detach. The part
// of `source` inside the frame goes where it lies in `source`, as far as the
// target reaches; the rest of the target is black.
void copyRows(QImage& target, const QImage& frame, const QRect& source) {
    const QRect placed = (source & frame.rect()).translated(-source.topLeft()) & target.rect();
    if (placed != target.rect()) target.fill(0xFF000000u);
    if (placed.isEmpty()) return;
    const QPoint from = placed.topLeft() + source.topLeft();
    const size_t rowBytes = sizeof(uint32_t) * static_cast<size_t>(placed.width());
    for (int row = 0; row < placed.height(); ++row) {
        const auto* in = reinterpret_cast<const uint32_t*>(frame.constScanLine(from.y() + row)) + from.x();
        auto* out = reinterpret_cast<uint32_t*>(target.scanLine(placed.top() + row)) + placed.left();
        std::memcpy(out, in, rowBytes);
    }
}

// The device pixels a widget owns: an edge that falls inside a pixel is
// rounded, as Qt rounds widget edges (at a ratio of 1.5 the pixel row split
// by the menu bar's lower edge is the menu bar's).
QRect devicePixels(const QRectF& area) {
    return QRect(QPoint(qRound(area.left()), qRound(area.top())),
                 QPoint(qRound(area.right()) - 1, qRound(area.bottom()) - 1));
}

// The image the painter really writes to (the window's buffer, or the image
// a grab renders into) when its pixels are laid out as the frame's, so the
// scaled picture can be written there directly instead of being converted
// and copied a second time. An image shared with another owner is not ours
// to write through.
QImage* writableRgb32(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    auto* image = engine ? dynamic_cast<QImage*>(engine->paintDevice()) : nullptr;
    if (!image || !image->isDetached()) return nullptr;
    const QImage::Format format = image->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
}

WindowPixels partOf(const WindowPixels& whole, const QRect& part) {
    return {whole.bits + part.top() * whole.stride + part.left(), whole.stride, part.size()};
}

}  // namespace

ClientArea::ClientArea(QWidget* parent, Presentation presentation)
    : QWidget(parent), shown_(kWidth, kHeight, QImage::Format_RGB32) {
    setMinimumSize(kWidth, kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFont(gameFont(kWindowFontPixels));
    shown_.fill(0xFF000000u);
    if (presentation == Presentation::OpenGL) {
        view_ = new GlPictureView(*this);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }
}

// The software path reads the frame once: painting scales it from the back
// buffer into the window's buffer and keeps each row in `shown_` on the way,
// for the paints that come later (an expose, a new size). A frame the window
// did not paint (hidden) is kept here instead.
void ClientArea::showFrame(const QImage& frame, const QRect& source) {
    ++frameNumber_;
    if (view_ || !frame.rect().contains(source) || source.size() != shown_.size()) {
        copyRows(shown_, frame, source);
        redraw();
        return;
    }
    incoming_ = QImage(frame.constScanLine(source.top()) + source.left() * qsizetype(sizeof(uint32_t)), source.width(),
                       source.height(), frame.bytesPerLine(), QImage::Format_RGB32);
    redraw();
    keepIncoming();
}

// The frame presented but not painted from (a hidden window, a buffer of
// another kind) is kept as it is.
void ClientArea::keepIncoming() {
    if (incoming_.isNull()) return;
    copyRows(shown_, incoming_, incoming_.rect());
    incoming_ = QImage();
}

void ClientArea::addText(int x, int y, const QString& text) { lines_.push_back({QPoint(x, y), text}); }

void ClientArea::clearAll() {
    lines_.clear();
    shown_.fill(0xFF000000u);
    ++frameNumber_;
    if (view_)
        view_->update();
    else
        update();
}

void ClientArea::setWholeMultiplesOnly(bool on) {
    if (on == wholeMultiplesOnly_) return;
    wholeMultiplesOnly_ = on;
    if (view_)
        view_->update();
    else
        update();
}

// Presenting is synchronous: the frame is on the screen when this returns.
void ClientArea::redraw() {
    if (view_)
        view_->repaint();
    else
        repaint();
}

PicturePlacement ClientArea::placementIn(QSize deviceArea) const {
    return placePicture(QSize(kWidth, kHeight), deviceArea, wholeMultiplesOnly_);
}

// Everything is placed in device pixels, the pixels the screen really has:
// the painter's device transform says how many there are (a fractional ratio
// such as 1.5 included), whether it paints the window or a grab of it.
void ClientArea::paintEvent(QPaintEvent*) {
    if (view_) return;  // the view covers the whole area
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    const QRect area = devicePixels(toDevice.mapRect(QRectF(rect())));
    const QRect picture = placementIn(area.size()).rect.translated(area.topLeft());
    // From here on the painter speaks device pixels.
    painter.setWorldTransform(toDevice.inverted(), true);
    paintMargins(painter, area, picture);
    paintFrame(painter, picture);
    paintLines(painter, picture);
}

void ClientArea::paintMargins(QPainter& painter, const QRect& area, const QRect& picture) {
    const QRegion margins = QRegion(area).subtracted(QRegion(picture));
    for (const QRect& margin : margins) painter.fillRect(margin, Qt::black);
}

void ClientArea::paintFrame(QPainter& painter, const QRect& picture) {
    QImage* buffer = writableRgb32(painter);
    if (buffer && buffer->rect().contains(picture)) {
        if (incoming_.isNull()) {
            scaler_.scale(shown_, partOf(pixelsOf(*buffer), picture));
            return;
        }
        scaler_.scale(incoming_, partOf(pixelsOf(*buffer), picture), &shown_);
        incoming_ = QImage();
        return;
    }
    keepIncoming();
    // Another kind of buffer (a 16-bit screen): scaled here, converted by Qt.
    if (scaled_.size() != picture.size()) scaled_ = QImage(picture.size(), QImage::Format_RGB32);
    scaler_.scale(shown_, scaled_);
    painter.drawImage(picture.topLeft(), scaled_);
}

// The start-up lines scale with the picture, so they stay where they belong
// on it; being text, they stay sharp at any size. The painter speaks device
// pixels.
void ClientArea::paintLines(QPainter& painter, const QRect& picture) const {
    if (lines_.empty()) return;
    painter.save();
    painter.translate(picture.topLeft());
    painter.scale(qreal(picture.width()) / kWidth, qreal(picture.height()) / kHeight);
    painter.setPen(Qt::white);
    painter.setFont(font());
    const int ascent = painter.fontMetrics().ascent();
    for (const Line& line : lines_) painter.drawText(line.position + QPoint(0, ascent), line.text);
    painter.restore();
}
