// SPDX-License-Identifier: GPL-2.0-or-later
// At ground level the open canopy, 64 pixels wide, hangs right over the
// target: a player still tells the two apart and sees where the target lies.
#include "contrast.h"
#include "game/landing_targets.h"
#include "generated_pictures.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QRect>
#include <algorithm>

namespace {

constexpr int kCanopyReach = 32;  // half the canopy's width at ground level
constexpr int kFrame = 6;         // the frame around a target is part of it, not a mark
constexpr int kMarkReach = 96;    // the marks show this far from the centre, or further

// Map pixels of the judged inside, as the game's bounds give them.
QRect insideOf(int level) {
    const TargetZone& zone = kLevelTargets[size_t(level)];
    const int centre = kGroundSize / 2;
    return QRect(QPoint(centre - zone.MaxX + 1, centre - zone.MaxY + 1),
                 QPoint(centre - zone.MinX - 1, centre - zone.MinY - 1));
}

QRgb commonestColour(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    return std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

class TargetInSight : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        map = loadPicture(QString("course_%1").arg(GetParam()));
        ASSERT_EQ(map.width(), kGroundSize);
    }
    QImage map;
};

TEST_P(TargetInSight, CanopyStandsOutFromTheTarget) {
    const QRgb target = commonestColour(map, insideOf(GetParam()));
    const QImage chute = loadPicture("chute");
    int cloth = 0, standsOut = 0;
    for (int y = 0; y < chute.height(); ++y)
        for (int x = 0; x < chute.width(); ++x) {
            if (isKey(chute.pixel(x, y))) continue;
            ++cloth;
            standsOut += contrastRatio(chute.pixel(x, y), target) >= 3.0;
        }
    ASSERT_GT(cloth, 0);
    RecordProperty("standing_out_share", std::to_string(double(standsOut) / cloth));
    EXPECT_GE(standsOut, cloth * 95 / 100)
        << standsOut << " of " << cloth << " canopy pixels against " << QColor(target).name().toStdString();
}

// Along each axis, between the target's frame (or the canopy's edge, if that
// is further out) and kMarkReach, something light meets something dark.
TEST_P(TargetInSight, MarksReachBeyondTheCanopyOnEverySide) {
    const QRect inside = insideOf(GetParam());
    const QPoint centre = inside.center();
    struct Side {
        const char* name;
        int dx, dy, halfExtent;
    };
    const Side sides[] = {{"left of", -1, 0, inside.width() / 2},
                          {"right of", 1, 0, inside.width() / 2},
                          {"above", 0, -1, inside.height() / 2},
                          {"below", 0, 1, inside.height() / 2}};
    for (const Side& side : sides) {
        double lightest = 0, darkest = 1;
        for (int d = std::max(side.halfExtent + kFrame + 2, kCanopyReach + 1); d <= kMarkReach; ++d) {
            const double l = relativeLuminance(map.pixel(centre + QPoint(side.dx, side.dy) * d));
            lightest = std::max(lightest, l);
            darkest = std::min(darkest, l);
        }
        EXPECT_GE((lightest + 0.05) / (darkest + 0.05), 3.0) << "no mark shows " << side.name << " the target";
    }
}

INSTANTIATE_TEST_SUITE_P(Courses, TargetInSight, testing::Range(1, 6),
                         [](const testing::TestParamInfo<int>& info) { return "level_" + std::to_string(info.param); });

}  // namespace
