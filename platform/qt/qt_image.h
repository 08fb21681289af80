#pragma once
#include <QImage>
#include <optional>

#include "platform/surface.h"

// A loaded picture in the back buffer's pixel format (RGB32).
class QtImage : public ImageSurface {
public:
    explicit QtImage(QImage pixels) : pixels_(std::move(pixels)) {}

    int width() const override { return pixels_.width(); }
    int height() const override { return pixels_.height(); }
    void setColorKey(uint32_t pixel) override { key_ = pixel; }
    bool hasColorKey() const override { return key_.has_value(); }

    const QImage& pixels() const { return pixels_; }
    std::optional<uint32_t> colorKey() const { return key_; }

private:
    QImage pixels_;
    std::optional<uint32_t> key_;
};
