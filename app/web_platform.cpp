// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/web_platform.h"

#include "game/picture_keys.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_presenter.h"

namespace {

// Kept beside the desktop's window options, under the same names.
constexpr const char* kOptions = "Options";
constexpr const char* kWholeMultiplesOnly = "WholeMultiplesOnly";
// Pictures this large (the courses) are fetched and decoded while the logo
// shows, and waited for only when first drawn.
constexpr int kLaterPictureSide = 512;

std::vector<LaterPicture> LaterPictures() {
    std::vector<LaterPicture> later;
    for (const GamePicture& picture : kGamePictures) {
        if (picture.role == PictureRole::Ground && picture.width >= kLaterPictureSide &&
            picture.height >= kLaterPictureSide) {
            later.push_back({std::string(picture.key) + ".bmp", picture.width, picture.height});
        }
    }
    return later;
}

}  // namespace

WebPlatform::WebPlatform()
    : graphics_(LaterPictures()), platform_{window_,   messages_, dialogs_, fileDialogs_, clock_,    events_,
                                            random_,   display_,  process_, keyboard_,    joystick_, files_,
                                            settings_, graphics_, midi_,    log_} {
    // The page says so itself when the browser keeps nothing.
    (void)files_.open();
    applyWholeMultiplesOnly(settings_.GetSetting(kOptions, kWholeMultiplesOnly, "False") == "True");
    events_.onWholeMultiples = [this](bool on) {
        applyWholeMultiplesOnly(on);
        settings_.SaveSetting(kOptions, kWholeMultiplesOnly, on ? "True" : "False");
    };
}

void WebPlatform::applyWholeMultiplesOnly(bool on) {
    SetWholeMultiplesOnly(on);
    sky_whole_multiples(on ? 1 : 0);
}
