// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/raster/pixels.h"
#include "platform/surface.h"

// A loaded picture as a plain pixel array (0x00RRGGBB, rows packed).
class RasterImage : public ImageSurface {
public:
    using Pixels = std::vector<uint32_t>;
    // Gives the picture's pixels when first needed; an answer of the wrong
    // length leaves a black picture of the promised size.
    using Decoder = std::function<Pixels()>;

    RasterImage(int width, int height, Pixels pixels);
    // A picture whose size is known now and whose pixels are decoded on first use.
    RasterImage(int width, int height, Decoder decoder);

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setColorKey(uint32_t pixel) override;
    bool hasColorKey() const override { return key_.has_value(); }
    bool coversWhenKeyed() const override { return !keyPresent(); }

    SharedPixels pixels() const;
    // The key colour, but only where the picture actually holds it: a keyed
    // copy of a picture without see-through pixels is an opaque copy.
    std::optional<uint32_t> effectiveKey() const { return keyPresent() ? key_ : std::nullopt; }

private:
    const Pixels& decoded() const;
    bool keyPresent() const;

    int width_;
    int height_;
    // Mutable: the pixels, and what is known about them, arrive on first use.
    mutable Decoder decoder_;
    mutable std::shared_ptr<const Pixels> pixels_;
    std::optional<uint32_t> key_;
    mutable std::optional<bool> keyPresent_;
};
