// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Landing targets. A level's target is judged on the course scroll, with
// exclusive bounds (game/landing_targets.h); at ground level the course is
// 1400 pixels square and centred on the faller, so scroll (x, y) stands over
// map pixel (700 - x, 700 - y).
#include "game/landing_targets.h"

#include <QImage>
#include <QRect>

namespace picgen {

inline constexpr QRgb kTargetColour = 0xFFFF6A00u;

// Map pixels (at 1400) whose landing counts as inside; both corners included.
QRect insidePixels(const TargetZone& zone);

// Fills exactly the inside pixels with the target colour and frames them just
// outside, dark then light, so the edge shows on sea, sand, grass and ice.
// Around the frame a ring and a striped cross reach well beyond the open
// canopy, so the target stays in sight when the faller hangs right over it.
void paintLandingTarget(QImage& map, const TargetZone& zone);

}  // namespace picgen
