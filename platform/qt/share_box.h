// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QString>

class QWidget;

// Game -> Share This Session...: the session's link, shown selected in a box
// the player can copy it from, with a Copy button for the clipboard. The
// window's own box: the game never hears of it.
void showShareBox(QWidget* parent, const QString& link);
