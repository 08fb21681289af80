#include "app/web_platform.h"

#include "platform/web/web_bridge.h"

namespace {

// Kept beside the desktop's window options, under the same names.
constexpr const char* kOptions = "Options";
constexpr const char* kWholeMultiplesOnly = "WholeMultiplesOnly";

}  // namespace

WebPlatform::WebPlatform()
    : platform_{window_,  messages_, dialogs_,  fileDialogs_, clock_,    events_,   random_, display_,
                process_, keyboard_, joystick_, files_,       settings_, graphics_, midi_,   log_} {
    // The page says so itself when the browser keeps nothing.
    (void)files_.open();
    applyWholeMultiplesOnly(settings_.GetSetting(kOptions, kWholeMultiplesOnly, "False") == "True");
    events_.onWholeMultiples = [this](bool on) {
        applyWholeMultiplesOnly(on);
        settings_.SaveSetting(kOptions, kWholeMultiplesOnly, on ? "True" : "False");
    };
}

void WebPlatform::applyWholeMultiplesOnly(bool on) {
    presenter_.setWholeMultiplesOnly(on);
    sky_whole_multiples(on ? 1 : 0);
}
