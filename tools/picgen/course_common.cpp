// SPDX-License-Identifier: GPL-2.0-or-later
#include "course_common.h"

#include "canvas.h"
#include "pictures.h"
#include "terrain.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace picgen {

QImage openSeaCourse() {
    QImage image = blankCanvas(kCourseSize, kCourseSize, Qt::black);
    paintPixels(image, courseSeaColour);
    return image;
}

namespace {

// Drawn small, a course is sampled sparsely: at its smallest a screen pixel
// next to its edge stands for 28 map pixels, so a 16-pixel stretch inside the
// edge shows 448 map pixels of it. Up to there the map carries only the fine
// texture of its background (what changes within 16 pixels: ripples, grain,
// whitecaps) around the background's mean colour, which looks the same
// sampled at any spacing and as busy as the background beside it; further
// in, the course's own ground takes over.
constexpr double kFineOnlyBand = 460;
constexpr double kFadeEnd = 620;
constexpr int kFineWindow = 16;
constexpr double kGroundOffset = 5000;  // another stretch of the same ground

double brightness(double red, double green, double blue) { return 0.299 * red + 0.587 * green + 0.114 * blue; }

// How busy a background looks: the spread of brightness within a typical
// 16 x 16 pixel square of it (the median: whitecaps are few).
double localSpread(const QImage& background) {
    std::vector<double> spreads;
    for (int top = 0; top + kFineWindow <= background.height(); top += kFineWindow)
        for (int left = 0; left + kFineWindow <= background.width(); left += kFineWindow) {
            double sum = 0, squared = 0;
            for (int y = top; y < top + kFineWindow; ++y)
                for (int x = left; x < left + kFineWindow; ++x) {
                    const QRgb p = background.pixel(x, y);
                    const double b = brightness(qRed(p), qGreen(p), qBlue(p));
                    sum += b;
                    squared += b * b;
                }
            const double n = kFineWindow * kFineWindow;
            spreads.push_back(std::sqrt(std::max(0.0, squared / n - (sum / n) * (sum / n))));
        }
    if (spreads.empty()) return 0;
    std::nth_element(spreads.begin(), spreads.begin() + spreads.size() / 2, spreads.end());
    return spreads[spreads.size() / 2];
}

// Sums of each channel over the rectangle from the origin to each pixel.
class ChannelSums {
public:
    explicit ChannelSums(const QImage& image) : n_(image.width() + 1), sums_(size_t(n_) * (image.height() + 1) * 3) {
        for (int y = 1; y <= image.height(); ++y)
            for (int x = 1; x < n_; ++x) {
                const QRgb p = image.pixel(x - 1, y - 1);
                const int channel[3] = {qRed(p), qGreen(p), qBlue(p)};
                for (int c = 0; c < 3; ++c)
                    at(x, y, c) = channel[c] + at(x - 1, y, c) + at(x, y - 1, c) - at(x - 1, y - 1, c);
            }
    }
    // The mean of channel `c` over [x0, x1) x [y0, y1).
    double mean(int x0, int y0, int x1, int y1, int c) const {
        const double area = double(x1 - x0) * (y1 - y0);
        return double(at(x1, y1, c) - at(x0, y1, c) - at(x1, y0, c) + at(x0, y0, c)) / area;
    }

private:
    int64_t& at(int x, int y, int c) { return sums_[(size_t(y) * n_ + x) * 3 + c]; }
    int64_t at(int x, int y, int c) const { return sums_[(size_t(y) * n_ + x) * 3 + c]; }
    int n_;
    std::vector<int64_t> sums_;
};

// `ground` less its mean over the 16 x 16 pixels around each pixel, each
// pixel's three channels in a row; `spread` is the brightness's spread of it.
std::vector<double> detail(const std::function<QRgb(double, double)>& ground, double& spread) {
    QImage image = blankCanvas(kCourseSize, kCourseSize, Qt::black);
    paintPixels(image, [&](int x, int y) { return ground(x + kGroundOffset, y + kGroundOffset); });
    const ChannelSums sums(image);
    const int half = kFineWindow / 2;
    std::vector<double> fine(size_t(kCourseSize) * kCourseSize * 3);
    double sum = 0, squared = 0;
    for (int y = 0; y < kCourseSize; ++y)
        for (int x = 0; x < kCourseSize; ++x) {
            const int x0 = std::max(0, x - half), x1 = std::min(kCourseSize, x + half);
            const int y0 = std::max(0, y - half), y1 = std::min(kCourseSize, y + half);
            const QRgb p = image.pixel(x, y);
            const int channel[3] = {qRed(p), qGreen(p), qBlue(p)};
            double* out = &fine[(size_t(y) * kCourseSize + x) * 3];
            for (int c = 0; c < 3; ++c) out[c] = channel[c] - sums.mean(x0, y0, x1, y1, c);
            const double b = brightness(out[0], out[1], out[2]);
            sum += b;
            squared += b * b;
        }
    const double n = double(kCourseSize) * kCourseSize;
    spread = std::sqrt(std::max(1e-9, squared / n - (sum / n) * (sum / n)));
    return fine;
}

// The fine detail of `ground` around the background's mean colour, as busy
// as `background` typically is. Nothing in it is larger than the squares,
// so sampled at any spacing it looks as busy; `ground` must be evenly busy
// (no sparse marks such as whitecaps, which sampled sparsely crowd together).
QImage fineTexture(const std::function<QRgb(double, double)>& ground, const QImage& background) {
    double spread = 0;
    const std::vector<double> fine = detail(ground, spread);
    const double gain = localSpread(background) / spread;
    const QRgb centre = meanColour(background);
    const int middle[3] = {qRed(centre), qGreen(centre), qBlue(centre)};
    QImage image = blankCanvas(kCourseSize, kCourseSize, Qt::black);
    for (int y = 0; y < kCourseSize; ++y)
        for (int x = 0; x < kCourseSize; ++x) {
            const double* in = &fine[(size_t(y) * kCourseSize + x) * 3];
            int out[3];
            for (int c = 0; c < 3; ++c) out[c] = std::clamp(int(std::lround(middle[c] + gain * in[c])), 0, 255);
            image.setPixel(x, y, qRgb(out[0], out[1], out[2]));
        }
    return image;
}

QRgb fadeBorder(QRgb colour, int x, int y, const QImage& fine) {
    const int edge = std::min({x, y, kCourseSize - 1 - x, kCourseSize - 1 - y});
    if (edge >= kFadeEnd) return colour;
    return mixRgb(fine.pixel(x, y), colour, smoothStep(kFineOnlyBand, kFadeEnd, edge));
}

}  // namespace

