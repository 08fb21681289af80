// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QFont>

// The game's one typeface, loaded from its file so that text looks the same on
// every machine, whatever other fonts are installed. Bold, no smoothing, as
// the classic small system font it stands in for.
QFont gameFont(int pixelSize);
