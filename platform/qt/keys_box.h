// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QString>

class QWidget;

// Help -> Keys...: every key of the game and the gamepad's buttons, the
// window's own box (it changes nothing in the game).
QString keysBoxText();
void showKeysBox(QWidget* parent);
