// SPDX-License-Identifier: GPL-2.0-or-later
// The warning sign, the selection cursor, the attribute bar and the status strip.
#include "canvas.h"
#include "pictures.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

namespace picgen {

namespace {

QFont signFont() {
    // The static adds the font file only once per process. If loading fails, Qt returns -1, the
    // family list is empty and the font falls back to "Sans".
    static const int id =
        QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf");
    QFont font;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    font.setFamily(families.isEmpty() ? QString("Sans") : families.first());
    font.setBold(true);
    // The size has no effect on the result, because textFilling rescales the path to its box.
    font.setPixelSize(100);
    return font;
}

// Text as a path stretched to fill `box`: the sign is drawn from 32 to 128
// pixels high, so the letters use all the height they have.
QPainterPath textFilling(const QString& text, const QRectF& box) {
    QPainterPath path;
    path.addText(0, 0, signFont(), text);
    const QRectF bounds = path.boundingRect();
    QTransform fit;
    fit.translate(box.left(), box.top());
    // QTransform applies the last operation added first. Each point is moved so that the path's
    // top-left is at the origin, scaled on each axis by its own factor, then placed at the box
    // corner.
    fit.scale(box.width() / bounds.width(), box.height() / bounds.height());
    fit.translate(-bounds.left(), -bounds.top());
    return fit.map(path);
}

}  // namespace

QImage paintWarning() {
    return keyOut(paintSupersampled(256, 64, 4, [](QPainter& painter) {
        const QRectF panel(0.5, 0.5, 255, 63);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 20, 20));
        // The panel is built from three nested rounded rectangles: a dark edge, a yellow band
        // inset 2 pixels and a red face inset 6 pixels.
        painter.drawRoundedRect(panel, 12, 12);
        painter.setBrush(QColor(255, 214, 0));
        painter.drawRoundedRect(panel.adjusted(2, 2, -2, -2), 10, 10);
        QLinearGradient red(0, 6, 0, 58);
        red.setColorAt(0, QColor(236, 36, 24));
        red.setColorAt(1, QColor(176, 10, 10));
        painter.setBrush(red);
        painter.drawRoundedRect(panel.adjusted(6, 6, -6, -6), 7, 7);
        const QPainterPath text = textFilling("OPEN PARACHUTE!", QRectF(14, 13, 228, 38));
        painter.setPen(QPen(QColor(60, 0, 0), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        // The 5-pixel outline is stroked first. The fill drawn over it hides the inner half, which
        // leaves a dark rim 2.5 pixels wide around each letter.
        painter.drawPath(text);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 232, 40));
        painter.drawPath(text);
    }));
}

QImage paintArrow() {
    return keyOut(paintSupersampled(32, 32, 4, [](QPainter& painter) {
        QPolygonF arrow;
        // The shaft runs from x 3 to 15 between y 11 and 21. The head reaches from x 15 to its
        // point at 29.5 on the middle line.
        arrow << QPointF(3, 11) << QPointF(15, 11) << QPointF(15, 3.5) << QPointF(29.5, 16) << QPointF(15, 28.5)
              << QPointF(15, 21) << QPointF(3, 21);
        QLinearGradient fill(0, 4, 0, 28);
        fill.setColorAt(0, QColor(255, 240, 90));
        fill.setColorAt(1, QColor(246, 140, 10));
        painter.setPen(QPen(QColor(40, 24, 0), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(fill);
        painter.drawPolygon(arrow);
    }));
}

QImage paintBar() {
    return keyOut(paintSupersampled(100, 8, 4, [](QPainter& painter) {
        QLinearGradient fill(0, 0, 0, 8);
        fill.setColorAt(0, QColor(170, 250, 140));
        // The light stop near the top gives the bar a highlight along its upper third.
        fill.setColorAt(0.3, QColor(60, 206, 70));
        fill.setColorAt(1, QColor(16, 104, 36));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(0, 0, 100, 8), 2.2, 2.2);
    }));
}

// Loaded with the other pictures but never drawn; a plain bevelled strip.
QImage paintStatusBar() {
    // This picture is painted directly, without supersampling or keyOut, and the gradient fill
    // below covers the whole image.
    QImage image = blankCanvas(390, 20, QColor(150, 150, 150));
    QPainter painter(&image);
    QLinearGradient fill(0, 0, 0, 20);
    fill.setColorAt(0, QColor(200, 200, 200));
    fill.setColorAt(1, QColor(120, 120, 120));
    painter.fillRect(image.rect(), fill);
    painter.setPen(QColor(240, 240, 240));
    // A light top row and a dark bottom row, 389 and 19 being the last column and row, give the
    // bevel.
    painter.drawLine(0, 0, 389, 0);
    painter.setPen(QColor(70, 70, 70));
    painter.drawLine(0, 19, 389, 19);
    return image;
}

}  // namespace picgen
