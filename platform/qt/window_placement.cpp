// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

Qt::WindowFlags toolDialogFlags() {
    return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void centreOnWindow(QWidget& window, const QWidget* over) {
    if (!over || !over->isVisible()) {
        centreOnScreen(window);
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(over->frameGeometry().center());
    window.move(frame.topLeft());
}

namespace {

// The fewest logical pixels that hold `devicePixels`. A little slack keeps a
// ratio such as 1.25, stored inexactly, from adding a pixel to an exact fit.
int logicalPixelsFor(int devicePixels, double ratio) {
    return static_cast<int>(std::ceil(devicePixels / ratio - 1e-6));
}

QSize logicalSizeFor(QSize devicePixels, double ratio) {
    return QSize(logicalPixelsFor(devicePixels.width(), ratio), logicalPixelsFor(devicePixels.height(), ratio));
}

}  // namespace

QSize firstRunClientSize(QSize picture, QSize available, QSize chrome, double devicePixelRatio) {
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QSize best = logicalSizeFor(picture, ratio);
    if (picture.isEmpty()) return best;
    for (int multiple = 2;; ++multiple) {
        const QSize client = logicalSizeFor(picture * multiple, ratio);
        const QSize window = client + chrome;
        if (window.width() > available.width() || window.height() > available.height()) return best;
        best = client;
    }
}
