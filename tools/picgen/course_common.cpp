#include "course_common.h"

#include "canvas.h"
#include "pictures.h"
#include "terrain.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>

namespace picgen {

QImage openSeaCourse() {
    QImage image = blankCanvas(kCourseSize, kCourseSize, Qt::black);
    paintPixels(image, courseSeaColour);
    return image;
}

namespace {

// Drawn at its smallest, a map's outermost samples come from up to 27 pixels
// inside its edge: that band is the background's colour itself, and the map's
// own texture comes in gently over a wide stretch, so a small map shows no
// square of finer texture either.
constexpr double kFlatBorder = 28;
constexpr double kFadeEnd = 220;

QRgb fadeBorder(QRgb colour, int x, int y, QRgb into) {
    const int edge = std::min({x, y, kCourseSize - 1 - x, kCourseSize - 1 - y});
    if (edge >= kFadeEnd) return colour;
    return mixRgb(colour, into, 1.0 - smoothStep(kFlatBorder, kFadeEnd, edge));
}

}  // namespace

QRgb fadeIntoWater(QRgb colour, int x, int y) {
    static const QRgb water = meanColour(paintWater());
    return fadeBorder(colour, x, y, water);
}

QRgb fadeIntoSand(QRgb colour, int x, int y) {
    static const QRgb sand = meanColour(paintSand());
    return fadeBorder(colour, x, y, sand);
}

QRgb courseSeaColour(int x, int y) { return fadeIntoWater(seaColour(x, y), x, y); }

void paintFoamHalo(QPainter& painter, const QPainterPath& shape, double width) {
    painter.save();
    for (int ring = 3; ring >= 1; --ring) {
        QPainterPathStroker stroker;
        stroker.setWidth(width * ring / 1.5);
        stroker.setJoinStyle(Qt::RoundJoin);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 232, 236, 50 + 30 * (3 - ring)));
        painter.drawPath(stroker.createStroke(shape));
    }
    painter.restore();
}

void paintWake(QPainter& painter, double sternHalfWidth, double sternY, double endHalfWidth, double endY, int opacity) {
    QPainterPath wake;
    wake.moveTo(-sternHalfWidth, sternY);
    wake.lineTo(-endHalfWidth, endY);
    wake.lineTo(endHalfWidth, endY);
    wake.lineTo(sternHalfWidth, sternY);
    QLinearGradient fade(0, sternY, 0, endY);
    fade.setColorAt(0, QColor(225, 235, 240, opacity));
    fade.setColorAt(1, QColor(225, 235, 240, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawPath(wake);
}

void paintBoat(QPainter& painter, QPointF at, double headingDegrees, double length, QColor hull) {
    painter.save();
    painter.translate(at);
    painter.rotate(headingDegrees);
    const double w = length * 0.3;
    paintWake(painter, w * 0.4, length * 0.45, w * 2.2, length * 3.2, 170);

    QPainterPath body;
    body.moveTo(0, -length / 2);
    body.cubicTo(w / 2, -length * 0.3, w / 2, length * 0.1, w / 2, length / 2);
    body.lineTo(-w / 2, length / 2);
    body.cubicTo(-w / 2, length * 0.1, -w / 2, -length * 0.3, 0, -length / 2);
    painter.setBrush(hull);
    painter.setPen(QPen(hull.darker(160), length * 0.03));
    painter.drawPath(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(236, 236, 230));
    painter.drawRoundedRect(QRectF(-w * 0.3, -length * 0.05, w * 0.6, length * 0.3), 2, 2);
    painter.restore();
}

}  // namespace picgen
