// SPDX-License-Identifier: GPL-2.0-or-later
#include "canvas.h"
#include "pictures.h"
#include "terrain.h"

namespace picgen {

namespace {
constexpr int kBackgroundWidth = 390;
constexpr int kBackgroundHeight = 380;
}  // namespace

// The open sea seen from a few thousand feet; courses 1 to 4 sit on it.
QImage paintWater() {
    QImage image = blankCanvas(kBackgroundWidth, kBackgroundHeight, Qt::black);
    paintPixels(image, [](int x, int y) { return seaColour(x + 3000, y + 3000); });
    return image;
}

// Desert dunes for the course over the sand, seen from high up: softer than
// the course's own, so its dunes fading out at its border cut no stripe short.
QImage paintSand() {
    QImage image = blankCanvas(kBackgroundWidth, kBackgroundHeight, Qt::black);
    paintPixels(image, [](int x, int y) { return sandColour(x + 3000, y + 3000, 0.25); });
    return image;
}

}  // namespace picgen
