#include "platform/sdl/sdl_joystick.h"

#include <SDL.h>

namespace {

constexpr uint32_t kJoyErrUnplugged = 167;
constexpr uint32_t kCentre = 32767;

uint32_t axisPosition(SDL_Joystick* stick, int axis) {
    if (axis >= SDL_JoystickNumAxes(stick)) return kCentre;
    return static_cast<uint32_t>(SDL_JoystickGetAxis(stick, axis) + 32768);
}

void readButtons(SDL_Joystick* stick, JOYINFOEX& info) {
    const int count = SDL_JoystickNumButtons(stick);
    info.dwButtons = 0;
    info.dwButtonNumber = 0;
    for (int i = 0; i < count && i < 32; ++i) {
        if (SDL_JoystickGetButton(stick, i)) {
            info.dwButtons |= 1u << i;
            ++info.dwButtonNumber;
        }
    }
}

// A failed reading leaves the stick centred, so nothing moves by itself.
uint32_t unplugged(JOYINFOEX& info) {
    info.dwXpos = kCentre;
    info.dwYpos = kCentre;
    info.dwButtons = 0;
    info.dwButtonNumber = 0;
    return kJoyErrUnplugged;
}

}  // namespace

SdlJoystick::~SdlJoystick() {
    if (stick_) SDL_JoystickClose(stick_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool SdlJoystick::ensureStarted() {
    if (started_) return true;
    // SDL would otherwise take over SIGINT and SIGTERM from the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    return started_;
}

// A pad plugged in while the game runs becomes joystick 0 at the next reading.
bool SdlJoystick::ensureOpen() {
    if (stick_ && !SDL_JoystickGetAttached(stick_)) {
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
    }
    if (!stick_ && SDL_NumJoysticks() > 0) stick_ = SDL_JoystickOpen(0);
    return stick_ != nullptr;
}

uint32_t SdlJoystick::joyGetPosEx(unsigned id, JOYINFOEX& info) {
    if (id != 0 || !ensureStarted()) return unplugged(info);
    SDL_JoystickUpdate();
    if (!ensureOpen()) return unplugged(info);
    info.dwXpos = axisPosition(stick_, 0);
    info.dwYpos = axisPosition(stick_, 1);
    readButtons(stick_, info);
    return 0;
}
