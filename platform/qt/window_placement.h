// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QSize>
#include <Qt>

class QScreen;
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

// Where the game's window may lie on `screen`, in logical pixels: the area
// the desktop leaves free. On Wayland the desktop does not say where its
// panels are and Qt reports the whole output, so room is left for them.
QSize areaForWindows(const QScreen& screen);
constexpr int kUnknownPanelsAllowance = 64;

// A kept client size on a screen where it may not fit: as it is when the
// window, with `chrome` (frame and menu bar), fits in `available`; else the
// largest whole multiple of `picture` that fits when it was a whole multiple
// (a picture of exact blocks stays one), else the largest size that fits.
// Never smaller than one picture.
QSize fitKeptClientSize(QSize kept, QSize picture, QSize available, QSize chrome, double devicePixelRatio);
