// SPDX-License-Identifier: GPL-2.0-or-later
// A course map grows from a speck to 1400 pixels over its background; its
// border fades into the background's own colour, so no square seam shows.
#include "generated_pictures.h"

#include <gtest/gtest.h>
#include <cmath>
#include <ostream>

namespace {

struct Course {
    const char* key;
    const char* background;  // what the jump draws behind it
};

void PrintTo(const Course& c, std::ostream* os) { *os << c.key << " over " << c.background; }

const Course kCourses[] = {
    {"course_1", "water"}, {"course_2", "water"}, {"course_3", "water"}, {"course_4", "water"}, {"course_5", "sand"},
};

// Drawn at its smallest (50 pixels), the map's outermost samples come from
// this far inside its edge.
constexpr int kBorder = 28;
constexpr int kTolerance = 10;  // per channel, from the background's mean

QRgb meanColour(const QImage& image) {
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    const double n = double(image.width()) * image.height();
    return qRgb(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n)));
}

class CourseBorder : public testing::TestWithParam<Course> {};

TEST_P(CourseBorder, FadesIntoTheColourOfItsBackground) {
    const QImage map = loadPicture(GetParam().key);
    const QRgb mean = meanColour(loadPicture(GetParam().background));
    ASSERT_FALSE(map.isNull());
    auto off = [mean](QRgb p) {
        return std::max({std::abs(qRed(p) - qRed(mean)), std::abs(qGreen(p) - qGreen(mean)),
                         std::abs(qBlue(p) - qBlue(mean))}) > kTolerance;
    };
    int seam = 0;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const bool border = std::min({x, y, map.width() - 1 - x, map.height() - 1 - y}) < kBorder;
            if (border && off(map.pixel(x, y))) ++seam;
        }
    EXPECT_EQ(seam, 0) << "border pixels stand out from " << GetParam().background << "'s mean colour "
                       << QColor(mean).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseBorder, testing::ValuesIn(kCourses),
                         [](const testing::TestParamInfo<Course>& info) { return std::string(info.param.key); });

}  // namespace
