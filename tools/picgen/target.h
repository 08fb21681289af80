#pragma once
// Landing targets. A level's target is judged on the course scroll, with
// exclusive bounds; at ground level the course is 1400 pixels square and
// centred on the faller, so scroll (x, y) stands over map pixel (700 - x, 700 - y).
#include <QImage>
#include <QRect>

namespace picgen {

struct ScrollBounds {
    int minX, maxX, minY, maxY;
};

inline constexpr int kGroundMapSize = 1400;
inline constexpr ScrollBounds kOpenSeaTarget{75, 130, 75, 130};     // levels 1 and 4
inline constexpr ScrollBounds kReefTarget{365, 435, -335, -275};    // level 2
inline constexpr ScrollBounds kIslandTarget{-584, -519, 544, 604};  // levels 3 and 5
inline constexpr QRgb kTargetColour = 0xFFFF6A00u;

// Map pixels (at 1400) whose landing counts as inside; both corners included.
QRect insidePixels(const ScrollBounds& bounds);

// Fills exactly the inside pixels with the target colour and frames them just
// outside, dark then light, so the edge shows on sea, sand, grass and ice.
void paintLandingTarget(QImage& map, const ScrollBounds& bounds);

}  // namespace picgen
