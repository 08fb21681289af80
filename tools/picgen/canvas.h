// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Shared painting helpers: supersampled vector painting, hard-edged keying
// against the game's transparent colour, and 24-bit bitmap output.
#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

class QPainter;

namespace picgen {

// The game skips exactly this colour when it draws a keyed picture.
inline constexpr QRgb kKeyColour = 0xFFFF00FFu;

QImage blankCanvas(int width, int height, QColor fill);

// Paints at `factor` times the size with antialiasing and shrinks the result
// smoothly; the painter is already scaled, so `paint` works in final pixels.
QImage paintSupersampled(int width, int height, int factor, const std::function<void(QPainter&)>& paint);

// Turns soft alpha edges into hard ones: a pixel at least half covered keeps its
// own (unblended) colour, the rest becomes the key colour. Blending an edge into
// magenta would leave a pink halo once the key drops the pure pixels.
QImage keyOut(const QImage& painted);

// Nudges opaque pixels that sit close to the key colour (they would turn
// see-through on a 16-bit display, or show as a pink fringe) away from it.
void clearNearKey(QImage& image);

bool isNearKey(QRgb pixel);

// The average of every pixel, rounded per channel.
QRgb meanColour(const QImage& image);

QColor mix(const QColor& a, const QColor& b, double t);
QRgb mixRgb(QRgb a, QRgb b, double t);
double smoothStep(double edge0, double edge1, double x);

bool saveBitmap(const QImage& image, const QString& path);

}  // namespace picgen
