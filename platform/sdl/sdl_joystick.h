// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/input.h"
#include "platform/keys/pad_commands.h"
#include "platform/log.h"

struct _SDL_Joystick;
struct _SDL_GameController;

// Joystick 0 is one pad, read through SDL's game-controller layer when SDL
// has a mapping for it (its built-in database, SDL_GAMECONTROLLERCONFIG, and
// the player's own file, see user_mappings.h), else as a raw joystick:
// - a mapped pad: left stick and d-pad steer, any face button (A, B, X, Y) is
//   the fire button, either shoulder button the record's Tab button;
// - a raw joystick: axes 0 and 1 and hat 0 steer, every button fires.
// Its buttons by role (Start, Back, A, B...) are read for the window's commands.
// A d-pad direction pressed reads as the stick pushed all the way. The first
// device taken keeps control until it is unplugged (a pad SDL knows is
// preferred when several are there to choose from); then the next one takes
// over at the next reading. The subsystem starts at the first reading (the
// window's, which watches the pad's buttons even while the option is off).
class SdlJoystick : public Joystick, public PadReader {
public:
    // A mapping file that cannot be used is said on `log`.
    explicit SdlJoystick(Log& log) : log_(log) {}
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) override;
    PadButtons readButtons() override;

private:
    bool ensureStarted();
    bool ensureOpen();
    void openFirstDevice();
    void open(int deviceIndex);
    void close();

    Log& log_;
    bool started_ = false;
    _SDL_GameController* pad_ = nullptr;  // set while the device is read as a mapped pad
    _SDL_Joystick* stick_ = nullptr;      // the device itself, in either case
};
