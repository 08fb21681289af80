// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/web_platform.h"

#include <emscripten.h>

#include "game/picture_keys.h"
#include "platform/settings/setting_keys.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_presenter.h"

namespace {

// The jumps' pictures (the courses and the ground under them) are fetched
// and decoded once the game expects them, and waited for only when first
// drawn: a visit downloads the jumps it reaches.
bool IsLater(const GamePicture& picture) { return picture.role == PictureRole::Ground; }

std::string FileName(const GamePicture& picture) { return std::string(picture.key) + ".bmp"; }

std::vector<LaterPicture> LaterPictures() {
    std::vector<LaterPicture> later;
    for (const GamePicture& picture : kGamePictures) {
        if (IsLater(picture)) later.push_back({FileName(picture), picture.width, picture.height});
    }
    return later;
}

// The rest, the logo's among them, are all fetched at once from the start.
std::vector<std::string> FirstPictures() {
    std::vector<std::string> first;
    for (const GamePicture& picture : kGamePictures) {
        if (!IsLater(picture)) first.push_back(FileName(picture));
    }
    return first;
}

}  // namespace

WebPlatform::WebPlatform()
    : graphics_(log_, LaterPictures(), FirstPictures()), platform_{window_,  messages_, dialogs_,  fileDialogs_,
                                                                   clock_,   events_,   random_,   display_,
                                                                   process_, keyboard_, joystick_, inputDevices_,
                                                                   files_,   settings_, graphics_, midi_,
                                                                   log_} {
    clock_.beforeHandBack = [this] { window_.publishChanges(); };
    events_.pollPad = [this](double nowMs) { pad_.poll(nowMs); };
    clock_.whileBoxWaits = [this] { pad_.poll(emscripten_get_now()); };
    // The page says so itself when the browser keeps nothing.
    (void)files_.open();
    tellSettingsFailures(settings_, messages_, log_);
    applyWholeMultiplesOnly(readFlag(settings_, Setting::WholeMultiplesOnly));
    events_.onWholeMultiples = [this](bool on) {
        applyWholeMultiplesOnly(on);
        saveFlag(*windowSettings_, Setting::WholeMultiplesOnly, on);
    };
}

void WebPlatform::applyWholeMultiplesOnly(bool on) {
    SetWholeMultiplesOnly(on);
    window_.setChecked(MenuItem::WholeMultiplesOnly, on);
}
