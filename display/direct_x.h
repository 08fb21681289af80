// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "display/image_store.h"
#include "platform/geometry.h"
#include "platform/surface.h"

struct Platform;
class Music;

// Copy options of DrawImage.
constexpr uint32_t DDBLT_KEYSRC = 0x00008000;
constexpr uint32_t DDBLT_WAIT = 0x01000000;

// Number reported when an image key is added twice.
constexpr int32_t kErrKeyAlreadyUsed = 457;

// The graphics module: the back buffer and its presentation in the window, the
// drawing primitives, the image store, and the fatal report of set-up failures.
class DirectX {
public:
    DirectX(Platform& platform, Music& music);
    ~DirectX();

    // The window's classic outer size: copies into the back buffer are clipped to it.
    static constexpr Rect kWindowRect{0, 0, 383, 381};
    // The part of the back buffer that the window's client area shows.
    static constexpr Rect kClientRect{3, 41, 380, 378};
    // What ClearPlayfield blacks out: everything the window shows, so no
    // scenery or text of an earlier screen survives on the next one.
    static constexpr Rect kPlayfieldRect{0, 0, 452, 381};

    void InitDirectDraw();
    void LoadGraphics();
    // The picture of `Key` is drawn soon: the platform may start fetching it.
    void ExpectImage(const std::string& Key);
    void PresentFrame();
    void ClearPlayfield();
    void SetForeColor(Color color);
    void DrawText(int32_t X, int32_t Y, const std::string& Text);
    void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void GradientFill(bool RedFade, bool BlueFade, bool ExtraYield);
    void DrawImage(int32_t X, int32_t Y, int32_t Width, int32_t Height, const std::string& Key, uint32_t Flags,
                   int16_t ClearFirst);
    // Tells why the display cannot be set up and ends the program. `systemError`:
    // `Number` is the system's error number (a file of a picture), not a display result.
    [[noreturn]] void FatalDisplayError(int32_t Number, const std::string& reason = "", bool systemError = false);
    // Releases the display objects in the order the shutdown needs.
    void ReleaseDisplayObjects();

    BackBufferSurface* BackBuffer() { return backBuffer_.get(); }
    const ImageStore& Images() const { return images_; }

private:
    std::string GraphicsFolder() const;
    void LoadOneImage(const std::string& folder, const std::string& name);
    void WaitForNextPresentSlot();

    Platform& platform_;
    Music& music_;
    std::unique_ptr<BackBufferSurface> backBuffer_;
    ImageStore images_;
    uint32_t transparentColor_ = 0;
    int64_t lastPresentMs_ = -1;
};
