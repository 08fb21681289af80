// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "platform/qt/picture_scaling.h"
#include "platform/qt/presentation_choice.h"

class QOpenGLWidget;
class Log;

// The main window's client area: the last presented frame, with the
// start-up lines written over it until they are cleared. The frame is shown
// as large as the area allows (see picture_scaling.h), black around it.
// In software it is scaled straight into the window's own buffer; through
// OpenGL a child view covering the area draws it as a texture.
class ClientArea : public QWidget {
public:
    static constexpr int kWidth = 377;
    static constexpr int kHeight = 337;

    // `log` (standard error when none) hears of an OpenGL view that cannot draw.
    explicit ClientArea(QWidget* parent, Presentation presentation = Presentation::Software, Log* log = nullptr);

    // Keeps a copy of `source` of `frame` so a later expose repaints the same picture.
    void showFrame(const QImage& frame, const QRect& source);
    void addText(int x, int y, const QString& text);
    void clearAll();

    // Only whole multiples of the picture, centred in black, when on.
    void setWholeMultiplesOnly(bool on);
    bool wholeMultiplesOnly() const { return wholeMultiplesOnly_; }
    Presentation presentation() const { return view_ ? Presentation::OpenGL : Presentation::Software; }

    // The size the window asks for this area; the player may change it.
    void setPreferredSize(QSize size) { preferred_ = size; }
    QSize sizeHint() const override { return preferred_; }
    QSize minimumSizeHint() const override { return {kWidth, kHeight}; }

    // What a view needs to draw the area: the frame (black until one is
    // shown), a count that changes with every frame, where the picture goes
    // in an area of device pixels, and the start-up lines over it.
    const QImage& frame() const { return shown_; }
    uint64_t frameNumber() const { return frameNumber_; }
    PicturePlacement placementIn(QSize deviceArea) const;
    bool hasLines() const { return !lines_.empty(); }
    void paintLines(QPainter& painter, const QRect& picture) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QPoint position;
        QString text;
    };
    struct Placed {
        QRect area;
        QRect picture;
    };
    Placed placedBy(const QTransform& toDevice) const;
    void redraw();
    void paintAllLater();
    QRegion windowPartsShowing(const QRegion& changed);
    void paintFrame(QPainter& painter, const QRect& picture, const QRect& part);
    void paintMargins(QPainter& painter, const QRect& area, const QRect& picture);

    QImage shown_;
    uint64_t frameNumber_ = 0;
    std::vector<Line> lines_;
    QSize preferred_{kWidth, kHeight};
    bool wholeMultiplesOnly_ = false;
    PictureScaler scaler_;
    QImage scaled_;  // the frame at its size on the screen, when the window's buffer is not RGB32
    QOpenGLWidget* view_ = nullptr;
};
