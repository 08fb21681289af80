#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/glyph_table.h"
#include "platform/surface.h"

// A picture the page may show its first screens without: its size is known
// beforehand, its file arrives and is decoded in the background, and it is
// waited for only when first drawn (the courses).
struct LaterPicture {
    std::string name;  // the file's name without its folder, e.g. "course_1.bmp"
    int width = 0;
    int height = 0;
};

// Surfaces on plain pixel arrays (see platform/raster), their pictures the
// page's PNG copies of the game's bitmaps (graphics/NAME.png beside the
// page), decoded by the browser into exact pixels.
class WebGraphicsDevice : public GraphicsDevice {
public:
    explicit WebGraphicsDevice(std::vector<LaterPicture> later = {});

    Failure createBackBuffer(int width, int height, std::unique_ptr<BackBufferSurface>& buffer) override;
    Failure loadBitmap(const std::string& path, std::unique_ptr<ImageSurface>& image) override;
    uint32_t transparentColor() const override { return 0x00FF00FF; }

private:
    Failure loadGlyphs();

    std::vector<LaterPicture> later_;
    std::shared_ptr<const GlyphTable> glyphs_;
};

// The page's address of the picture the game loads from `path`: the
// bitmap's name in graphics/, as a PNG. Empty for a path that names no
// bitmap in a graphics folder.
std::string PictureUrl(const std::string& path);
