// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_main_window.h"

#include <algorithm>

#include "platform/raster/raster_back_buffer.h"
#include "platform/web/keys_help_json.h"
#include "platform/web/menu_bar_json.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_presenter.h"

WebMainWindow::WebMainWindow() {
    for (MenuItem item : kMenuItems) {
        // The published states start equal to the table the page builds its menu from, so the
        // first publishChanges sends only later changes.
        checked_[item] = CheckedAtStart(item);
        enabled_[item] = true;
        published_[item] = stateOf(item);  // as the table tells the page
    }
    sky_menu_bar(MenuBarJson().c_str());
    sky_keys_help(KeysHelpJson().c_str());
}

void WebMainWindow::setChecked(MenuItem item, bool on) { checked_[item] = on; }

void WebMainWindow::setEnabled(MenuItem item, bool on) { enabled_[item] = on; }

void WebMainWindow::publishChanges() {
    for (MenuItem item : kMenuItems) {
        const ItemState now = stateOf(item);
        const auto told = published_.find(item);
        // Only differences are sent, so a frame that disables Pause and enables it again sends
        // nothing for it.
        if (told != published_.end() && told->second == now) continue;
        published_[item] = now;
        sky_menu_state(static_cast<int>(item), now.checked ? 1 : 0, now.enabled ? 1 : 0);
    }
}

void WebMainWindow::printText(int x, int y, const std::string& text) { sky_start_text(x, y, text.c_str()); }

void WebMainWindow::clearText() { sky_start_text_clear(); }

namespace {

// Only a raster back buffer is scanned; any other kind counts as showing nothing.
bool ShowsAnything(const BackBufferSurface& backBuffer, const Rect& source) {
    const auto* raster = dynamic_cast<const RasterBackBuffer*>(&backBuffer);
    if (!raster) return false;
    const ConstPixelView pixels = raster->pixels();
    // The source rectangle is clipped to the buffer, and the top byte is ignored, so any nonzero
    // RGB counts; for example, Right 700 on a 640-wide buffer stops at x 639.
    for (int y = std::max(source.Top, 0); y < std::min(source.Bottom, pixels.height); ++y) {
        const uint32_t* row = pixels.row(y);
        for (int x = std::max(source.Left, 0); x < std::min(source.Right, pixels.width); ++x) {
            if ((row[x] & 0xFFFFFFu) != 0) return true;
        }
    }
    return false;
}

}  // namespace

// The page counts frames; it is ready once the first picture (the logo) shows,
// after the black frames before it.
void WebMainWindow::present(const BackBufferSurface& backBuffer, const Rect& source) {
    PresentToCanvas(backBuffer, source);
    // Once a picture has shown, the flag stays set and the scan is skipped.
    if (!pictureShown_) pictureShown_ = ShowsAnything(backBuffer, source);
    sky_frame_presented(pictureShown_ ? 1 : 0);
}

void WebMainWindow::click(MenuItem item) {
    // Commands that are not game commands, or that arrive with no handler set, are dropped.
    if (handler_ && IsGameCommand(item)) handler_->MenuClick(item);
}

void WebMainWindow::focusLost() {
    if (handler_) handler_->FocusLost();
}
