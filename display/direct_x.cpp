// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/direct_x.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/dx_error_names.h"
#include "music/music.h"
#include "platform/platform.h"

namespace {

// PresentFrame shows at most 60 frames a second.
constexpr int64_t kMinPresentIntervalMs = 17;

const FontSpec kGameFont{"MS Sans Serif", 9, true};

// The gradient's columns are drawn to row 520, below the buffer's last row.
constexpr int32_t kGradientLineEnd = 520;

}  // namespace

DirectX::DirectX(Platform& platform, Music& music) : platform_(platform), music_(music) {}

DirectX::~DirectX() = default;

void DirectX::InitDirectDraw() {
    if (Failure failure = platform_.graphics.createBackBuffer(640, 480, backBuffer_)) {
        FatalDisplayError(failure.number, failure.description, failure.number > 0);
    }
    backBuffer_->setClipRect(kWindowRect);
    backBuffer_->colorFill(kPlayfieldRect, 0);
    music_.InitMusic();
}

std::string DirectX::GraphicsFolder() const { return platform_.files.programDir() + "/graphics/"; }

void DirectX::LoadGraphics() {
    images_.Clear();
    const std::string folder = GraphicsFolder();
    std::vector<std::string> names;
    // A folder that cannot be listed leaves no names: the load of the bare
    // folder path below then fails and reports why.
    (void)platform_.files.listFiles(folder, ".bmp", names);
    transparentColor_ = platform_.graphics.transparentColor();
    if (names.empty()) names.push_back("");
    for (const std::string& name : names) {
        LoadOneImage(folder, name);
        platform_.events.yield();
    }
    backBuffer_->setFont(kGameFont);
}

void DirectX::LoadOneImage(const std::string& folder, const std::string& name) {
    std::unique_ptr<ImageSurface> image;
    if (Failure failure = platform_.graphics.loadBitmap(folder + name, image)) {
        FatalDisplayError(failure.number, failure.description, failure.number > 0);
    }
    // The status bar picture is drawn opaque; the exact spelling counts here.
    if (name != "picStatusBar.bmp") image->setColorKey(transparentColor_);
    const std::string key = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
    if (!images_.Add(key, std::move(image))) {
        FatalDisplayError(kErrKeyAlreadyUsed, "two pictures share the key \"" + key + "\" (" + folder + name + ")");
    }
}

void DirectX::ExpectImage(const std::string& Key) { platform_.graphics.expectBitmap(GraphicsFolder() + Key + ".bmp"); }

void DirectX::WaitForNextPresentSlot() {
    if (lastPresentMs_ >= 0) {
        const int64_t waited = platform_.clock.nowMs() - lastPresentMs_;
        if (waited < kMinPresentIntervalMs) {
            platform_.clock.Sleep(static_cast<int>(kMinPresentIntervalMs - waited));
        }
    }
    lastPresentMs_ = platform_.clock.nowMs();
}

void DirectX::PresentFrame() {
    WaitForNextPresentSlot();
    if (backBuffer_) platform_.window.present(*backBuffer_, kClientRect);
    platform_.events.yield();
}

void DirectX::ClearPlayfield() { backBuffer_->colorFill(kPlayfieldRect, 0); }

void DirectX::SetForeColor(Color color) { backBuffer_->setForeColor(color); }

void DirectX::DrawText(int32_t X, int32_t Y, const std::string& Text) { backBuffer_->drawText(X, Y, Text); }

void DirectX::DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) { backBuffer_->drawLine(X1, Y1, X2, Y2); }

void DirectX::GradientFill(bool RedFade, bool BlueFade, bool ExtraYield) {
    for (int i = 0; i <= 255; ++i) {
        const uint32_t red = RedFade ? static_cast<uint32_t>(255 - i) : 0;
        const uint32_t blue = BlueFade ? static_cast<uint32_t>(255 - i) : 0;
        SetForeColor(red + blue * 65536);
        if (ExtraYield) platform_.events.yield();
        DrawLine(i, 0, i, kGradientLineEnd);
        platform_.events.yield();
    }
}

void DirectX::DrawImage(int32_t X, int32_t Y, int32_t Width, int32_t Height, const std::string& Key, uint32_t Flags,
                        int16_t ClearFirst) {
    if (Key.empty() || Key == "0") return;
    // A missing key is no error: the size counts as 0 and nothing is copied.
    const ImageSurface* image = images_.Find(Key);
    const int32_t imageWidth = image ? image->width() : 0;
    const int32_t imageHeight = image ? image->height() : 0;
    const Rect dest{X, Y, X + (Width != 0 ? Width : imageWidth), Y + (Height != 0 ? Height : imageHeight)};
    // Black under a picture that covers its whole destination would not show.
    if (ClearFirst == -1 && !(image && image->coversWhenKeyed())) backBuffer_->colorFill(dest, 0);
    if (image) backBuffer_->blit(dest, *image, (Flags & DDBLT_KEYSRC) != 0);
    platform_.events.yield();
}

void DirectX::FatalDisplayError(int32_t Number, const std::string& reason, bool systemError) {
    platform_.log.write("skyplunge: cannot set up the display (error " + std::to_string(Number) + ")" +
                        (reason.empty() ? "" : ": " + reason));
    // A system error number is told in the system's words (with the file it
    // concerns); only a display result has a published name.
    const std::string words = systemError ? (reason.empty() ? std::strerror(Number) : reason) : DXErrorName(Number);
    const std::string text = "Err: " + std::to_string(Number) + "\r\n\r\n" + words;
    platform_.messages.show(text, MsgButtons::OK, MsgIcon::None, "Skyplungers");
    ReleaseDisplayObjects();
    platform_.process.endProgram(1);
    std::abort();  // endProgram does not come back
}

void DirectX::ReleaseDisplayObjects() {
    backBuffer_.reset();
    images_.Clear();
}
