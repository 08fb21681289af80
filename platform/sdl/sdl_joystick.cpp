// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sdl_joystick.h"

#include <SDL.h>

#include <iterator>

#include "platform/sdl/pad_state.h"
#include "platform/sdl/user_mappings.h"

namespace {

constexpr uint32_t kJoyErrUnplugged = 167;

constexpr SDL_GameControllerButton kFaceButtons[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                     SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};

PadState ReadMappedPad(SDL_GameController* pad) {
    PadState state;
    state.stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    state.stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    state.left = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
    state.right = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
    state.up = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
    state.down = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
    for (size_t i = 0; i < std::size(kFaceButtons); ++i) {
        if (SDL_GameControllerGetButton(pad, kFaceButtons[i])) state.buttons |= 1u << i;
    }
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) ||
        SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) {
        state.buttons |= kJoyTabButton;
    }
    return state;
}

bool Down(SDL_GameController* pad, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(pad, button) != 0;
}

PadButtons MappedButtons(SDL_GameController* pad) {
    PadButtons buttons;
    buttons.a = Down(pad, SDL_CONTROLLER_BUTTON_A);
    buttons.b = Down(pad, SDL_CONTROLLER_BUTTON_B);
    buttons.other = Down(pad, SDL_CONTROLLER_BUTTON_X) || Down(pad, SDL_CONTROLLER_BUTTON_Y) ||
                    Down(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) || Down(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    buttons.start = Down(pad, SDL_CONTROLLER_BUTTON_START);
    buttons.back = Down(pad, SDL_CONTROLLER_BUTTON_BACK);
    buttons.guide = Down(pad, SDL_CONTROLLER_BUTTON_GUIDE);
    return buttons;
}

// A raw joystick's buttons have no known roles: the first is A, the second
// B, the rest only fire.
PadButtons RawButtons(SDL_Joystick* stick) {
    PadButtons buttons;
    const int count = SDL_JoystickNumButtons(stick);
    for (int i = 0; i < count; ++i) {
        if (!SDL_JoystickGetButton(stick, i)) continue;
        (i == 0 ? buttons.a : i == 1 ? buttons.b : buttons.other) = true;
    }
    return buttons;
}

int16_t RawAxis(SDL_Joystick* stick, int axis) {
    return axis < SDL_JoystickNumAxes(stick) ? SDL_JoystickGetAxis(stick, axis) : int16_t{0};
}

PadState ReadRawJoystick(SDL_Joystick* stick) {
    PadState state;
    state.stickX = RawAxis(stick, 0);
    state.stickY = RawAxis(stick, 1);
    if (SDL_JoystickNumHats(stick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(stick, 0);
        state.left = (hat & SDL_HAT_LEFT) != 0;
        state.right = (hat & SDL_HAT_RIGHT) != 0;
        state.up = (hat & SDL_HAT_UP) != 0;
        state.down = (hat & SDL_HAT_DOWN) != 0;
    }
    // Every button fires: those past the fourth read as the first, so none
    // is taken for the shoulder's Tab.
    const int count = SDL_JoystickNumButtons(stick);
    for (int i = 0; i < count; ++i) {
        if (SDL_JoystickGetButton(stick, i)) state.buttons |= i < 4 ? 1u << i : 1u;
    }
    return state;
}

// A mapped pad's button pressed since the last reading, added to `buttons`.
void AddMappedPress(Uint8 button, PadButtons& buttons) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: buttons.a = true; break;
        case SDL_CONTROLLER_BUTTON_B: buttons.b = true; break;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_Y:
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: buttons.other = true; break;
        case SDL_CONTROLLER_BUTTON_START: buttons.start = true; break;
        case SDL_CONTROLLER_BUTTON_BACK: buttons.back = true; break;
        case SDL_CONTROLLER_BUTTON_GUIDE: buttons.guide = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: buttons.up = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: buttons.down = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: buttons.left = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: buttons.right = true; break;
        default: break;
    }
}

void AddRawPress(Uint8 button, PadButtons& buttons) {
    (button == 0 ? buttons.a : button == 1 ? buttons.b : buttons.other) = true;
}

