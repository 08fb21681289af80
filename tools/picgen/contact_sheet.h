// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QString>

namespace picgen {

// Lays every generated picture side by side, as the game draws them, with each
// course at full size and its judged landing rectangle outlined, plus a few
// jump scenes composed the way the game composes a frame.
bool writeContactSheet(const QString& buildDir, const QString& pngPath);

}  // namespace picgen
