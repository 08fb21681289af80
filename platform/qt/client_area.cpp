// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/client_area.h"

#include <QHBoxLayout>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>

#include "platform/posix/stderr_log.h"
#include "platform/qt/changed_parts.h"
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

ClientArea::ClientArea(QWidget* parent, Presentation presentation, Log* log)
    : QWidget(parent), shown_(kWidth, kHeight, QImage::Format_RGB32) {
    setMinimumSize(kWidth, kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFont(gameFont(kWindowFontPixels));
    shown_.fill(0xFF000000u);
    if (presentation == Presentation::OpenGL) {
        view_ = new GlPictureView(*this, log ? *log : StandardErrorLog());
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }
}

// Only what changed is drawn again: the parts of the frame that differ from
// the one shown are copied, and the window repaints the pixels that show
// them. A frame like the last costs no paint at all.
void ClientArea::showFrame(const QImage& frame, const QRect& source) {
    ++frameNumber_;
    if (view_ || !frame.rect().contains(source) || source.size() != shown_.size()) {
        copyRows(shown_, frame, source);
        redraw();
        return;
    }
    const QRegion changed = copyChangedParts(shown_, frame, source.topLeft());
    if (changed.isEmpty()) return;
    repaint(windowPartsShowing(changed));
}

// The parts of this widget, in its own pixels, that show `changed` of the
// picture, as the window's buffer holds it: at the widget's place in the
// window, in device pixels. Rounded outwards, so a fractional ratio paints a
// little more, never less.
QRegion ClientArea::windowPartsShowing(const QRegion& changed) {
    const qreal ratio = devicePixelRatioF();
    const QPointF offset = QPointF(mapTo(window(), QPoint())) * ratio;
    const QTransform toDevice(ratio, 0, 0, ratio, offset.x(), offset.y());
    const QTransform fromDevice = toDevice.inverted();
    const QRect picture = placedBy(toDevice).picture;
    QRegion parts;
    for (const QRect& place : changed) {
        const QRect part = scaler_.targetOf(shown_.size(), picture.size(), place).translated(picture.topLeft());
        parts += fromDevice.mapRect(QRectF(part)).toAlignedRect() & rect();
    }
    return parts;
}

// A line shows with the next paint even when the frame under it stays the same.
void ClientArea::addText(int x, int y, const QString& text) {
    lines_.push_back({QPoint(x, y), text});
    paintAllLater();
}

void ClientArea::clearAll() {
    lines_.clear();
    shown_.fill(0xFF000000u);
    ++frameNumber_;
    paintAllLater();
}

void ClientArea::setWholeMultiplesOnly(bool on) {
    if (on == wholeMultiplesOnly_) return;
    wholeMultiplesOnly_ = on;
    paintAllLater();
}

void ClientArea::paintAllLater() {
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

// Where the area and its picture lie in the device pixels `toDevice` maps to.
ClientArea::Placed ClientArea::placedBy(const QTransform& toDevice) const {
    const QRect area = devicePixels(toDevice.mapRect(QRectF(rect())));
    return {area, placementIn(area.size()).rect.translated(area.topLeft())};
}

PicturePlacement ClientArea::placementIn(QSize deviceArea) const {
    return placePicture(QSize(kWidth, kHeight), deviceArea, wholeMultiplesOnly_);
}

// Everything is placed in device pixels, the pixels the screen really has:
// the painter's device transform says how many there are (a fractional ratio
// such as 1.5 included), whether it paints the window or a grab of it.
// Only the pixels asked for are written: the rest of the window's buffer
// still shows what it showed, and writing it again would cost as much as the
// whole frame.
void ClientArea::paintEvent(QPaintEvent* event) {
    if (view_) return;  // the view covers the whole area
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    const auto [area, picture] = placedBy(toDevice);
    // From here on the painter speaks device pixels.
    painter.setWorldTransform(toDevice.inverted(), true);
    paintMargins(painter, area, picture);
    for (const QRect& asked : event->region()) {
        const QRect part = toDevice.mapRect(QRectF(asked)).toAlignedRect() & picture;
        paintFrame(painter, picture, part.translated(-picture.topLeft()));
    }
    paintLines(painter, picture);
}

void ClientArea::paintMargins(QPainter& painter, const QRect& area, const QRect& picture) {
    const QRegion margins = QRegion(area).subtracted(QRegion(picture));
    for (const QRect& margin : margins) painter.fillRect(margin, Qt::black);
}

// `part` is in the picture's device pixels.
void ClientArea::paintFrame(QPainter& painter, const QRect& picture, const QRect& part) {
    if (part.isEmpty()) return;
    QImage* buffer = writableRgb32(painter);
    if (buffer && buffer->rect().contains(picture)) {
        scaler_.scale(shown_, partOf(pixelsOf(*buffer), picture), part);
        return;
    }
    // Another kind of buffer (a 16-bit screen): scaled here, converted by Qt;
    // at 1x the frame itself is converted.
    const QImage* scaled = &shown_;
    if (picture.size() != shown_.size()) {
        if (scaled_.size() != picture.size()) scaled_ = QImage(picture.size(), QImage::Format_RGB32);
        scaler_.scale(shown_, pixelsOf(scaled_), part);
        scaled = &scaled_;
    }
    painter.drawImage(part.translated(picture.topLeft()), *scaled, part);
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
