// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_display_info.h"

#include <QGuiApplication>
#include <QScreen>

int QtDisplayInfo::bitsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Returns -1 when Qt reports no primary screen.
    return screen ? screen->depth() : -1;
}
