// SPDX-License-Identifier: GPL-2.0-or-later
// While a course grows from a speck to ground level, its edge must not show
// as a square on the sea: just inside the edge the course, as the jump draws
// it (each screen pixel the map pixel at its centre), has as much local
// contrast as the background just outside it. The typical window counts (the
// median): a window that holds an island or a boat shows the course itself.
#include "generated_pictures.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

struct Course {
    const char* key;
    const char* background;
    // From this size on, the windows just inside the edge hold open water or
    // sand only; a smaller course is all island, boats, floes or caravan
    // there, busier than any sea, and is only held to being no flatter.
    int openFrom;
};

void PrintTo(const Course& c, std::ostream* os) { *os << c.key << " over " << c.background; }

const Course kCourses[] = {
    {"course_1", "water", 98},  {"course_2", "water", 173}, {"course_3", "water", 760},
    {"course_4", "water", 244}, {"course_5", "sand", 760},
};

constexpr int kWindow = 16;        // local contrast: 16 x 16 pixel windows
constexpr double kAllowed = 0.10;  // inside and outside within 10 % of each other
constexpr int kSmallest = 50;      // a course's size when the jump starts
constexpr int kGround = 1400;      // and at ground level

double brightness(QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); }

// The standard deviation of brightness in the window at (left, top).
double windowDeviation(const std::function<QRgb(int, int)>& pixel, int left, int top) {
    double sum = 0, squares = 0;
    for (int y = top; y < top + kWindow; ++y)
        for (int x = left; x < left + kWindow; ++x) {
            const double b = brightness(pixel(x, y));
            sum += b;
            squares += b * b;
        }
    const double n = kWindow * kWindow;
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The background as the jump shows it: every whole window of the picture.
double backgroundContrast(const QImage& background) {
    const auto pixel = [&](int x, int y) { return background.pixel(x, y); };
    std::vector<double> windows;
    for (int y = 0; y + kWindow <= background.height(); y += kWindow)
        for (int x = 0; x + kWindow <= background.width(); x += kWindow)
            windows.push_back(windowDeviation(pixel, x, y));
    return median(windows);
}

// The map drawn `size` pixels square: the windows that touch its four edges
// from inside.
double edgeContrast(const QImage& map, int size) {
    const auto pixel = [&](int x, int y) {
        const int sx = static_cast<int>((2LL * x + 1) * map.width() / (2LL * size));
        const int sy = static_cast<int>((2LL * y + 1) * map.height() / (2LL * size));
        return map.pixel(sx, sy);
    };
    double total = 0;
    int windows = 0;
    const int far = size - kWindow;
    for (int along = 0; along <= far; along += kWindow) {
        for (const auto& [x, y] :
             {std::pair{along, 0}, std::pair{along, far}, std::pair{0, along}, std::pair{far, along}}) {
            total += windowDeviation(pixel, x, y);
            ++windows;
        }
    }
    return total / windows;
}

// The sizes a course takes on its way down, closer together while it is small.
std::vector<int> sizesOfAJump() {
    std::vector<int> sizes;
    for (double size = kSmallest; size < kGround; size *= 1.12) sizes.push_back(static_cast<int>(size));
    sizes.push_back(kGround);
    return sizes;
}

class CourseEdge : public testing::TestWithParam<Course> {};

TEST_P(CourseEdge, HasTheLocalContrastOfTheBackgroundAtEverySize) {
    const Course& course = GetParam();
    const QImage map = loadPicture(course.key);
    const QImage background = loadPicture(course.background);
    ASSERT_FALSE(map.isNull());
    ASSERT_FALSE(background.isNull());
    const double outside = backgroundContrast(background);
    double worstOpen = 0;
    std::ostringstream figures;
    for (int size : sizesOfAJump()) {
        const double inside = edgeContrast(map, size);
        const double ratio = inside / outside;
        figures << " " << size << ":" << std::lround(ratio * 100);
        EXPECT_GE(ratio, 1.0 - kAllowed) << "drawn " << size << " pixels wide, the edge is flatter than the "
                                         << course.background << ": " << inside << " inside, " << outside << " outside";
        if (size < course.openFrom) continue;
        EXPECT_LE(ratio, 1.0 + kAllowed) << "drawn " << size << " pixels wide: " << inside << " inside, " << outside
                                         << " outside";
        worstOpen = std::max(worstOpen, std::abs(ratio - 1.0));
    }
    // The figures, for whoever tunes the pictures: size:inside as % of outside.
    std::cout << course.key << ": at most " << std::lround(worstOpen * 100) << " % off from " << course.openFrom
              << " pixels;" << figures.str() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseEdge, testing::ValuesIn(kCourses),
                         [](const testing::TestParamInfo<Course>& info) { return std::string(info.param.key); });

}  // namespace
