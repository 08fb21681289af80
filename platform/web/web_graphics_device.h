// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/raster/glyph_table.h"
#include "platform/surface.h"

// A picture the page may show its first screens without: its size is known
// beforehand, its file is fetched and decoded in the background once the
// game expects it, and it is waited for only when first drawn (the courses).
struct LaterPicture {
    std::string name;  // the file's name without its folder, e.g. "course_1.bmp"
    int width = 0;
    int height = 0;
};

// Surfaces on plain pixel arrays (see platform/raster), their pictures the
// page's lossless copies of the game's bitmaps (see PictureUrl), decoded by
// the browser into exact pixels.
class WebGraphicsDevice : public GraphicsDevice {
public:
    // Every picture named in `fetchAhead` (file names, e.g. "logo.bmp") is
    // fetched and decoded from now on, all at once, so loading them one after
    // the other waits only for the slowest; each of those in `later` when the
    // game expects it or first draws it.
    // A picture that cannot be had is told to `log`.
    explicit WebGraphicsDevice(Log& log, std::vector<LaterPicture> later = {},
                               const std::vector<std::string>& fetchAhead = {});

    Failure createBackBuffer(int width, int height, std::unique_ptr<BackBufferSurface>& buffer) override;
    Failure loadBitmap(const std::string& path, std::unique_ptr<ImageSurface>& image) override;
    void expectBitmap(const std::string& path) override;
    uint32_t transparentColor() const override { return 0x00FF00FF; }

private:
    Failure loadGlyphs();
    void fetchAhead(const std::string& name, bool onRelease);
    // The picture at `url`, fetched ahead or from now on.
    int startFetch(const std::string& url);

    Log& log_;
    std::vector<LaterPicture> later_;
    std::unordered_map<std::string, int> underWay_;  // address -> the page's picture id
    std::unordered_map<std::string, int> held_;      // the later pictures not yet expected
    std::shared_ptr<const GlyphTable> glyphs_;
};
