// SPDX-License-Identifier: GPL-2.0-or-later
#include "fallers.h"

#include "canvas.h"

#include <QPainter>
#include <QPainterPath>

namespace picgen {

namespace {

// The 64-pixel square leaves one pixel between the badge radius of 31 and the image edge.
constexpr int kPortraitSize = 64;
const QPointF kBadgeCentre(32, 32);
constexpr double kBadgeRadius = 31.0;

void paintBadge(QPainter& painter, const FallerLook& look) {
    // The glow is centred up and to the left of the badge, so the disc looks lit from that side.
    QRadialGradient glow(kBadgeCentre - QPointF(6, 8), kBadgeRadius * 1.3);
    glow.setColorAt(0, look.badge.lighter(130));
    glow.setColorAt(1, look.badge.darker(150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(kBadgeCentre, kBadgeRadius, kBadgeRadius);
}

void paintShoulders(QPainter& painter, const FallerLook& look) {
    QPainterPath body;
    // The body starts below the 64-pixel bottom edge so that it runs out of the picture; the badge
    // clip set in paintPortrait trims it.
    body.moveTo(4, 66);
    body.cubicTo(6, 52, 16, 48, 32, 48);
    body.cubicTo(48, 48, 58, 52, 60, 66);
    body.closeSubpath();
    painter.setPen(QPen(look.suit.darker(160), 1.0));
    painter.setBrush(look.suit);
    painter.drawPath(body);
    painter.setPen(QPen(look.stripe, 3.0, Qt::SolidLine, Qt::RoundCap));
    // These two lines form a V of stripes that meets at the chest.
    painter.drawLine(QPointF(20, 51), QPointF(30, 62));
    painter.drawLine(QPointF(44, 51), QPointF(34, 62));
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.skin.darker(115));
    // The neck is a darker shade of the skin, so it reads as lying in the shadow of the head.
    painter.drawRect(QRectF(27, 40, 10, 10));
}

void paintFace(QPainter& painter, const FallerLook& look) {
    painter.setPen(QPen(look.skin.darker(140), 0.8));
    painter.setBrush(look.skin);
    // The ears come before the head, so the head's ellipse covers their inner halves.
    painter.drawEllipse(QPointF(20.5, 35), 2.5, 3.5);
    painter.drawEllipse(QPointF(43.5, 35), 2.5, 3.5);
    painter.drawEllipse(QPointF(32, 33), 11.5, 13);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(27.5, 32), 2.6, 1.9);
    painter.drawEllipse(QPointF(36.5, 32), 2.6, 1.9);
    painter.setBrush(QColor(40, 30, 26));
    painter.drawEllipse(QPointF(27.8, 32.2), 1.3, 1.5);
    painter.drawEllipse(QPointF(36.8, 32.2), 1.3, 1.5);
    painter.setPen(QPen(look.hair.darker(120), 1.3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(25, 28.8), QPointF(30, 28.3));
    painter.drawLine(QPointF(34, 28.3), QPointF(39, 28.8));
    painter.setPen(QPen(look.skin.darker(150), 1.1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(32.3, 33), QPointF(31.3, 37.5));
    painter.setPen(QPen(QColor(150, 50, 50), 1.4, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are in sixteenths of a degree; this lower arc from 200 to 340 degrees makes the
    // mouth.
    painter.drawArc(QRectF(27, 36.5, 10, 5), 200 * 16, 140 * 16);
}

void paintHelmetAndGoggles(QPainter& painter, const FallerLook& look) {
    QPainterPath shell;
    shell.addEllipse(QPointF(32, 28), 15.5, 16);
    QPainterPath opening;
    opening.addEllipse(QPointF(32, 36), 11.5, 12.5);
    QPainterPath lowerCut;
    lowerCut.addRect(QRectF(0, 40, 64, 30));
    // Subtracting the face opening and everything below y = 40 leaves a cap that frames the face
    // and stops above the neck.
    shell = shell.subtracted(opening).subtracted(lowerCut);
    painter.setPen(QPen(look.helmet.darker(170), 1.0));
    painter.setBrush(look.helmet);
    painter.drawPath(shell);
    painter.setPen(QPen(look.helmetStripe, 3.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(32, 12.5), QPointF(32, 19));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 34));
    // The strap goes under the lenses, which are drawn after it and on top.
    painter.drawRect(QRectF(17, 19.5, 30, 3));
    QLinearGradient lens(0, 18, 0, 25);
    lens.setColorAt(0, QColor(150, 220, 250));
    lens.setColorAt(1, QColor(30, 80, 150));
    painter.setPen(QPen(QColor(30, 30, 34), 1.2));
    painter.setBrush(lens);
    painter.drawRoundedRect(QRectF(21, 17.5, 10, 6.5), 2.5, 2.5);
    painter.drawRoundedRect(QRectF(33, 17.5, 10, 6.5), 2.5, 2.5);
}

void paintCorvanDetails(QPainter& painter, const FallerLook& look) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.hair);
    QPainterPath moustache;
    moustache.moveTo(27.5, 37.8);
    moustache.quadTo(32, 35.5, 36.5, 37.8);
    moustache.quadTo(32, 37.2, 27.5, 37.8);
    painter.drawPath(moustache);
}

void paintDarraghDetails(QPainter& painter, const FallerLook& look) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.hair);
    // At these x positions the bars sit beside the face ellipse and partly under the helmet shell,
    // which is painted later.
    painter.drawRect(QRectF(20.5, 27, 2.5, 7));  // sideburns under the helmet
    painter.drawRect(QRectF(41, 27, 2.5, 7));
    painter.setBrush(QColor(200, 120, 80));
    const QPointF freckles[] = {{25, 35}, {26.8, 36.4}, {24.2, 37}, {39, 35}, {37.2, 36.4}, {39.8, 37}};
    for (const QPointF& f : freckles) painter.drawEllipse(f, 0.6, 0.6);
}

void paintKhanhDetails(QPainter& painter, const FallerLook& look) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.hair);
    QPainterPath fringe;
    fringe.moveTo(21, 25);
    fringe.quadTo(32, 21, 43, 25);
    fringe.lineTo(43, 27.5);
    fringe.quadTo(36, 25, 33, 27.5);
    fringe.quadTo(27, 25, 21, 28);
    fringe.closeSubpath();
    painter.drawPath(fringe);
}