// The presses queued since the last reading, of the device read now; the
// queue is emptied either way (a mapped pad queues each press twice).
void AddQueuedPresses(SDL_Joystick* stick, bool mapped, PadButtons& buttons) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
    SDL_Event events[16];
    int count;
    while ((count = SDL_PeepEvents(events, static_cast<int>(std::size(events)), SDL_GETEVENT, SDL_JOYBUTTONDOWN,
                                   SDL_CONTROLLERBUTTONDOWN)) > 0) {
        for (int i = 0; i < count; ++i) {
            const SDL_Event& event = events[i];
            if (mapped && event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.which == id) {
                AddMappedPress(event.cbutton.button, buttons);
            } else if (!mapped && event.type == SDL_JOYBUTTONDOWN && event.jbutton.which == id) {
                AddRawPress(event.jbutton.button, buttons);
            }
        }
    }
}

// A failed reading leaves the stick centred, so nothing moves by itself.
uint32_t Unplugged(JOYINFOEX& info) {
    FillJoyInfo(PadState{}, info);
    return kJoyErrUnplugged;
}

}  // namespace

SdlJoystick::~SdlJoystick() {
    close();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlJoystick::ensureStarted() {
    if (started_) return true;
    // SDL would otherwise take over SIGINT and SIGTERM from the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) return false;
    // The game polls; events nobody takes would only pile up in SDL's queue.
    // Button presses alone are queued: a press let go before the next
    // reading (a tap while the game sleeps) is still a press.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_EventState(SDL_CONTROLLERBUTTONDOWN, SDL_ENABLE);
    SDL_EventState(SDL_JOYBUTTONDOWN, SDL_ENABLE);
    LoadUserMappings(log_);
    return true;
}

void SdlJoystick::open(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex)) pad_ = SDL_GameControllerOpen(deviceIndex);
    stick_ = pad_ ? SDL_GameControllerGetJoystick(pad_) : SDL_JoystickOpen(deviceIndex);
}

void SdlJoystick::close() {
    if (pad_) {
        SDL_GameControllerClose(pad_);
    } else if (stick_) {
        SDL_JoystickClose(stick_);
    }
    pad_ = nullptr;
    stick_ = nullptr;
}

// The device to take over: the first pad SDL has a mapping for, else the
// first device of any kind that opens.
void SdlJoystick::openFirstDevice() {
    const int count = SDL_NumJoysticks();
    for (const bool mappedOnly : {true, false}) {
        for (int i = 0; i < count && !stick_; ++i) {
            if (!mappedOnly || SDL_IsGameController(i)) open(i);
        }
    }
}

// Hotplug both ways: an unplugged device is let go, and while none is open
// each reading looks for one.
bool SdlJoystick::ensureOpen() {
    if (stick_ && !SDL_JoystickGetAttached(stick_)) close();
    if (!stick_) openFirstDevice();
    return stick_ != nullptr;
}

uint32_t SdlJoystick::joyGetPosEx(unsigned id, JOYINFOEX& info) {
    if (id != 0 || !ensureStarted()) return Unplugged(info);
    SDL_JoystickUpdate();
    if (!ensureOpen()) return Unplugged(info);
    FillJoyInfo(pad_ ? ReadMappedPad(pad_) : ReadRawJoystick(stick_), info);
    return 0;
}

// The d-pad as the joystick record reads it: the stick pushed most of the way counts.
PadButtons SdlJoystick::readButtons() {
    JOYINFOEX info;
    if (joyGetPosEx(0, info) != 0) return {};
    PadButtons buttons = pad_ ? MappedButtons(pad_) : RawButtons(stick_);
    buttons.left = info.dwXpos <= kPadStickLow;
    buttons.right = info.dwXpos >= kPadStickHigh;
    buttons.up = info.dwYpos <= kPadStickLow;
    buttons.down = info.dwYpos >= kPadStickHigh;
    AddQueuedPresses(stick_, pad_ != nullptr, buttons);
    return buttons;
}
