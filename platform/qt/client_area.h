#pragma once
#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/qt/picture_scaling.h"

// The main window's client area: the last presented frame, with the
// start-up lines written over it until they are cleared. The frame is shown
// as large as the area allows (see picture_scaling.h), black around it.
class ClientArea : public QWidget {
public:
    static constexpr int kWidth = 377;
    static constexpr int kHeight = 337;

    explicit ClientArea(QWidget* parent);

    // Keeps a copy of `source` of `frame` so a later expose repaints the same picture.
    void showFrame(const QImage& frame, const QRect& source);
    void addText(int x, int y, const QString& text);
    void clearAll();

    // The size the window asks for this area; the player may change it.
    void setPreferredSize(QSize size) { preferred_ = size; }
    QSize sizeHint() const override { return preferred_; }
    QSize minimumSizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QPoint position;
        QString text;
    };
    void paintFrame(QPainter& painter, const QRect& area, const PicturePlacement& placement);
    void paintMargins(QPainter& painter, const QRect& area, const QRect& picture);
    void paintLines(QPainter& painter, const QRect& picture);

    QImage shown_;
    bool hasFrame_ = false;
    std::vector<Line> lines_;
    QSize preferred_{kWidth, kHeight};
    PictureScaler scaler_;
    QImage scaled_;  // the frame at its size on the screen, in device pixels
};
