// SPDX-License-Identifier: GPL-2.0-or-later
// Course 1: the open sea north-east of Nova Scotia. Nothing but swell, a
// support ship and the landing pontoon it has anchored; the pontoon's deck is
// light steel, so the jump's texts stay readable over it.
#include "canvas.h"
#include "course_common.h"
#include "pictures.h"
#include "target.h"

#include <QPainter>
#include <QPainterPath>

namespace picgen {

namespace {

// The deck is a 250 px square centred on the course-1 target's inside rectangle.
QRectF pontoonDeck() {
    const QPointF centre = QRectF(insidePixels(kLevelTargets[1])).center();
    return QRectF(centre.x() - 125, centre.y() - 125, 250, 250);
}

// Each buoy sits 85 px out along its corner's diagonal; the top-left corner at (x, y) puts its
// buoy at (x−85, y−85). The line is drawn before the buoy so the buoy covers its end. A pale, wide
// ring of radius 9 goes under the red buoy of radius 7.
void paintAnchorLines(QPainter& painter, const QRectF& deck) {
    const QPointF corners[4] = {deck.topLeft(), deck.topRight(), deck.bottomRight(), deck.bottomLeft()};
    const QPointF outward[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const QPointF buoy = corners[i] + outward[i] * 85.0;
        painter.setPen(QPen(QColor(40, 40, 40), 2.0));
        painter.drawLine(corners[i], buoy);
        painter.setPen(QPen(QColor(230, 240, 240, 120), 6.0));
        painter.drawEllipse(buoy, 9.0, 9.0);
        painter.setPen(QPen(QColor(110, 10, 10), 1.5));
        painter.setBrush(QColor(210, 30, 30));
        painter.drawEllipse(buoy, 7.0, 7.0);
    }
}

// Yellow and white stripes round the deck: they mark its edge by colour, not
// by dark paint, so the jump's blue texts stay whole when they pass over it.
void paintHazardEdge(QPainter& painter, const QRectF& deck) {
    // The path holds the deck and a copy inset by 12 px. Under QPainterPath's default odd-even
    // fill the inner rectangle becomes a hole, leaving a yellow frame 12 px wide.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 200, 24));
    QPainterPath edge;
    edge.addRect(deck);
    edge.addRect(deck.adjusted(12, 12, -12, -12));
    painter.drawPath(edge);
    // save and restore confine the clip to the stripes, so the outline and later drawing are not
    // cut to the frame.
    painter.save();
    painter.setClipPath(edge);
    painter.setBrush(QColor(250, 250, 244));
    // Each stripe is a parallelogram 12 px wide, repeated every 24 px, whose bottom is shifted by
    // the deck's height, giving a 45° slant. Starting at −height lets stripes that begin left of
    // the deck still reach its lower-left corner. For a 250 px deck, s runs from −250 to below
    // 500, which gives 32 stripes.
    for (double s = -deck.height(); s < deck.width() + deck.height(); s += 24) {
        QPolygonF stripe;
        stripe << QPointF(deck.left() + s, deck.top()) << QPointF(deck.left() + s + 12, deck.top())
               << QPointF(deck.left() + s + 12 + deck.height(), deck.bottom())
               << QPointF(deck.left() + s + deck.height(), deck.bottom());
        painter.drawPolygon(stripe);
    }
    painter.restore();
    // After the clip is restored, a thin grey line outlines the whole deck.
    painter.setPen(QPen(QColor(90, 90, 80), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(deck);
}

// The plates fill the 226 px square inside the frame. Seams fall every 45 px across (5 lines) and
// every 56 px down (4 lines).
void paintDeckPlates(QPainter& painter, const QRectF& deck) {
    const QRectF plates = deck.adjusted(12, 12, -12, -12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(198, 204, 206));
    painter.drawRect(plates);
    painter.setPen(QPen(QColor(170, 176, 180), 1.5));
    for (double x = plates.left() + 45; x < plates.right(); x += 45)
        painter.drawLine(QPointF(x, plates.top()), QPointF(x, plates.bottom()));
    for (double y = plates.top() + 56; y < plates.bottom(); y += 56)
        painter.drawLine(QPointF(plates.left(), y), QPointF(plates.right(), y));
    painter.setPen(QPen(QColor(120, 124, 128), 1.0));
    painter.setBrush(QColor(226, 228, 230));
    for (const QPointF& corner : {plates.topLeft(), plates.topRight(), plates.bottomLeft(), plates.bottomRight()}) {
        // Each bolt is moved 10 px towards the deck's centre on both axes, depending on which side
        // of the centre its corner lies.
        const QPointF inward((corner.x() < deck.center().x()) ? 10 : -10, (corner.y() < deck.center().y()) ? 10 : -10);
        painter.drawEllipse(corner + inward, 5.0, 5.0);
    }
}

// The foam halo must come first. Then the shadow, offset 8 px, goes on the water, and the anchor
// lines follow; the hazard edge and the plates are drawn after them, so the deck covers the lines'
// inner ends.
void paintPontoon(QImage& map) {
    const QRectF deck = pontoonDeck();
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath hull;
    hull.addRect(deck);
    paintFoamHalo(painter, hull, 10.0);
    painter.fillRect(deck.translated(8, 8), QColor(10, 60, 80, 60));  // its shadow on the water
    paintAnchorLines(painter, deck);
    paintHazardEdge(painter, deck);
    paintDeckPlates(painter, deck);
}

// The ship is drawn bow-up in local coordinates, then moved to (930, 380) and turned 35°. Its bow
// is at y −95 and its stern at 85. The wake starts at y 80, under the stern, so the hull drawn
// afterwards hides the wake's start.
void paintSupportShip(QImage& map) {
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.save();
    painter.translate(930, 380);
    painter.rotate(35);
    // Long wake first, then the hull over it.
    paintWake(painter, 12, 80, 70, 420, 190);

    QPainterPath hull;
    hull.moveTo(0, -95);
    hull.cubicTo(20, -60, 22, -20, 22, 20);
    hull.lineTo(20, 85);
    hull.lineTo(-20, 85);
    hull.lineTo(-22, 20);
    hull.cubicTo(-22, -20, -20, -60, 0, -95);
    painter.setPen(QPen(QColor(120, 20, 20), 3));
    painter.setBrush(QColor(168, 36, 30));
    painter.drawPath(hull);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 104, 98));
    painter.drawRect(QRectF(-16, -50, 32, 70));  // working deck
    painter.setBrush(QColor(238, 238, 232));
    painter.drawRoundedRect(QRectF(-17, 22, 34, 44), 4, 4);  // bridge
    painter.setBrush(QColor(40, 60, 80));
    painter.drawRect(QRectF(-14, 24, 28, 5));  // bridge windows
    painter.setBrush(QColor(232, 196, 20));
    painter.drawEllipse(QPointF(0, -20), 11, 11);  // crane base
    painter.setPen(QPen(QColor(232, 196, 20), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, -20), QPointF(-14, -62));
    painter.restore();
}

// Each bird is a shallow V: two round-capped strokes going 7 px out and 4 px down from one point.
void paintSeabirds(QImage& map) {
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(245, 245, 245), 2.0, Qt::SolidLine, Qt::RoundCap));
    const QPointF birds[] = {{420, 300}, {445, 318}, {470, 296}, {1040, 1010}, {1062, 1030}, {300, 1150}};
    for (const QPointF& b : birds) {
        painter.drawLine(b, b + QPointF(-7, 4));
        painter.drawLine(b, b + QPointF(7, 4));
    }
}

}  // namespace

// Each helper opens and closes its own painter on the map, so each step finishes before the next
// begins. The ship comes first, the pontoon and birds go over it, and the landing target is
// painted last so it stays on top.
QImage paintCourseNorthAtlantic() {
    QImage map = openSeaCourse();
    paintSupportShip(map);
    paintPontoon(map);
    paintSeabirds(map);
    paintLandingTarget(map, kLevelTargets[1]);
    return map;
}

}  // namespace picgen
