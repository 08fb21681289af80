#pragma once
#include "platform/qt/bitmap_decoder.h"
#include "platform/surface.h"

// Surfaces in the one pixel format of the game's frames: 32-bit RGB, which is
// also what the screen takes fastest.
class QtGraphicsDevice : public GraphicsDevice {
public:
    std::unique_ptr<BackBufferSurface> createBackBuffer(int width, int height, GraphicsError& error) override;
    std::unique_ptr<ImageSurface> loadBitmap(const std::string& path, GraphicsError& error) override;
    uint32_t transparentColor() const override;

private:
    BitmapDecoder decoder_;
};
