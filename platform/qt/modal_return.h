// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
class QtKeyboard;
class QWidget;

// After a modal box closes: a key released while it had the keyboard would
// otherwise stay held, and without a window manager nobody gives the main
// window its focus back, so its shortcuts would stop working.
void restoreAfterModal(QtKeyboard& keyboard, QWidget& mainWindow);
