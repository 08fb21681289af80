// SPDX-License-Identifier: GPL-2.0-or-later
// The open canopy seen from above: a ram-air wing of nine cells flying just
// ahead of the faller, so the faller's suit and legs still show below it.
// Deep blues with a dark teal middle cell: dark against the orange target and
// the light sea, ice and sand, so the canopy never hides where it is landing.
#include "canvas.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace picgen {

namespace {

constexpr int kChuteSize = 64;
constexpr int kCells = 9;

QPainterPath canopyOutline() {
    QPainterPath wing;
    wing.moveTo(2, 9);
    wing.quadTo(32, -1, 62, 9);
    wing.lineTo(61, 21);
    wing.quadTo(32, 14, 3, 21);
    wing.closeSubpath();
    return wing;
}

void paintLines(QPainter& painter) {
    painter.setPen(QPen(QColor(40, 40, 48), 0.7));
    for (int i = 0; i <= kCells; i += 2) {
        const double x = 3 + i * (58.0 / kCells);
        const double y = 20.5 - 4.5 * (1.0 - std::abs(x - 32) / 30.0);
        painter.drawLine(QPointF(x, y), QPointF(x < 32 ? 27.5 : 36.5, 27));
    }
}

void paintCells(QPainter& painter, const QPainterPath& wing) {
    painter.save();
    painter.setClipPath(wing);
    const QColor colours[] = {QColor(22, 36, 108), QColor(34, 62, 156), QColor(0, 78, 92)};
    for (int i = 0; i < kCells; ++i) {
        const double left = 2 + i * (60.0 / kCells);
        const QColor colour = (i == kCells / 2) ? colours[2] : colours[i % 2];
        QLinearGradient shade(0, 0, 0, 22);
        shade.setColorAt(0, colour.darker(125));
        shade.setColorAt(0.35, colour);
        shade.setColorAt(1, colour.darker(112));
        painter.fillRect(QRectF(left, 0, 60.0 / kCells + 0.1, 24), shade);
    }
    painter.setPen(QPen(QColor(12, 18, 52), 0.6));
    for (int i = 1; i < kCells; ++i) {
        const double x = 2 + i * (60.0 / kCells);
        painter.drawLine(QPointF(x, 0), QPointF(x, 24));
    }
    painter.restore();
}

}  // namespace

QImage paintChute() {
    return keyOut(paintSupersampled(kChuteSize, kChuteSize, 4, [](QPainter& painter) {
        paintLines(painter);
        const QPainterPath wing = canopyOutline();
        paintCells(painter, wing);
        painter.setPen(QPen(QColor(10, 14, 40), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(wing);
    }));
}

}  // namespace picgen
