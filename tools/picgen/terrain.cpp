// SPDX-License-Identifier: GPL-2.0-or-later
#include "terrain.h"

#include "canvas.h"
#include "noise.h"

#include <cmath>

namespace picgen {

QRgb seaColour(double x, double y, bool whitecaps) {
    // A bright tropical sea: even its deepest blue-green is light enough for
    // the jump's pure-blue texts to stand out.
    static const QRgb deep = qRgb(52, 176, 204), light = qRgb(128, 222, 228);
    static const QRgb foam = qRgb(236, 248, 248);
    const double swell = fractalNoise(x / 170.0, y / 170.0, 3, 11);
    const double bands = std::sin((x * 0.55 + y * 0.83) / 9.0 + 7.0 * fractalNoise(x / 80.0, y / 80.0, 2, 12));
    const double grain = valueNoise(x / 2.0, y / 2.0, 14) - 0.5;
    QRgb colour = mixRgb(deep, light, 0.3 + 0.45 * swell + 0.05 * bands + 0.06 * grain);
    // Whitecaps: short streaks along the wind, only on the higher swell.
    const double cap = valueNoise(x / 4.0, y / 1.6, 13);
    if (whitecaps && cap > 0.9 && swell > 0.45 && bands > 0.1) colour = mixRgb(colour, foam, (cap - 0.9) * 6.0);
    return colour;
}

QRgb sandColour(double x, double y, double relief) {
    // Light sand: the slip faces are shaded, never dark.
    static const QRgb shade = qRgb(206, 162, 110), base = qRgb(232, 200, 148);
    static const QRgb lit = qRgb(248, 228, 188);
    // Crescent dunes: a long gentle windward rise and a short steep slip face.
    const double warp = 2.2 * fractalNoise(x / 260.0, y / 260.0, 3, 21);
    const double phase = (x * 0.32 + y * 0.95) / 70.0 + warp;
    const double p = phase - std::floor(phase);
    double light;
    if (p < 0.78)
        light = 0.45 + 0.5 * (p / 0.78);
    else
        light = 0.1 + 0.35 * ((1.0 - p) / 0.22);
    const double ripple = std::sin((x * 0.9 - y * 0.44) / 2.2 + 3.0 * valueNoise(x / 20.0, y / 20.0, 22));
    const double tone = fractalNoise(x / 120.0, y / 120.0, 2, 23) - 0.5;
    light += 0.05 * ripple + 0.2 * tone;
    light = 0.5 + relief * (light - 0.5);
    return light >= 0.5 ? mixRgb(base, lit, (light - 0.5) * 2.0) : mixRgb(shade, base, light * 2.0);
}

void paintPixels(QImage& image, const std::function<QRgb(int x, int y)>& colourAt) {
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = colourAt(x, y);
    }
}

}  // namespace picgen
