// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <memory>
#include <string>

#include "platform/failure.h"
#include "platform/geometry.h"

// One loaded picture, kept in the display's pixel format.
class ImageSurface {
public:
    virtual ~ImageSurface() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Pixels equal to `pixel` are skipped by keyed copies of this image.
    virtual void setColorKey(uint32_t pixel) = 0;
    virtual bool hasColorKey() const = 0;
    // True when a copy of this image, keyed or not, sets every pixel of its
    // destination: it has no key, or no pixel of the key colour.
    virtual bool coversWhenKeyed() const = 0;
};

struct FontSpec {
    std::string name;
    int points = 0;
    bool bold = false;
};

// The off-screen frame every screen is drawn into.
class BackBufferSurface {
public:
    virtual ~BackBufferSurface() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Every fill, copy, text and line is clipped to this rectangle.
    virtual void setClipRect(const Rect& clip) = 0;
    // Fills a rectangle with a pixel value; false when the rectangle is not valid.
    virtual bool colorFill(const Rect& area, uint32_t pixel) = 0;
    // Copies the whole image, scaled without filtering to fill `dest` exactly.
    // With `useColorKey` the image's key colour stays transparent. False when
    // `dest` is not a valid rectangle (negative width or height).
    virtual bool blit(const Rect& dest, const ImageSurface& image, bool useColorKey) = 0;
    virtual void setForeColor(Color color) = 0;
    virtual Color foreColor() const = 0;
    virtual void setFont(const FontSpec& font) = 0;
    // Text with its top-left corner at (x, y), transparent background.
    virtual void drawText(int x, int y, const std::string& text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
};

// Creates surfaces in the display's pixel format. A failure's number is the
// one the game's report shows.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    virtual Failure createBackBuffer(int width, int height, std::unique_ptr<BackBufferSurface>& buffer) = 0;
    // Loads a picture file: a regular file of at most 4096 x 4096 pixels.
    virtual Failure loadBitmap(const std::string& path, std::unique_ptr<ImageSurface>& image) = 0;
    // The picture loaded from `path` is drawn soon (the course of the coming
    // jump): a device that fetches its pictures from afar and only when drawn
    // starts on this one now, so it is there by its first draw.
    virtual void expectBitmap(const std::string& path) = 0;
    // The red mask plus the blue mask of the display's pixel format: magenta.
    virtual uint32_t transparentColor() const = 0;
};
