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
    void setColorKey(uint32_t pixel) override;
    bool hasColorKey() const override { return key_.has_value(); }
    bool coversWhenKeyed() const override { return !keyPresent_; }

    const QImage& pixels() const { return pixels_; }
    std::optional<uint32_t> colorKey() const { return key_; }
    // The key colour, but only where the picture actually holds it: a keyed
    // copy of a picture without see-through pixels is an opaque copy.
    std::optional<uint32_t> effectiveKey() const { return keyPresent_ ? key_ : std::nullopt; }

private:
    QImage pixels_;
    std::optional<uint32_t> key_;
    bool keyPresent_ = false;
};
