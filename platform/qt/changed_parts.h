// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QImage>
#include <QPoint>
#include <QRegion>

// Brings `shown` up to date with the part of `frame` that starts at `from`
// (as large as `shown`), copying only what differs, and says where that is:
// for each band of a few rows, the span of columns that changed in it. A
// window repaints those parts alone. Both images are RGB32.
QRegion copyChangedParts(QImage& shown, const QImage& frame, QPoint from);
