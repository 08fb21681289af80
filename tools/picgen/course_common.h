// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Small helpers the course painters share.
#include "game/landing_targets.h"

#include <QColor>
#include <QImage>
#include <QPointF>

class QPainter;
class QPainterPath;

namespace picgen {

// A course map is painted at the size it is drawn at ground level.
inline constexpr int kCourseSize = kGroundSize;

// A course starts as the plain sea of the water background, at the same scale,
// so its edge disappears against the background at ground level.
QImage openSeaCourse();

// A course map grows from a speck over the water (or sand) background, whose
// texture it cannot follow at every scale: towards its border the open water
// (or sand) of a course gives way to the background's mean colour with only
// the background's fine texture on it, as busy as the background at every
// size the course is drawn, so no square seam shows. Land and ice keep their
// own colours; they stay clear of the border.
QRgb fadeIntoWater(QRgb colour, int x, int y);
QRgb fadeIntoSand(QRgb colour, int x, int y);

// The open sea of a course, fading into the water background at its border.
QRgb courseSeaColour(int x, int y);

// Foam in a ring around a floating or stranded shape: the painter draws it first.
void paintFoamHalo(QPainter& painter, const QPainterPath& shape, double width);

// A widening wedge of foam behind a vessel pointing up (towards negative y),
// fading out between the stern and the wake's far end.
void paintWake(QPainter& painter, double sternHalfWidth, double sternY, double endHalfWidth, double endY, int opacity);

// A small boat seen from above: hull, deck and wake.
void paintBoat(QPainter& painter, QPointF at, double headingDegrees, double length, QColor hull);

}  // namespace picgen
