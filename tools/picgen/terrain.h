// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Ground textures shared by the jump backgrounds and the course maps, so that
// a course blends into the background it is drawn over.
#include <QImage>
#include <functional>

namespace picgen {

// `whitecaps` false leaves out the sparse bright streaks, for a texture as
// busy everywhere.
QRgb seaColour(double x, double y, bool whitecaps = true);
// `relief` scales the light and shade of the dunes: 1 is a low sun.
QRgb sandColour(double x, double y, double relief);

// Sets every pixel of an RGB32 image from a function of its position.
void paintPixels(QImage& image, const std::function<QRgb(int x, int y)>& colourAt);

}  // namespace picgen
