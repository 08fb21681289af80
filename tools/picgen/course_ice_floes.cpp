// SPDX-License-Identifier: GPL-2.0-or-later
// Course 4: the sea north of Norway. Pale pack ice breaks up towards the
// edges of the map; the target sits on the big floe in the middle.
#include "canvas.h"
#include "cells.h"
#include "course_common.h"
#include "noise.h"
#include "pictures.h"
#include "target.h"
#include "terrain.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace picgen {

namespace {

const QPointF kMainFloe = QRectF(insidePixels(kLevelTargets[4])).center();

const CellMap& floes() {
    static const CellMap cells = [] {
        CellMap map(kCourseSize, 92.0, 71);
        map.removeSeedsNear(kMainFloe, 150.0);
        map.addSeed(kMainFloe);
        return map;
    }();
    return cells;
}

// Pack ice thins out towards the edge of the map, where the open sea of the
// background takes over.
bool floeExists(int index, const QPointF& seed) {
    const double fromCentre = std::hypot(seed.x() - 700, seed.y() - 700);
    const double fromBorder = std::min(std::min(seed.x(), seed.y()), std::min(1400 - seed.x(), 1400 - seed.y()));
    const double density = (0.92 - smoothStep(300, 640, fromCentre) * 0.8) * smoothStep(90, 180, fromBorder);
    return hash2(index, 1, 72) / 4294967295.0 < density;
}

QRgb iceColour(int x, int y, double towardsEdge) {
    static const QRgb snow = qRgb(236, 242, 246), ice = qRgb(196, 216, 228), rim = qRgb(120, 170, 196);
    const double drift = fractalNoise(x / 18.0, y / 18.0, 3, 73);
    QRgb colour = mixRgb(ice, snow, 0.35 + drift * 0.8);
    const double ridge = std::abs(std::sin((x * 0.7 + y * 0.3) / 11.0 + 6.0 * fractalNoise(x / 70.0, y / 70.0, 2, 74)));
    if (ridge < 0.08) colour = mixRgb(colour, qRgb(170, 190, 206), 0.5);
    return mixRgb(rim, colour, smoothStep(0.0, 7.0, towardsEdge));
}

QRgb floeColour(int x, int y) {
    const NearestSeeds cell = floes().nearest(x, y);
    // Meltwater between the floes: the open sea, a little paler and greyer.
    QRgb sea = fadeIntoWater(mixRgb(seaColour(x, y), qRgb(170, 210, 220), 0.3), x, y);
    if (cell.index < 0 || !floeExists(cell.index, floes().seeds()[size_t(cell.index)])) return sea;
    const double gap = 5.0 + 14.0 * fractalNoise(x / 30.0, y / 30.0, 2, 75);
    const double towardsEdge = (cell.second - cell.nearest) / 2.0 - gap;
    if (towardsEdge >= 0) return iceColour(x, y, towardsEdge);
    // Brash ice: crumbs broken off the floes.
    const double brash = valueNoise(x / 3.0, y / 3.0, 76);
    if (towardsEdge > -10 && brash > 0.82) return mixRgb(sea, qRgb(210, 226, 236), 0.8);
    return sea;
}

void paintSeals(QImage& map) {
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF seals[] = {{480, 640}, {492, 660}, {860, 420}, {330, 900}, {905, 870}};
    for (const QPointF& at : seals) {
        painter.save();
        painter.translate(at);
        painter.rotate(at.x() * 7);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(70, 70, 76));
        painter.drawEllipse(QPointF(0, 0), 4.0, 9.0);
        painter.drawEllipse(QPointF(0, -9), 3.0, 3.0);
        painter.restore();
    }
}

}  // namespace

QImage paintCourseIceFloes() {
    QImage map = blankCanvas(kCourseSize, kCourseSize, Qt::black);
    paintPixels(map, floeColour);
    paintSeals(map);
    paintLandingTarget(map, kLevelTargets[4]);
    return map;
}

}  // namespace picgen
