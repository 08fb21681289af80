#include "terrain.h"

#include "canvas.h"
#include "noise.h"

#include <cmath>

namespace picgen {

QRgb seaColour(double x, double y) {
    static const QRgb deep = qRgb(16, 50, 88), light = qRgb(38, 86, 126);
    static const QRgb foam = qRgb(214, 226, 232);
    const double swell = fractalNoise(x / 170.0, y / 170.0, 3, 11);
    const double bands = std::sin((x * 0.55 + y * 0.83) / 9.0 + 7.0 * fractalNoise(x / 80.0, y / 80.0, 2, 12));
    const double grain = valueNoise(x / 2.0, y / 2.0, 14) - 0.5;
    QRgb colour = mixRgb(deep, light, 0.22 + 0.55 * swell + 0.07 * bands + 0.08 * grain);
    // Whitecaps: short streaks along the wind, only on the higher swell.
    const double cap = valueNoise(x / 4.0, y / 1.6, 13);
    if (cap > 0.9 && swell > 0.45 && bands > 0.1) colour = mixRgb(colour, foam, (cap - 0.9) * 6.0);
    return colour;
}

QRgb sandColour(double x, double y) {
    static const QRgb shade = qRgb(176, 124, 74), base = qRgb(214, 168, 108);
    static const QRgb lit = qRgb(238, 204, 146);
    // Crescent dunes: a long gentle windward rise and a short steep slip face.
    const double warp = 2.2 * fractalNoise(x / 260.0, y / 260.0, 3, 21);
    const double phase = (x * 0.32 + y * 0.95) / 70.0 + warp;
    const double p = phase - std::floor(phase);
    double light;
    if (p < 0.78)
        light = 0.45 + 0.5 * (p / 0.78);
    else
        light = -0.25 + 0.4 * ((1.0 - p) / 0.22);
    const double ripple = std::sin((x * 0.9 - y * 0.44) / 2.2 + 3.0 * valueNoise(x / 20.0, y / 20.0, 22));
    const double tone = fractalNoise(x / 120.0, y / 120.0, 2, 23) - 0.5;
    light += 0.05 * ripple + 0.2 * tone;
    return light >= 0.5 ? mixRgb(base, lit, (light - 0.5) * 2.0) : mixRgb(shade, base, light * 2.0);
}

void paintPixels(QImage& image, const std::function<QRgb(int x, int y)>& colourAt) {
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = colourAt(x, y);
    }
}

}  // namespace picgen
