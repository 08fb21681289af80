#pragma once
#include <QFont>
#include <QImage>
#include <QRect>

#include "platform/qt/pending_draws.h"
#include "platform/qt/text_stamps.h"
#include "platform/surface.h"

// The off-screen frame: a 32-bit image whose pixel values are 0x00RRGGBB.
class QtBackBuffer : public BackBufferSurface {
public:
    explicit QtBackBuffer(QImage pixels);

    int width() const override { return pixels_.width(); }
    int height() const override { return pixels_.height(); }
    void setClipRect(const Rect& clip) override;
    bool colorFill(const Rect& area, uint32_t pixel) override;
    bool blit(const Rect& dest, const ImageSurface& image, bool useColorKey) override;
    void setForeColor(Color color) override { foreColor_ = color; }
    Color foreColor() const override { return foreColor_; }
    void setFont(const FontSpec& font) override;
    void drawText(int x, int y, const std::string& text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;

    // The frame with every draw asked for so far carried out.
    const QImage& pixels() const;

private:
    // Fills and copies wait, so one that a later draw covers costs nothing.
    void drawPending() const;
    uint32_t forePixel() const;
    void drawVertical(int x, int y1, int y2);
    void drawHorizontal(int y, int x1, int x2);
    void drawSloped(int x1, int y1, int x2, int y2);

    // Mutable: carrying out waiting draws changes no pixel anyone has seen.
    mutable QImage pixels_;
    mutable PendingDraws pending_;
    QRect clip_;
    Color foreColor_ = 0;
    QFont font_;
    TextStamps text_;
};
