// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QImage>
#include <QSize>
#include <future>
#include <optional>

#include "platform/raster/pixels.h"
#include "platform/surface.h"

// A loaded picture in the back buffer's pixel format (RGB32).
class QtImage : public ImageSurface {
public:
    explicit QtImage(QImage pixels) : size_(pixels.size()), pixels_(std::move(pixels)) {}
    // A picture still being decoded on another thread: its size is known now,
    // its pixels are waited for when first needed.
    QtImage(QSize size, std::shared_future<QImage> decoding) : size_(size), decoding_(std::move(decoding)) {}

    int width() const override { return size_.width(); }
    int height() const override { return size_.height(); }
    void setColorKey(uint32_t pixel) override;
    bool hasColorKey() const override { return key_.has_value(); }
    bool coversWhenKeyed() const override { return !keyPresent(); }

    const QImage& pixels() const;
    // The pixels for the raster drawing, kept alive by whoever holds them.
    SharedPixels shared() const;
    std::optional<uint32_t> colorKey() const { return key_; }
    // The key colour, but only where the picture actually holds it: a keyed
    // copy of a picture without see-through pixels is an opaque copy.
    std::optional<uint32_t> effectiveKey() const { return keyPresent() ? key_ : std::nullopt; }

private:
    bool keyPresent() const;

    QSize size_;
    // Mutable: the pixels, and what is known about them, arrive on first use.
    mutable std::shared_future<QImage> decoding_;
    mutable QImage pixels_;
    mutable std::shared_ptr<const QImage> shared_;
    std::optional<uint32_t> key_;
    mutable std::optional<bool> keyPresent_;
};
