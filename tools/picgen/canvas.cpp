// SPDX-License-Identifier: GPL-2.0-or-later
#include "canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace picgen {

// Format_RGB32 stores each pixel as 0xffRRGGBB, so the canvas starts fully opaque in the fill
// colour.
QImage blankCanvas(int width, int height, QColor fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Each final pixel is the smooth average of a factor x factor block of painted samples. For
// example, 64 x 64 at factor 4 paints 256 x 256. The surface starts transparent, so anything left
// unpainted keeps alpha 0, which keyOut then turns into the key colour.
QImage paintSupersampled(int width, int height, int factor, const std::function<void(QPainter&)>& paint) {
    QImage big(width * factor, height * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The painter is scoped so that it ends before big is read and scaled.
        QPainter painter(&big);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(factor, factor);
        paint(painter);
    }
    return big.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage keyOut(const QImage& painted) {
    // Premultiplied pixels are converted to straight alpha first. A half-covered pixel then keeps
    // its own colour, not one darkened by its coverage, once its alpha is dropped.
    const QImage straight = painted.convertToFormat(QImage::Format_ARGB32);
    QImage out(straight.size(), QImage::Format_RGB32);
    for (int y = 0; y < straight.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        // For example, an edge pixel at alpha 100 becomes the key, while one at alpha 200 keeps
        // its colour with alpha forced to 255.
        for (int x = 0; x < straight.width(); ++x) dst[x] = qAlpha(src[x]) >= 128 ? (src[x] | 0xFF000000u) : kKeyColour;
    }
    // This runs after keying, so the exact key pixels just written are left alone while painted
    // colours close to the key are moved.
    clearNearKey(out);
    return out;
}

// For example, (230, 40, 210) is near the key and (230, 70, 210) is not.
bool isNearKey(QRgb pixel) { return qRed(pixel) > 200 && qBlue(pixel) > 200 && qGreen(pixel) < 60; }

void clearNearKey(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to 255 so that the comparison with kKeyColour ignores whatever alpha
            // the image holds.
            const QRgb p = line[x] | 0xFF000000u;
            // Only green changes, raised to 72, which is above the limit of 60. For example, (230,
            // 40, 210) becomes (230, 72, 210) and no longer counts as near.
            if (p != kKeyColour && isNearKey(p)) line[x] = qRgb(qRed(p), 72, qBlue(p));
        }
    }
}

QRgb meanColour(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    double red = 0, green = 0, blue = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            red += qRed(line[x]);
            green += qGreen(line[x]);
            blue += qBlue(line[x]);
        }
    }
    // An empty image would divide by zero; the max makes it yield black instead.
    const double n = std::max(1.0, double(rgb.width()) * rgb.height());
    return qRgb(int(std::lround(red / n)), int(std::lround(green / n)), int(std::lround(blue / n)));
}

QColor mix(const QColor& a, const QColor& b, double t) { return QColor::fromRgb(mixRgb(a.rgb(), b.rgb(), t)); }

QRgb mixRgb(QRgb a, QRgb b, double t) {
    // Because t is clamped, each channel stays between its two ends. qRgb gives alpha 255 whatever
    // the inputs hold.
    t = std::clamp(t, 0.0, 1.0);
    // For example, ca 100, cb 200 and t 0.25 give 125.
    auto channel = [t](int ca, int cb) { return int(std::lround(ca + (cb - ca) * t)); };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)));
}

double smoothStep(double edge0, double edge1, double x) {
    // The result is 0 at or below edge0 and 1 at or above edge1, with zero slope at both ends;
    // halfway gives 0.5.
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

bool saveBitmap(const QImage& image, const QString& path) {
    // RGB888 drops alpha, so the bitmap is written at 24 bits per pixel.
    return image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

}  // namespace picgen
