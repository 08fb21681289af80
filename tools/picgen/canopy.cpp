// SPDX-License-Identifier: GPL-2.0-or-later
#include "canopy.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace picgen {

// Builds the outline as one closed path: the dome arc runs from the left hem over the top to the
// right, then scallops lead back to the left hem.
void paintRoundCanopy(QPainter& painter, const QRectF& box, const QColor& first, const QColor& second,
                      const QColor& lines) {
    const double w = box.width(), h = box.height();
    const QRectF dome(box.left(), box.top(), w, h * 0.95);
    const double hemY = box.top() + h * 0.42;
    const QPointF jumper(box.center().x(), box.top() + h * 0.86);

    painter.save();
    painter.setPen(QPen(lines, std::max(0.6, w / 60.0)));
    // Seven lines spread from 4% to 96% of the width all meet at the jumper; they are drawn first,
    // so the canopy fill covers their upper ends.
    for (int i = 0; i <= 6; ++i) {
        const double x = box.left() + w * (0.04 + 0.92 * i / 6.0);
        painter.drawLine(QPointF(x, hemY), jumper);
    }

    QPainterPath canopy;
    canopy.moveTo(box.left(), hemY);
    canopy.arcTo(dome, 180, -180);
    // Scalloped hem between the gores.
    const int gores = 6;
    // Runs from right to left, lifting each curve's control point 7% of the height above the hem,
    // so the path closes where it began.
    for (int i = gores; i > 0; --i) {
        const double x0 = box.left() + w * i / gores, x1 = box.left() + w * (i - 1) / gores;
        canopy.quadTo(QPointF((x0 + x1) / 2, hemY - h * 0.07), QPointF(x1, hemY));
    }
    painter.setPen(Qt::NoPen);
    painter.setClipPath(canopy);
    for (int i = 0; i < gores; ++i) {
        const double x0 = box.left() + w * i / gores;
        // The extra 0.2 makes neighbouring gores overlap so no seam shows. Half the height reaches
        // past the hem at 42%.
        painter.fillRect(QRectF(x0, box.top(), w / gores + 0.2, h * 0.5), i % 2 ? second : first);
    }
    painter.setClipping(false);
    painter.setPen(QPen(lines, std::max(0.8, w / 40.0)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(canopy);

    painter.setPen(Qt::NoPen);
    painter.setBrush(lines);
    // A head centred 4% of the height above the jumper point, with the body hanging below it.
    painter.drawEllipse(jumper - QPointF(0, h * 0.04), w * 0.05, w * 0.05);
    painter.drawRoundedRect(QRectF(jumper.x() - w * 0.045, jumper.y(), w * 0.09, h * 0.12), w * 0.03, w * 0.03);
    // Restoring the saved state drops the pen, brush and clip set above, so the caller's painter
    // is left as it was.
    painter.restore();
}

}  // namespace picgen
