// SPDX-License-Identifier: GPL-2.0-or-later
// Course 3: the Atlantic west of Ireland. A rocky green island of small
// walled fields, ringed by cliffs and surf, with a few skerries offshore; the
// target is a field near the island's north-east shore.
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

struct Isle {
    QPointF centre;
    double radiusX, radiusY;
    double ragged;  // how far the coastline wanders, as a share of the radius
    double scale;   // size of its bays and headlands, in pixels
    uint32_t seed;
};

const Isle kMainIsland{{1130, 272}, 190, 200, 0.36, 110, 51};
// A headland on the north-east shore that holds the landing field.
const Isle kHeadland{{1252, 140}, 95, 64, 0.2, 40, 64};
const Isle kSkerries[] = {
    {{330, 420}, 34, 22, 0.12, 45, 52}, {{372, 452}, 14, 12, 0.12, 45, 53}, {{460, 1160}, 46, 30, 0.12, 45, 54},
    {{930, 930}, 20, 26, 0.12, 45, 55}, {{220, 760}, 12, 10, 0.12, 45, 56},
};

// Distance from the centre in radii, along a ragged coastline; 1 is the shore.
double isleRadius(const Isle& isle, double x, double y) {
    const double dx = (x - isle.centre.x()) / isle.radiusX, dy = (y - isle.centre.y()) / isle.radiusY;
    const double plain = std::hypot(dx, dy);
    const double lowest = 1.0 - isle.ragged / 2;
    if (plain * lowest > 1.2) return plain * lowest;  // far out at sea: no need for the coastline's noise
    return plain * (lowest + isle.ragged * fractalNoise(x / isle.scale, y / isle.scale, 4, isle.seed));
}

double mainlandRadius(double x, double y) {
    return std::min(isleRadius(kMainIsland, x, y), isleRadius(kHeadland, x, y));
}

bool isLake(double x, double y) {
    const double dx = (x - 1075) / 34.0, dy = (y - 345) / 22.0;
    return std::hypot(dx, dy) * (0.85 + 0.3 * valueNoise(x / 12.0, y / 12.0, 65)) < 1.0;
}

const CellMap& fields() {
    static const CellMap cells(kCourseSize, 62.0, 57);
    return cells;
}

QRgb fieldColour(int x, int y) {
    // Sunlit pasture seen from above: light greens, one shade apart.
    static const QRgb greens[] = {qRgb(126, 188, 86),  qRgb(144, 198, 94), qRgb(118, 180, 82),
                                  qRgb(160, 204, 104), qRgb(134, 192, 78), qRgb(166, 196, 112)};
    const NearestSeeds cell = fields().nearest(x, y);
    if ((cell.second - cell.nearest) < 3.0)
        return mixRgb(qRgb(176, 176, 166), qRgb(204, 202, 192), valueNoise(x / 2.0, y / 2.0, 58));
    QRgb colour = greens[hash2(cell.index, 0, 59) % 6];
    const double grass = fractalNoise(x / 6.0, y / 6.0, 2, 60) - 0.5;
    colour = mixRgb(colour, grass > 0 ? qRgb(184, 214, 120) : qRgb(104, 160, 70), std::abs(grass) * 0.5);
    const double rock = fractalNoise(x / 40.0, y / 40.0, 3, 61);
    if (rock > 0.7) colour = mixRgb(colour, qRgb(182, 182, 172), (rock - 0.7) * 6.0);
    return colour;
}

QRgb rockColour(int x, int y) {
    const double n = fractalNoise(x / 5.0, y / 5.0, 3, 62);
    return mixRgb(qRgb(164, 164, 156), qRgb(216, 214, 206), n);
}

QRgb shoreColour(double radius, int x, int y, bool farmed) {
    if (radius < 0.9 && farmed)
        return isLake(x, y) ? mixRgb(qRgb(70, 130, 150), qRgb(96, 156, 172), valueNoise(x / 5.0, y / 5.0, 66))
                            : fieldColour(x, y);
    if (radius < 1.0) return rockColour(x, y);
    QRgb sea = courseSeaColour(x, y);
    const double surf = 1.0 - (radius - 1.0) / 0.06 - 0.5 * valueNoise(x / 6.0, y / 6.0, 63);
    if (surf > 0) sea = mixRgb(sea, qRgb(232, 240, 240), std::min(1.0, surf * 1.5));
    return sea;
}

QRgb irelandColour(int x, int y) {
    const double mainland = mainlandRadius(x, y);
    if (mainland < 1.1) return shoreColour(mainland, x, y, true);
    for (const Isle& skerry : kSkerries) {
        const double radius = isleRadius(skerry, x, y);
        if (radius < 1.1) return shoreColour(radius, x, y, false);
    }
    return courseSeaColour(x, y);
}

void paintCottagesAndLighthouse(QImage& map) {
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF cottages[] = {{1120, 280}, {1146, 296}, {1170, 400}};
    for (const QPointF& c : cottages) {
        // Slate roofs with whitewashed gable ends, seen from above.
        painter.fillRect(QRectF(c.x() + 3, c.y() + 3, 22, 12), QColor(30, 50, 20, 100));
        painter.fillRect(QRectF(c.x(), c.y(), 22, 12), QColor(72, 78, 88));
        painter.fillRect(QRectF(c.x(), c.y() + 5.5, 22, 1), QColor(120, 126, 136));
        painter.fillRect(QRectF(c.x(), c.y(), 2, 12), QColor(236, 234, 226));
        painter.fillRect(QRectF(c.x() + 20, c.y(), 2, 12), QColor(236, 234, 226));
    }
    // A lighthouse on the western point, its lamp room seen from above.
    const QPointF light(kMainIsland.centre.x() - kMainIsland.radiusX * 0.86, 272);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 40, 30, 100));
    painter.drawEllipse(light + QPointF(4, 4), 10, 10);
    painter.setBrush(QColor(245, 245, 240));
    painter.drawEllipse(light, 10, 10);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(light, 5, 5);
    painter.setBrush(QColor(250, 220, 90));
    painter.drawEllipse(light, 2.5, 2.5);
}

}  // namespace

QImage paintCourseWestOfIreland() {
    QImage map = blankCanvas(kCourseSize, kCourseSize, Qt::black);
    paintPixels(map, irelandColour);
    paintCottagesAndLighthouse(map);
    {
        QPainter painter(&map);
        painter.setRenderHint(QPainter::Antialiasing, true);
        paintBoat(painter, QPointF(700, 620), 250, 46, QColor(40, 70, 120));
    }
    paintLandingTarget(map, kLevelTargets[3]);
    return map;
}

}  // namespace picgen
