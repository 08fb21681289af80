// SPDX-License-Identifier: GPL-2.0-or-later
#include "fallers.h"

#include "canvas.h"

#include <QPainter>
#include <QPainterPath>

namespace picgen {

// The array is a function-local static, built on the first call, and every call returns the same
// three looks. Each entry's values follow FallerLook's field order: sprite key, portrait key,
// suit, stripe, helmet, helmet stripe, container, skin, hair, badge.
const std::array<FallerLook, 3>& fallerLooks() {
    static const std::array<FallerLook, 3> looks{{
        {"cor_fall", "corvan", QColor(28, 52, 150), QColor(226, 36, 44), QColor(240, 240, 240), QColor(226, 36, 44),
         QColor(40, 40, 52), QColor(240, 198, 170), QColor(120, 80, 44), QColor(120, 170, 230)},
        {"dar_fall", "darragh", QColor(22, 140, 62), QColor(250, 146, 30), QColor(250, 146, 30), QColor(255, 255, 255),
         QColor(36, 52, 40), QColor(246, 208, 184), QColor(190, 84, 34), QColor(150, 214, 150)},
        {"kha_fall", "khanh", QColor(204, 28, 36), QColor(252, 214, 0), QColor(252, 214, 0), QColor(204, 28, 36),
         QColor(60, 36, 30), QColor(222, 178, 132), QColor(24, 20, 20), QColor(250, 200, 120)},
    }};
    return looks;
}

namespace {

// The sprite is 64 px square, and mirrored reflects about its middle column at x 32.
constexpr int kSpriteSize = 64;

// The same polyline is stroked three times, each stroke narrower and on top of the last: a darker
// outline 1.2 px wider, the suit colour, then a stripe at 30% of the width down its middle.
void paintLimb(QPainter& painter, const QPolygonF& joints, double width, const QColor& suit, const QColor& stripe) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(suit.darker(150), width + 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(joints);
    painter.setPen(QPen(suit, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(joints);
    painter.setPen(QPen(stripe, width * 0.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(joints);
}

// Maps x to 64 − x, so a left shoulder at 26.5 becomes a right one at 37.5. The order of the
// points and the y values stay as they are.
QPolygonF mirrored(const QPolygonF& left) {
    QPolygonF right;
    for (const QPointF& p : left) right << QPointF(kSpriteSize - p.x(), p.y());
    return right;
}

// Arms run from the shoulder to a raised hand, and legs from the hip to the foot. The hands at x 9
// and 55, and the feet at 16 and 48, are mirror pairs matching the limbs' ends. Limbs are drawn
// before the torso, so the torso hides their inner ends.
void paintLimbs(QPainter& painter, const FallerLook& look) {
    const QPolygonF arm{{26.5, 22}, {14, 23}, {9, 11}};
    const QPolygonF leg{{28.5, 41}, {19, 50}, {16, 59}};
    for (const QPolygonF& limb : {arm, mirrored(arm)}) paintLimb(painter, limb, 5.0, look.suit, look.stripe);
    for (const QPolygonF& limb : {leg, mirrored(leg)}) paintLimb(painter, limb, 6.0, look.suit, look.stripe);
    painter.setPen(QPen(QColor(20, 20, 24), 0.8));
    painter.setBrush(QColor(34, 34, 38));
    for (const QPointF& hand : {QPointF(9, 10), QPointF(55, 10)}) painter.drawEllipse(hand, 2.6, 2.6);
    for (const QPointF& foot : {QPointF(16, 59.5), QPointF(48, 59.5)}) painter.drawEllipse(foot, 3.0, 2.4);
}

// The torso spans x 24.5 to 39.5, centred on x 32. On it, the container, its cross strap and the
// handle dot below it all use the look's stripe and container colours.
void paintTorso(QPainter& painter, const FallerLook& look) {
    painter.setPen(QPen(look.suit.darker(150), 1.0));
    painter.setBrush(look.suit);
    painter.drawRoundedRect(QRectF(24.5, 17.5, 15, 27), 6, 6);
    // Container on the back, with the pilot-chute handle at its foot.
    painter.setPen(QPen(look.container.darker(140), 0.8));
    painter.setBrush(look.container);
    painter.drawRoundedRect(QRectF(26.5, 21, 11, 17), 3, 3);
    painter.setPen(QPen(look.stripe, 1.2));
    painter.drawLine(QPointF(28, 29.5), QPointF(36, 29.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.stripe);
    painter.drawEllipse(QPointF(32, 40), 1.8, 1.8);
}

// The helmet overlaps the torso's top at y 17.5 and is drawn after it, so it covers the neck. Its
// stripe runs from front to back down the centre line.
void paintHelmet(QPainter& painter, const FallerLook& look) {
    painter.setPen(QPen(look.helmet.darker(160), 1.0));
    painter.setBrush(look.helmet);
    painter.drawEllipse(QPointF(32, 12.5), 6.0, 6.5);
    painter.setPen(QPen(look.helmetStripe, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(32, 7), QPointF(32, 18));
}

}  // namespace

// Limbs, torso and helmet are painted in that order, so each later part covers the earlier ones.
// The result goes through paintSupersampled at factor 4 and then keyOut.
QImage paintFallingSprite(const FallerLook& look) {
    return keyOut(paintSupersampled(kSpriteSize, kSpriteSize, 4, [&](QPainter& painter) {
        paintLimbs(painter, look);
        paintTorso(painter, look);
        paintHelmet(painter, look);
    }));
}

}  // namespace picgen
