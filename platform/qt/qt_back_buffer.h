// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QFont>
#include <QImage>

#include "platform/qt/line_masks.h"
#include "platform/raster/raster_canvas.h"
#include "platform/surface.h"

// The off-screen frame: a 32-bit image whose pixel values are 0x00RRGGBB,
// drawn by the shared raster code; texts are the game font's lines (line_masks.h).
class QtBackBuffer : public BackBufferSurface {
public:
    explicit QtBackBuffer(QImage pixels);

    int width() const override { return pixels_.width(); }
    int height() const override { return pixels_.height(); }
    QtBackBuffer(const QtBackBuffer&) = delete;
    QtBackBuffer& operator=(const QtBackBuffer&) = delete;

    void setClipRect(const Rect& clip) override { canvas_.setClipRect(clip); }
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
    uint32_t forePixel() const;
    // The canvas writes to the image's memory directly: should someone have
    // kept a copy of the frame (which shares it), the image gets memory of
    // its own first, so the copy keeps the frame it was.
    RasterCanvas& canvas() const;

    // Mutable: carrying out waiting draws changes no pixel anyone has seen.
    mutable QImage pixels_;
    mutable RasterCanvas canvas_;
    Color foreColor_ = 0;
    LineMasks text_;
};
