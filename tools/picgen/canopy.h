// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A round canopy with a small jumper under it, seen from the side: the maker's
// emblem and the window icon both use it.
#include <QColor>
#include <QRectF>

class QPainter;

namespace picgen {

// Paints the canopy and jumper inside `box`; `gores` alternate between the two colours.
void paintRoundCanopy(QPainter& painter, const QRectF& box, const QColor& first, const QColor& second,
                      const QColor& lines);

}  // namespace picgen
