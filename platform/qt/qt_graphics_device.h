// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/qt/bitmap_decoder.h"
#include "platform/surface.h"

// Surfaces in the one pixel format of the game's frames: 32-bit RGB, which is
// also what the screen takes fastest.
class QtGraphicsDevice : public GraphicsDevice {
public:
    Failure createBackBuffer(int width, int height, std::unique_ptr<BackBufferSurface>& buffer) override;
    Failure loadBitmap(const std::string& path, std::unique_ptr<ImageSurface>& image) override;
    // Every picture is read from the disk at start-up, the courses decoded in
    // the background from then on: nothing to start ahead.
    void expectBitmap(const std::string&) override {}
    uint32_t transparentColor() const override;

private:
    BitmapDecoder decoder_;
};
