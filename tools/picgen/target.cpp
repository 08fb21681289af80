#include "target.h"

#include <QPainter>
#include <algorithm>

namespace picgen {

QRect insidePixels(const ScrollBounds& bounds) {
    const int centre = kGroundMapSize / 2;
    return QRect(QPoint(centre - bounds.maxX + 1, centre - bounds.maxY + 1),
                 QPoint(centre - bounds.minX - 1, centre - bounds.minY - 1));
}

void paintLandingTarget(QImage& map, const ScrollBounds& bounds) {
    const QRect inside = insidePixels(bounds);
    QPainter painter(&map);
    painter.fillRect(inside.adjusted(-6, -6, 6, 6), QColor(245, 245, 240));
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

}  // namespace picgen
