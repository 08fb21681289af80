// SPDX-License-Identifier: GPL-2.0-or-later
// A landing that looks inside the target is inside, and one that looks outside
// is outside: the painted target covers exactly the scroll values the game
// accepts. At ground level the course is 1400 pixels square and centred on the
// faller, so scroll (x, y) stands over map pixel (700 - x, 700 - y).
#include "game/landing_targets.h"
#include "generated_pictures.h"

#include <gtest/gtest.h>
#include <QRect>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

struct Level {
    int number;
    int minX, maxX, minY, maxY;  // exclusive scroll bounds of the level's target
};

std::vector<Level> levels() {
    std::vector<Level> all;
    for (int n = 1; n < int(kLevelTargets.size()); ++n) {
        const TargetZone& zone = kLevelTargets[size_t(n)];
        all.push_back({n, zone.MinX, zone.MaxX, zone.MinY, zone.MaxY});
    }
    return all;
}

void PrintTo(const Level& l, std::ostream* os) {
    *os << "level " << l.number << " (" << l.minX << " < x < " << l.maxX << ", " << l.minY << " < y < " << l.maxY
        << ")";
}

bool isTargetColour(QRgb p) { return std::abs(qRed(p) - 255) < 24 && std::abs(qGreen(p) - 106) < 30 && qBlue(p) < 40; }

class LandingTarget : public testing::TestWithParam<Level> {
protected:
    void SetUp() override {
        map = loadPicture(QString("course_%1").arg(GetParam().number));
        ASSERT_FALSE(map.isNull());
        scale = map.width() / 1400.0;
    }

    // Map pixel under the faller at the given scroll, at the map's own size.
    QPoint under(int scrollX, int scrollY) const {
        return QPoint(int(std::floor((700 - scrollX) * scale)), int(std::floor((700 - scrollY) * scale)));
    }

    bool targetAt(int scrollX, int scrollY) const { return isTargetColour(map.pixel(under(scrollX, scrollY))); }

    QImage map;
    double scale = 1.0;
};

// The rim of the inside scrolls and a ring a little further in; the middle
// carries the bull's-eye.
TEST_P(LandingTarget, CoversTheEdgeOfEveryScrollThatLandsInside) {
    const Level& l = GetParam();
    for (int x = l.minX + 1; x < l.maxX; ++x)
        for (int y : {l.minY + 1, l.minY + 4, l.maxY - 4, l.maxY - 1})
            EXPECT_TRUE(targetAt(x, y)) << "scroll " << x << ", " << y << " lands inside";
    for (int y = l.minY + 1; y < l.maxY; ++y)
        for (int x : {l.minX + 1, l.minX + 4, l.maxX - 4, l.maxX - 1})
            EXPECT_TRUE(targetAt(x, y)) << "scroll " << x << ", " << y << " lands inside";
}

TEST_P(LandingTarget, StopsAtTheBoundsThatLandOutside) {
    const Level& l = GetParam();
    for (int offset : {0, 3}) {
        for (int x = l.minX - 3; x <= l.maxX + 3; ++x) {
            EXPECT_FALSE(targetAt(x, l.minY - offset)) << "scroll " << x << ", " << l.minY - offset;
            EXPECT_FALSE(targetAt(x, l.maxY + offset)) << "scroll " << x << ", " << l.maxY + offset;
        }
        for (int y = l.minY - 3; y <= l.maxY + 3; ++y) {
            EXPECT_FALSE(targetAt(l.minX - offset, y)) << "scroll " << l.minX - offset << ", " << y;
            EXPECT_FALSE(targetAt(l.maxX + offset, y)) << "scroll " << l.maxX + offset << ", " << y;
        }
    }
}

TEST_P(LandingTarget, IsTheOnlyTargetOnTheMap) {
    const Level& l = GetParam();
    const QRect inside(under(l.maxX - 1, l.maxY - 1), under(l.minX + 1, l.minY + 1));
    int stray = 0;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (!inside.contains(x, y) && isTargetColour(map.pixel(x, y))) ++stray;
    EXPECT_EQ(stray, 0) << "something else on the map looks like the target";
}

INSTANTIATE_TEST_SUITE_P(Courses, LandingTarget, testing::ValuesIn(levels()),
                         [](const testing::TestParamInfo<Level>& info) {
                             return "level_" + std::to_string(info.param.number);
                         });

}  // namespace
