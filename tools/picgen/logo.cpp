// SPDX-License-Identifier: GPL-2.0-or-later
// The maker's emblem, shown on black before the title screen and drawn opaque,
// so it holds no see-through colour at all.
#include "canopy.h"
#include "canvas.h"
#include "pictures.h"

#include <QPainter>

namespace picgen {

QImage paintLogo() {
    constexpr int kSize = 89;
    const QImage art = paintSupersampled(kSize, kSize, 4, [](QPainter& painter) {
        const QPointF centre(44.5, 44.5);
        QRadialGradient gold(centre - QPointF(10, 12), 50);
        gold.setColorAt(0, QColor(255, 228, 130));
        gold.setColorAt(1, QColor(176, 120, 20));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gold);
        painter.drawEllipse(centre, 43, 43);
        QLinearGradient sky(0, 6, 0, 84);
        sky.setColorAt(0, QColor(20, 60, 150));
        sky.setColorAt(0.7, QColor(90, 170, 235));
        sky.setColorAt(1, QColor(200, 235, 255));
        painter.setBrush(sky);
        painter.drawEllipse(centre, 37, 37);
        // Streaks of speed behind the canopy.
        painter.setPen(QPen(QColor(255, 255, 255, 120), 1.5, Qt::SolidLine, Qt::RoundCap));
        for (double x : {22.0, 30.0, 59.0, 67.0}) painter.drawLine(QPointF(x, 62), QPointF(x, 76));
        paintRoundCanopy(painter, QRectF(19, 14, 51, 64), QColor(255, 255, 255), QColor(230, 40, 30),
                         QColor(16, 24, 48));
    });
    QImage logo = blankCanvas(kSize, kSize, Qt::black);
    QPainter(&logo).drawImage(0, 0, art);
    clearNearKey(logo);
    return logo;
}

// The window icon: the same canopy on a clear background.
QImage paintIcon(int size) {
    const int factor = size >= 128 ? 2 : 8;
    return paintSupersampled(size, size, factor, [size](QPainter& painter) {
        const double s = size / 32.0;
        paintRoundCanopy(painter, QRectF(1.5 * s, 1 * s, 29 * s, 30 * s), QColor(255, 255, 255), QColor(226, 36, 30),
                         QColor(20, 28, 56));
    });
}

// The icon an installed page may crop to any shape: the canopy on a square of
// the page's own blue, kept inside the middle circle (four fifths of the
// side across) that every crop leaves whole.
QImage paintMaskableIcon(int size) {
    return paintSupersampled(size, size, 2, [size](QPainter& painter) {
        painter.fillRect(QRectF(0, 0, size, size), QColor(0x3d, 0x6f, 0xb4));
        const double side = 0.54 * size;
        const double left = (size - side) / 2;
        paintRoundCanopy(painter, QRectF(left, left - 0.01 * size, side, side * 30 / 29), QColor(255, 255, 255),
                         QColor(226, 36, 30), QColor(20, 28, 56));
    });
}

}  // namespace picgen
