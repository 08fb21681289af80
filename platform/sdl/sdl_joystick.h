#pragma once
#include "platform/input.h"

struct _SDL_Joystick;

// Joystick 0 is the first device SDL lists. The subsystem starts at the first
// reading, so a game that never enables the joystick never touches it.
class SdlJoystick : public Joystick {
public:
    SdlJoystick() = default;
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) override;

private:
    bool ensureStarted();
    bool ensureOpen();

    bool started_ = false;
    _SDL_Joystick* stick_ = nullptr;
};
