// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_presenter.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/raster/picture_placement.h"
#include "platform/raster/raster_back_buffer.h"
#include "platform/raster/rect_ops.h"
#include "platform/raster/rgba_frame.h"

namespace {

// clang-format off
// The canvas's size in device pixels, made its drawing size: [width, height].
EM_JS(void, sky_canvas_area, (int* size), {
    Module.skyPixels.canvasArea(size);
});

EM_JS(void, sky_canvas_show, (const uint8_t* rgba, int width, int height, int x, int y, int placedWidth,
                              int placedHeight, int wholeMultiple), {
    Module.skyPixels.show(rgba, width, height, x, y, placedWidth, placedHeight, wholeMultiple);
});
// clang-format on

struct Shown {
    std::vector<uint8_t> rgba;  // the last frame, kept for showing it again
    int width = 0;
    int height = 0;
    // Set by SetWholeMultiplesOnly; it makes Show choose PlaceWholeMultiple over PlacePicture.
    bool wholeMultiplesOnly = false;
};

// One frame is shared by PresentToCanvas, SetWholeMultiplesOnly and the page's relayout call; it
// is made on first use.
Shown& LastShown() {
    static Shown shown;
    return shown;
}

void Show() {
    Shown& shown = LastShown();
    // Before the first frame, a relayout or an option change draws nothing.
    if (shown.rgba.empty()) return;
    // The frame's own size is only a starting value; sky_canvas_area overwrites both entries with
    // the canvas's size in device pixels.
    int area[2] = {shown.width, shown.height};
    sky_canvas_area(area);
    const PicturePlace place = shown.wholeMultiplesOnly
                                   ? PlaceWholeMultiple(shown.width, shown.height, area[0], area[1])
                                   : PlacePicture(shown.width, shown.height, area[0], area[1]);
    sky_canvas_show(shown.rgba.data(), shown.width, shown.height, place.x, place.y, place.width, place.height,
                    place.wholeMultiple);
}

}  // namespace

void PresentToCanvas(const BackBufferSurface& backBuffer, const Rect& source) {
    // Only a RasterBackBuffer has pixels to copy; any other surface, or an empty rectangle, leaves
    // the last frame showing as it was.
    const auto* buffer = dynamic_cast<const RasterBackBuffer*>(&backBuffer);
    if (!buffer || IsEmptyRect(source)) return;
    Shown& shown = LastShown();
    // The source rectangle's pixels go into the kept buffer, so later relayouts redraw this frame.
    ToRgba(buffer->pixels(), source, shown.rgba);
    shown.width = RectWidth(source);
    shown.height = RectHeight(source);
    Show();
}

void SetWholeMultiplesOnly(bool only) {
    LastShown().wholeMultiplesOnly = only;
    // The current frame is drawn again at once under the new placement rule.
    Show();
}

// The page calls this when the window's size or pixel ratio changes.
extern "C" EMSCRIPTEN_KEEPALIVE void sky_canvas_relayout() { Show(); }
