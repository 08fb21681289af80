// SPDX-License-Identifier: GPL-2.0-or-later
// Course 5: desert dunes south of Abu Dhabi. The target lies on a pale salt
// flat between the dunes, with tyre tracks leading to it from a desert camp.
#include "canvas.h"
#include "course_common.h"
#include "noise.h"
#include "pictures.h"
#include "target.h"
#include "terrain.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace picgen {

namespace {

// The salt flat's centre is the middle of the course-5 target's inside rectangle, so the target
// always lands on the salt.
const QPointF kSaltFlat = QRectF(insidePixels(kLevelTargets[5])).center();

// Returns a distance in which 1 is the flat's shore: an ellipse reaching 100 px across and 76 px
// up and down, scaled by 0.9 + 0.2·noise so the shore wobbles. For example, a point 50 px right of
// the centre gives dx 0.5, and with noise 0.5 the result is 0.5.
double saltFlatRadius(double x, double y) {
    const double dx = (x - kSaltFlat.x()) / 100.0, dy = (y - kSaltFlat.y()) / 76.0;
    return std::hypot(dx, dy) * (0.9 + 0.2 * fractalNoise(x / 25.0, y / 25.0, 2, 81));
}

// Inside the flat, the crust noise mixes two pale salt tones. Between radius 0.8 and 1.0,
// smoothStep blends the salt into the surrounding sand, so the flat has no hard rim.
QRgb desertColour(int x, int y) {
    const QRgb sand = fadeIntoSand(sandColour(x, y, 0.6), x, y);
    const double r = saltFlatRadius(x, y);
    // Outside the flat the sand is returned at once, which skips the crust noise for most of the
    // map.
    if (r >= 1.0) return sand;
    const double crust = fractalNoise(x / 6.0, y / 6.0, 2, 82);
    QRgb salt = mixRgb(qRgb(222, 208, 180), qRgb(242, 236, 222), crust);
    return mixRgb(salt, sand, smoothStep(0.8, 1.0, r));
}

// A curve runs from 40 px left of and below the flat's centre to (760, 760), next to the camp.
// NoBrush keeps the curve from being filled. The second pass, shifted 7 px right and 3 px down,
// draws the other tyre rut.
void paintTracks(QPainter& painter) {
    QPainterPath track;
    track.moveTo(kSaltFlat + QPointF(-40, 40));
    track.cubicTo(QPointF(1050, 380), QPointF(880, 520), QPointF(760, 760));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(150, 106, 64, 150), 3.0));
    painter.drawPath(track);
    painter.drawPath(track.translated(7, 3));
}

// Each shadow is drawn first, offset 5 px, so the tent drawn after it covers all but its
// lower-right edge. The red band crosses the tent 11 px down from its top.
void paintCamp(QPainter& painter) {
    const QPointF camp(740, 790);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 80, 40, 110));
    painter.drawRect(QRectF(camp.x() + 5, camp.y() + 5, 44, 26));
    painter.setBrush(QColor(70, 50, 40));
    painter.drawRect(QRectF(camp.x(), camp.y(), 44, 26));  // tent
    painter.setBrush(QColor(200, 60, 40));
    painter.drawRect(QRectF(camp.x(), camp.y() + 11, 44, 4));
    painter.setBrush(QColor(245, 245, 240));
    painter.drawRoundedRect(QRectF(camp.x() + 60, camp.y() - 4, 16, 30), 3, 3);  // a white four-by-four
    painter.setBrush(QColor(60, 80, 100));
    painter.drawRect(QRectF(camp.x() + 62, camp.y() + 4, 12, 6));
}

// Five camels step 22 px right and 9 px up from (380, 1040). Each camel's shadow goes down first,
// then its body, then its head 9 px ahead of the body.
void paintCamels(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const QPointF at(380 + i * 22, 1040 - i * 9);
        painter.setBrush(QColor(90, 60, 30, 120));
        painter.drawEllipse(at + QPointF(6, 8), 4, 9);  // long evening shadow
        painter.setBrush(QColor(150, 100, 54));
        painter.drawEllipse(at, 4.0, 7.0);
        painter.drawEllipse(at + QPointF(-2, -9), 2.0, 2.5);
    }
}

}  // namespace

// Pixels are filled first, then the painter draws over them. The inner scope destroys the painter
// before paintLandingTarget runs, so the target is painted last and sits on top of everything.
QImage paintCourseDunes() {
    QImage map = blankCanvas(kCourseSize, kCourseSize, Qt::black);
    paintPixels(map, desertColour);
    {
        QPainter painter(&map);
        painter.setRenderHint(QPainter::Antialiasing, true);
        paintTracks(painter);
        paintCamp(painter);
        paintCamels(painter);
    }
    paintLandingTarget(map, kLevelTargets[5]);
    return map;
}

}  // namespace picgen
