// SPDX-License-Identifier: GPL-2.0-or-later
// Course 2: the Caribbean south of Barbados. Deep water turns turquoise over
// a reef that rings a small sandy island; the target lies on its western beach.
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

// The island shape and the reef rings share this centre.
const QPointF kIslandCentre(410, 1000);

// Distance from the island centre in island radii, with a ragged coastline.
double islandRadius(double x, double y) {
    // The island's radius is 200 pixels across and 130 down, so it is an ellipse. Noise scales the
    // distance by 0.94 plus 0.14 times its value, which rags the coastline.
    const double dx = (x - kIslandCentre.x()) / 200.0, dy = (y - kIslandCentre.y()) / 130.0;
    return std::hypot(dx, dy) * (0.94 + 0.14 * fractalNoise(x / 60.0, y / 60.0, 3, 41));
}

double reefDistance(double x, double y) {
    // This is a distance in scaled pixels, not radii. Stretching dy more than dx makes the rings
    // reach farther east and west than north and south. Noise minus 0.5, times 60, wobbles them.
    const double dx = (x - kIslandCentre.x()) * 1.1, dy = (y - kIslandCentre.y()) * 1.25;
    return std::hypot(dx, dy) + 60.0 * (fractalNoise(x / 110.0, y / 110.0, 3, 42) - 0.5);
}

bool isVegetation(double x, double y) {
    // The vegetation is an ellipse 112 by 92 pixels around (505, 990), east of the island centre,
    // before noise.
    const double dx = (x - 505) / 112.0, dy = (y - 990) / 92.0;
    return std::hypot(dx, dy) * (0.85 + 0.3 * fractalNoise(x / 30.0, y / 30.0, 2, 43)) < 1.0;
}

QRgb waterColour(int x, int y) {
    static const QRgb turquoise = qRgb(84, 206, 204), lagoon = qRgb(156, 232, 216);
    const double reef = reefDistance(x, y);
    QRgb colour = seaColour(x, y);
    // Turquoise begins at reef distance 460 and is complete inside 330. Lagoon begins at 300 and
    // is complete inside 220, so the colours layer inward from the deep sea.
    colour = mixRgb(colour, turquoise, 1.0 - smoothStep(330, 460, reef));
    colour = mixRgb(colour, lagoon, 1.0 - smoothStep(220, 300, reef));
    // Coral heads scattered over the reef flat.
    const double coral = fractalNoise(x / 14.0, y / 14.0, 3, 44);
    // Coral shows only between reef distances 255 and 345, and only where the noise exceeds 0.58.
    // For example, noise 0.68 mixes in 40% of the coral colour.
    if (std::abs(reef - 300) < 45 && coral > 0.58) colour = mixRgb(colour, qRgb(200, 168, 136), (coral - 0.58) * 4.0);
    // Surf breaks on the reef's outer crest.
    const double crest = std::abs(reef - 345) - 7.0 * valueNoise(x / 9.0, y / 9.0, 45);
    // For example, crest 0 gives 85% white and crest 2 gives 45%. Negative values push past 1 and
    // are clamped by mixRgb.
    if (crest < 2.0) colour = mixRgb(colour, qRgb(236, 244, 244), 0.85 - crest * 0.2);
    return colour;
}

QRgb landColour(int x, int y, double radius) {
    static const QRgb sand = qRgb(240, 226, 182), wetSand = qRgb(206, 196, 160);
    const double grain = valueNoise(x / 3.0, y / 3.0, 46) - 0.5;
    // The argument is 1.9 - radius. Dry sand fills the island inside radius 0.93 and turns to wet
    // sand toward the coast at 1.0.
    QRgb colour = mixRgb(wetSand, sand, smoothStep(0.9, 0.97, 1.0 - (radius - 0.9)));
    // Grain lightens each pixel toward pale sand by an amount that varies from pixel to pixel.
    colour = mixRgb(colour, qRgb(255, 245, 214), grain * 0.3 + 0.1);
    if (isVegetation(x, y)) {
        const double leaf = fractalNoise(x / 8.0, y / 8.0, 3, 47);
        // Vegetation replaces the sand colour entirely, grain included.
        colour = mixRgb(qRgb(108, 180, 78), qRgb(156, 208, 100), leaf);
    }
    return colour;
}

