// SPDX-License-Identifier: GPL-2.0-or-later
#include "target.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace picgen {

namespace {

const QColor kMarkWhite(250, 250, 246);
const QColor kMarkRed(196, 28, 40);
const QColor kMarkEdge(28, 28, 34);
constexpr int kFrame = 6;          // the light frame around the pad, in pixels
constexpr double kMarkReach = 96;  // the cross ends this far from the centre

void paintPad(QPainter& painter, const QRect& inside) {
    painter.fillRect(inside.adjusted(-kFrame, -kFrame, kFrame, kFrame), QColor(245, 245, 240));
    painter.fillRect(inside.adjusted(-2, -2, 2, 2), QColor(24, 24, 28));
    painter.fillRect(inside, QColor::fromRgb(kTargetColour));

    // A bull's-eye in the middle, well clear of the judged edge.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre = QRectF(inside).center();
    const double ring = std::min(inside.width(), inside.height()) * 0.28;
    painter.setPen(QPen(QColor(250, 250, 250), 4.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, ring, ring);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 250));
    painter.drawEllipse(centre, 5.0, 5.0);
}

// A white ring, edged dark so it shows on ice and salt as well as on the sea.
void paintRing(QPainter& painter, QPointF centre, double radius) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kMarkEdge, 9.0));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(kMarkWhite, 6.0));
    painter.drawEllipse(centre, radius, radius);
}

// One arm of the cross, pointing at the target from outside the ring: red and
// white stripes across it, so it reads as a mark and not as a path or a wall.
void paintArm(QPainter& painter, QPointF centre, double angle, double from, double to) {
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    QPainterPath arm;  // along +x, its point towards the target
    arm.moveTo(from, 0);
    arm.lineTo(from + 10, -7);
    arm.lineTo(to, -7);
    arm.lineTo(to, 7);
    arm.lineTo(from + 10, 7);
    arm.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMarkWhite);
    painter.drawPath(arm);
    painter.save();
    painter.setClipPath(arm);
    painter.setBrush(kMarkRed);
    for (double x = from + 4; x < to; x += 12) painter.drawRect(QRectF(x, -8, 6, 16));
    painter.restore();
    painter.setPen(QPen(kMarkEdge, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arm);
    painter.restore();
}

}  // namespace

QRect insidePixels(const TargetZone& zone) {
    const int centre = kGroundSize / 2;
    return QRect(QPoint(centre - zone.MaxX + 1, centre - zone.MaxY + 1),
                 QPoint(centre - zone.MinX - 1, centre - zone.MinY - 1));
}

void paintLandingTarget(QImage& map, const TargetZone& zone) {
    const QRect inside = insidePixels(zone);
    const QRectF framed = QRectF(inside).adjusted(-kFrame, -kFrame, kFrame, kFrame);
    const QPointF centre = framed.center();
    const double ring = std::hypot(framed.width(), framed.height()) / 2 + 8;
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintRing(painter, centre, ring);
    for (double angle : {0.0, 90.0, 180.0, 270.0}) paintArm(painter, centre, angle, ring + 6, kMarkReach);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintPad(painter, inside);
}

}  // namespace picgen
