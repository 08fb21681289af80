// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QSize>
#include <Qt>

class QWidget;

// Window flags of the small fixed dialogs: a narrow caption with a close box
// only, kept above the main window and out of the taskbar.
Qt::WindowFlags toolDialogFlags();

// Moves a top-level window so that its frame is centred on its screen.
void centreOnScreen(QWidget& window);

// Moves a top-level window so that its frame is centred on the frame of the
// window `over` (a dialog over the game's window); on its screen when `over`
// is not shown.
void centreOnWindow(QWidget& window, const QWidget* over);

// The client size of a first start, in logical pixels: the largest whole
// multiple of `picture` counted in device pixels (`devicePixelRatio` of them
// to a logical one) whose whole window, the client plus `chrome` (frame and
// menu bar), fits in `available`; at least one picture. Where the multiple is
// not a whole number of logical pixels the client is the next larger size.
QSize firstRunClientSize(QSize picture, QSize available, QSize chrome, double devicePixelRatio);
