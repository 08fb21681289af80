// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>

Qt::WindowFlags toolDialogFlags() {
    return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

void centreOnScreen(QWidget& window) {
    // A window not yet on a screen uses the primary one; with no screen at all, the window stays
    // where it is.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame is centred, not the client area, so the title bar counts; only the position
    // changes.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void centreOnWindow(QWidget& window, const QWidget* over) {
    // An absent or hidden window gives no place to centre on, so the screen is used instead.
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
    // At 1.25, 641 device pixels give 512.8, rounded up to 513; 640 gives 512 even if the division
    // lands a hair above it.
    return static_cast<int>(std::ceil(devicePixels / ratio - 1e-6));
}

QSize logicalSizeFor(QSize devicePixels, double ratio) {
    return QSize(logicalPixelsFor(devicePixels.width(), ratio), logicalPixelsFor(devicePixels.height(), ratio));
}

double usableRatio(double devicePixelRatio) { return devicePixelRatio > 0 ? devicePixelRatio : 1.0; }

bool fitsIn(QSize window, QSize available) {
    return window.width() <= available.width() && window.height() <= available.height();
}

// The whole multiple of `picture` that `client` shows, 0 when it is none.
int wholeMultiple(QSize client, QSize picture, double ratio) {
    // An empty picture gives zero size at every multiple, so the loop below would never end.
    if (picture.isEmpty()) return 0;
    // Multiples grow until one matches the client or passes it in either dimension. For a 320x200
    // picture at ratio 1, a 640x400 client gives 2, and 650x400 gives 0 once multiple 3 reaches
    // 960x600.
    for (int multiple = 1;; ++multiple) {
        const QSize exact = logicalSizeFor(picture * multiple, ratio);
        if (exact == client) return multiple;
        if (exact.width() > client.width() || exact.height() > client.height()) return 0;
    }
}

}  // namespace

QSize areaForWindows(const QScreen& screen) {
    const QRect available = screen.availableGeometry();
    // Only a Wayland session whose available area equals the whole screen is taken to hide its
    // panels; the allowance then comes off the height only.
    const bool panelsUnknown =
        QGuiApplication::platformName().startsWith(QStringLiteral("wayland")) && available == screen.geometry();
    return panelsUnknown ? available.size() - QSize(0, kUnknownPanelsAllowance) : available.size();
}

QSize fitKeptClientSize(QSize kept, QSize picture, QSize available, QSize chrome, double devicePixelRatio) {
    // A kept size that fits is returned as it is, whether or not it is a whole multiple.
    if (fitsIn(kept + chrome, available)) return kept;
    const double ratio = usableRatio(devicePixelRatio);
    // A kept whole multiple stays one: the largest multiple that fits here.
    if (wholeMultiple(kept, picture, ratio) > 0) return firstRunClientSize(picture, available, chrome, ratio);
    // The size is clamped to the room left after chrome, then raised to one picture, so the
    // one-picture minimum wins even when it overflows.
    return kept.boundedTo(available - chrome).expandedTo(logicalSizeFor(picture, ratio));
}

QSize firstRunClientSize(QSize picture, QSize available, QSize chrome, double devicePixelRatio) {
    const double ratio = usableRatio(devicePixelRatio);
    QSize best = logicalSizeFor(picture, ratio);
    // Same reason as in wholeMultiple: with an empty picture the loop would not end.
    if (picture.isEmpty()) return best;
    // One picture is the answer even if it does not fit, and each larger multiple replaces it
    // while the window still fits. A 320x200 picture with 0x40 chrome in 1280x800 gives 960x600,
    // because 4x would need 840 rows.
    for (int multiple = 2;; ++multiple) {
        const QSize client = logicalSizeFor(picture * multiple, ratio);
        if (!fitsIn(client + chrome, available)) return best;
        best = client;
    }
}
