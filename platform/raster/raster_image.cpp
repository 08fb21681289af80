// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/raster_image.h"

#include <algorithm>

namespace {

constexpr uint32_t kRgbMask = 0x00FFFFFF;

size_t pixelCount(int width, int height) {
    return static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
}

}  // namespace

RasterImage::RasterImage(int width, int height, Pixels pixels) : width_(width), height_(height) {
    if (pixels.size() != pixelCount(width, height)) pixels.assign(pixelCount(width, height), 0);
    pixels_ = std::make_shared<const Pixels>(std::move(pixels));
}

RasterImage::RasterImage(int width, int height, Decoder decoder)
    : width_(width), height_(height), decoder_(std::move(decoder)) {}

void RasterImage::setColorKey(uint32_t pixel) {
    key_ = pixel;
    keyPresent_.reset();
}

const RasterImage::Pixels& RasterImage::decoded() const {
    if (!pixels_) {
        Pixels pixels = decoder_ ? decoder_() : Pixels();
        decoder_ = nullptr;
        // A file that changed after its size was read stays a black picture of its size.
        if (pixels.size() != pixelCount(width_, height_)) pixels.assign(pixelCount(width_, height_), 0);
        pixels_ = std::make_shared<const Pixels>(std::move(pixels));
    }
    return *pixels_;
}

SharedPixels RasterImage::pixels() const {
    const Pixels& pixels = decoded();
    return SharedPixels{ConstPixelView{pixels.data(), width_, height_, width_}, pixels_};
}

// Looked for once, when first asked: the pixels may still be on their way.
bool RasterImage::keyPresent() const {
    if (!key_) return false;
    if (!keyPresent_) {
        const Pixels& pixels = decoded();
        const uint32_t rgb = *key_ & kRgbMask;
        keyPresent_ = std::any_of(pixels.begin(), pixels.end(), [rgb](uint32_t p) { return (p & kRgbMask) == rgb; });
    }
    return *keyPresent_;
}
