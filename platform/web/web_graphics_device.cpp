// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_graphics_device.h"

#include <emscripten.h>

#include <cstring>

#include "platform/raster/raster_back_buffer.h"
#include "platform/raster/raster_image.h"
#include "platform/web/game_glyphs.h"
#include "platform/web/picture_url.h"

namespace {

// The largest picture the game loads, in pixels each way, as on the desktop.
constexpr int kLargestSide = 4096;

// Why a picture could not be had, as the page's script says it; each is
// reported with Linux's error number, so reports and recordings read the
// same as the desktop's whatever the browser's own numbers are.
enum PictureProblem { kFine = 0, kMissing = 1, kUnreachable = 2, kUnreadable = 3 };
struct LinuxError {
    int number;
    const char* words;
};
constexpr LinuxError kNoSuchFile{2, "No such file or directory"};
constexpr LinuxError kInputOutput{5, "Input/output error"};
constexpr LinuxError kNoMemory{12, "Cannot allocate memory"};
constexpr LinuxError kInvalid{22, "Invalid argument"};
constexpr LinuxError kTooLarge{27, "File too large"};

// clang-format off
// Starts fetching a picture, or with `onRelease` once released or waited
// for; its id.
EM_JS(int, sky_picture_start, (const char* url, int onRelease), {
    return Module.skyPixels.start(UTF8ToString(url), onRelease !== 0);
});

// Starts fetching a picture held until now.
EM_JS(void, sky_picture_release, (int id), { Module.skyPixels.release(id); });

// Waits for the picture's file and its decoding; a PictureProblem.
EM_ASYNC_JS(int, sky_picture_wait, (int id), {
    return await Module.skyPixels.wait(id);
});

EM_JS(int, sky_picture_width, (int id), { return Module.skyPixels.width(id); });
EM_JS(int, sky_picture_height, (int id), { return Module.skyPixels.height(id); });

// The picture's pixels as RGBA bytes into `out` (none without `out`), then
// forgets it; a PictureProblem.
EM_ASYNC_JS(int, sky_picture_take, (int id, uint8_t* out, int width, int height), {
    return await Module.skyPixels.take(id, out, width, height);
});
// clang-format on

std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// RGBA bytes, read four at a time, into the back buffer's 0x00RRGGBB.
RasterImage::Pixels FromRgba(RasterImage::Pixels pixels) {
    for (uint32_t& p : pixels) p = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    return pixels;
}

// Waits for the picture's decoding and takes its pixels; empty on failure.
RasterImage::Pixels TakePixels(int id, int width, int height) {
    RasterImage::Pixels pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (sky_picture_take(id, reinterpret_cast<uint8_t*>(pixels.data()), width, height) != kFine) return {};
    return FromRgba(std::move(pixels));
}

// A picture decoded on first use that cannot be had is drawn black, as on
// the desktop; the browser's console says why, for whoever put the site up.
RasterImage::Pixels TakeLaterPixels(int id, int width, int height, const std::string& url, Log& log) {
    RasterImage::Pixels pixels = TakePixels(id, width, height);
    if (pixels.empty())
        log.write("skyplunge: the picture " + url + " is missing, unreadable or not " + std::to_string(width) + " x " +
                  std::to_string(height) + " pixels: it stays black");
    return pixels;
}

Failure LoadFailure(const std::string& path, int problem) {
    const LinuxError error = problem == kMissing ? kNoSuchFile : problem == kUnreachable ? kInputOutput : kInvalid;
    return Failure{error.number, "cannot load the picture " + path + ": " + error.words +
                                     (problem == kUnreadable ? " (not a readable image)" : "")};
}

}  // namespace

WebGraphicsDevice::WebGraphicsDevice(Log& log, std::vector<LaterPicture> later,
                                     const std::vector<std::string>& fetchAhead)
    : log_(log), later_(std::move(later)) {
    for (const std::string& name : fetchAhead) this->fetchAhead(name, false);
    for (const LaterPicture& picture : later_) this->fetchAhead(picture.name, true);
}

void WebGraphicsDevice::fetchAhead(const std::string& name, bool onRelease) {
    const std::string url = PictureUrl("graphics/" + name);
    if (url.empty() || underWay_.count(url)) return;
    const int id = sky_picture_start(url.c_str(), onRelease);
    underWay_.emplace(url, id);
    if (onRelease) held_.emplace(url, id);
}

void WebGraphicsDevice::expectBitmap(const std::string& path) {
    const auto held = held_.find(PictureUrl(path));
    if (held == held_.end()) return;
    sky_picture_release(held->second);
    held_.erase(held);
}

int WebGraphicsDevice::startFetch(const std::string& url) {
    const auto ahead = underWay_.find(url);
    if (ahead == underWay_.end()) return sky_picture_start(url.c_str(), 0);
    const int id = ahead->second;
    underWay_.erase(ahead);
    return id;
}

Failure WebGraphicsDevice::loadGlyphs() {
    if (glyphs_) return {};
    auto table = std::make_shared<GlyphTable>();
    std::string error;
    if (!ParseGlyphTable(kGameGlyphTable, kGameGlyphTableSize, *table, error))
        return Failure{kInvalid.number, "cannot use the game's glyph table: " + error};
    glyphs_ = std::move(table);
    return {};
}

Failure WebGraphicsDevice::createBackBuffer(int width, int height, std::unique_ptr<BackBufferSurface>& buffer) {
    if (Failure failure = loadGlyphs()) return failure;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        return Failure{kNoMemory.number, "cannot create the " + std::to_string(width) + " x " + std::to_string(height) +
                                             " back buffer: " + kNoMemory.words};
    }
    buffer = std::make_unique<RasterBackBuffer>(width, height, glyphs_);
    return {};
}

Failure WebGraphicsDevice::loadBitmap(const std::string& path, std::unique_ptr<ImageSurface>& image) {
    const std::string url = PictureUrl(path);
    if (url.empty()) return LoadFailure(path, kMissing);
    const int id = startFetch(url);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    for (const LaterPicture& later : later_) {
        if (later.name != name) continue;
        const int width = later.width, height = later.height;
        image = std::make_unique<RasterImage>(
            width, height, [this, id, width, height, url] { return TakeLaterPixels(id, width, height, url, log_); });
        return {};
    }
    if (const int problem = sky_picture_wait(id)) return LoadFailure(path, problem);
    const int width = sky_picture_width(id), height = sky_picture_height(id);
    if (width > kLargestSide || height > kLargestSide) {
        (void)sky_picture_take(id, nullptr, 0, 0);
        return Failure{kTooLarge.number, "cannot load the picture " + path + ": it is " + SizeText(width, height) +
                                             ", more than the " + SizeText(kLargestSide, kLargestSide) +
                                             " the game loads"};
    }
    RasterImage::Pixels pixels = TakePixels(id, width, height);
    if (pixels.empty()) return LoadFailure(path, kUnreadable);
    image = std::make_unique<RasterImage>(width, height, std::move(pixels));
    return {};
}
