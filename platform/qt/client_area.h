#pragma once
#include <QImage>
#include <QWidget>
#include <vector>

// The main window's client area: the last presented frame, with the
// start-up lines written over it until they are cleared.
class ClientArea : public QWidget {
public:
    static constexpr int kWidth = 377;
    static constexpr int kHeight = 337;

    explicit ClientArea(QWidget* parent);

    // Keeps a copy of `source` of `frame` so a later expose repaints the same picture.
    void showFrame(const QImage& frame, const QRect& source);
    void addText(int x, int y, const QString& text);
    void clearAll();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QPoint position;
        QString text;
    };
    void paintFrame(QPainter& painter);
    void paintLines(QPainter& painter);

    QImage shown_;
    bool hasFrame_ = false;
    std::vector<Line> lines_;
};
