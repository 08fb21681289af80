// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/modal_return.h"

#include <QWidget>

#include "platform/qt/qt_keyboard.h"

void restoreAfterModal(QtKeyboard& keyboard, QWidget& mainWindow) {
    keyboard.clear();
    // A hidden main window is not activated, but the held keys are cleared either way.
    if (mainWindow.isVisible()) mainWindow.activateWindow();
}