QRgb fadeIntoWater(QRgb colour, int x, int y) {
    static const QImage fine = fineTexture([](double x, double y) { return seaColour(x, y, false); }, paintWater());
    return fadeBorder(colour, x, y, fine);
}

QRgb fadeIntoSand(QRgb colour, int x, int y) {
    static const auto sand = [](double x, double y) { return sandColour(x, y, 0.25); };
    static const QImage fine = fineTexture(sand, paintSand());
    return fadeBorder(colour, x, y, fine);
}

QRgb courseSeaColour(int x, int y) { return fadeIntoWater(seaColour(x, y), x, y); }

void paintFoamHalo(QPainter& painter, const QPainterPath& shape, double width) {
    painter.save();
    for (int ring = 3; ring >= 1; --ring) {
        QPainterPathStroker stroker;
        stroker.setWidth(width * ring / 1.5);
        stroker.setJoinStyle(Qt::RoundJoin);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 232, 236, 50 + 30 * (3 - ring)));
        painter.drawPath(stroker.createStroke(shape));
    }
    painter.restore();
}

void paintWake(QPainter& painter, double sternHalfWidth, double sternY, double endHalfWidth, double endY, int opacity) {
    QPainterPath wake;
    wake.moveTo(-sternHalfWidth, sternY);
    wake.lineTo(-endHalfWidth, endY);
    wake.lineTo(endHalfWidth, endY);
    wake.lineTo(sternHalfWidth, sternY);
    QLinearGradient fade(0, sternY, 0, endY);
    fade.setColorAt(0, QColor(225, 235, 240, opacity));
    fade.setColorAt(1, QColor(225, 235, 240, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawPath(wake);
}

void paintBoat(QPainter& painter, QPointF at, double headingDegrees, double length, QColor hull) {
    painter.save();
    painter.translate(at);
    painter.rotate(headingDegrees);
    const double w = length * 0.3;
    paintWake(painter, w * 0.4, length * 0.45, w * 2.2, length * 3.2, 170);

    QPainterPath body;
    body.moveTo(0, -length / 2);
    body.cubicTo(w / 2, -length * 0.3, w / 2, length * 0.1, w / 2, length / 2);
    body.lineTo(-w / 2, length / 2);
    body.cubicTo(-w / 2, length * 0.1, -w / 2, -length * 0.3, 0, -length / 2);
    painter.setBrush(hull);
    painter.setPen(QPen(hull.darker(160), length * 0.03));
    painter.drawPath(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(236, 236, 230));
    painter.drawRoundedRect(QRectF(-w * 0.3, -length * 0.05, w * 0.6, length * 0.3), 2, 2);
    painter.restore();
}

}  // namespace picgen