QRgb caribbeanColour(int x, int y) {
    const double radius = islandRadius(x, y);
    // Land returns here and never passes through the border fade.
    if (radius < 1.0) return landColour(x, y, radius);
    QRgb water = waterColour(x, y);
    // The surf grows from 0 at radius 1.06 to (1.06 - 1.0) * 12 = 0.72 at the shore.
    if (radius < 1.06)  // lapping surf on the beach
        water = mixRgb(water, qRgb(238, 246, 244), (1.06 - radius) * 12.0);
    // Only water is faded, so the map's outer band blends into open-sea texture.
    return fadeIntoWater(water, x, y);
}

void paintPalm(QPainter& painter, QPointF at, double size, double turn) {
    painter.save();
    painter.translate(at);
    painter.rotate(turn);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 90, 40, 45));
    // The shadow is offset in the rotated frame, so its direction turns with the palm.
    painter.drawEllipse(QPointF(size * 0.35, size * 0.35), size, size * 0.9);  // shadow
    for (int i = 0; i < 7; ++i) {
        painter.save();
        painter.rotate(i * 360.0 / 7);
        QPainterPath frond;
        frond.moveTo(0, 0);
        frond.quadTo(size * 0.35, -size * 0.5, 0, -size);
        frond.quadTo(-size * 0.35, -size * 0.5, 0, 0);
        // The fronds alternate between two greens.
        painter.setBrush(i % 2 ? QColor(100, 176, 72) : QColor(126, 194, 86));
        painter.drawPath(frond);
        painter.restore();
    }
    painter.setBrush(QColor(110, 84, 44));
    painter.drawEllipse(QPointF(0, 0), size * 0.14, size * 0.14);
    painter.restore();
}

void paintPalms(QImage& map) {
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing, true);
    Rng rng(48);
    // The seed is fixed at 48. A candidate outside the vegetation is skipped before its size and
    // turn are drawn from rng, so those draws are not used up.
    for (int i = 0; i < 60; ++i) {
        const QPointF at(rng.range(390, 620), rng.range(900, 1080));
        if (!isVegetation(at.x(), at.y())) continue;
        paintPalm(painter, at, rng.range(12, 20), rng.range(0, 360));
    }
    // These two palms lie outside the scatter box above: x 372 is below 390, and y 1098 is beyond
    // 1080.
    paintPalm(painter, QPointF(372, 905), 16, 20);
    paintPalm(painter, QPointF(395, 1098), 15, 70);
}

void paintJetty(QImage& map) {
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(90, 64, 36), 1));
    painter.setBrush(QColor(150, 112, 66));
    // The jetty is 14 wide and runs 110 pixels south from y 1095.
    painter.drawRect(QRectF(560, 1095, 14, 110));
    painter.setPen(QPen(QColor(110, 80, 46), 1));
    // There is a plank line every 6 pixels along the jetty.
    for (double y = 1100; y < 1205; y += 6) painter.drawLine(QPointF(560, y), QPointF(574, y));
    // The heading is in degrees, because paintBoat passes it to the painter's rotate.
    paintBoat(painter, QPointF(596, 1190), 170, 44, QColor(246, 246, 246));
}

}  // namespace

QImage paintCourseCaribbean() {
    QImage map = blankCanvas(kCourseSize, kCourseSize, Qt::black);
    // The drawing order is pixels, then jetty, palms and boats over them, with the landing target
    // last so nothing covers it.
    paintPixels(map, caribbeanColour);
    paintJetty(map);
    paintPalms(map);
    {
        QPainter painter(&map);
        painter.setRenderHint(QPainter::Antialiasing, true);
        paintBoat(painter, QPointF(1020, 520), 300, 70, QColor(250, 250, 250));
        paintBoat(painter, QPointF(880, 1260), 240, 40, QColor(40, 90, 150));
    }
    paintLandingTarget(map, kLevelTargets[2]);
    return map;
}

}  // namespace picgen
