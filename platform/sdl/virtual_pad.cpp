// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/virtual_pad.h"

#include <SDL.h>

#include <charconv>
#include <string>

namespace {

// Every button and axis, so that each one's index on the joystick is its
// number as a controller's button or axis.
SDL_VirtualJoystickDesc Description() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Skyplungers test pad";
    return desc;
}

bool ParseValue(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

}  // namespace

VirtualPad::VirtualPad() {
    // SDL would otherwise take over SIGINT and SIGTERM from the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (!started_) return;
    const SDL_VirtualJoystickDesc desc = Description();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    // Its controls can only be set through a handle of one's own.
    if (index >= 0) stick_ = SDL_JoystickOpen(index);
    if (!stick_ && index >= 0) SDL_JoystickDetachVirtual(index);
}

// Its device index moves as other devices come and go: found by its instance.
VirtualPad::~VirtualPad() {
    if (stick_) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(stick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        SDL_JoystickClose(stick_);
    }
    if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool VirtualPad::apply(std::string_view line) {
    const size_t space = line.find(' ');
    if (!stick_ || space == std::string_view::npos) return false;
    const std::string name(line.substr(0, space));
    int value = 0;
    if (!ParseValue(line.substr(space + 1), value)) return false;
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID && (value == 0 || value == 1)) {
        if (SDL_JoystickSetVirtualButton(stick_, button, static_cast<Uint8>(value)) != 0) return false;
        // Handed over at once, as a device's driver hands over each change:
        // a press and its release in one write are two changes, not none.
        SDL_JoystickUpdate();
        return true;
    }
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis != SDL_CONTROLLER_AXIS_INVALID && value >= SDL_JOYSTICK_AXIS_MIN && value <= SDL_JOYSTICK_AXIS_MAX) {
        return SDL_JoystickSetVirtualAxis(stick_, axis, static_cast<Sint16>(value)) == 0;
    }
    return false;
}