void paintDetails(QPainter& painter, const FallerLook& look) {
    // This compares the key as a string, and any key other than these two gets the fringe.
    if (look.portraitKey == "corvan")
        paintCorvanDetails(painter, look);
    else if (look.portraitKey == "darragh")
        paintDarraghDetails(painter, look);
    else
        paintKhanhDetails(painter, look);
}

}  // namespace

// The steps run in a fixed order, each covering the last: the badge, then the shoulders, face,
// details and helmet inside the badge clip.
QImage paintPortrait(const FallerLook& look) {
    return keyOut(paintSupersampled(kPortraitSize, kPortraitSize, 4, [&](QPainter& painter) {
        paintBadge(painter, look);
        QPainterPath badge;
        badge.addEllipse(kBadgeCentre, kBadgeRadius, kBadgeRadius);
        // The clip keeps the shoulders and helmet inside the disc.
        painter.setClipPath(badge);
        paintShoulders(painter, look);
        paintFace(painter, look);
        paintDetails(painter, look);
        paintHelmetAndGoggles(painter, look);
        // Clipping is turned off before the rim so the whole stroke shows.
        painter.setClipping(false);
        painter.setPen(QPen(look.badge.darker(220), 1.6));
        painter.setBrush(Qt::NoBrush);
        // A 1.6-pixel pen at radius 30.2 covers 29.4 to 31.0, which keeps the rim inside the badge
        // edge.
        painter.drawEllipse(kBadgeCentre, kBadgeRadius - 0.8, kBadgeRadius - 0.8);
    }));
}

}  // namespace picgen
