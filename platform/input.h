// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

// Virtual-key numbers of the controls.
enum : int16_t { vbKeyTab = 9, vbKeySpace = 32, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40 };

// What one poll finds of a key.
enum class KeyPoll {
    Up,
    Pressed,  // pressed since its last poll, and maybe released again: a tap counts once
    Held,     // down at its last poll already, and not released since
};

// The keyboard as the game's main window has received it: keys pressed while
// another window (a dialog, a menu, another program) has the focus do not count.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual KeyPoll pollKey(int virtualKey) = 0;
    // Every key held now stays unseen until it has been released, and presses
    // not yet polled are dropped: the game calls this when its screen changes.
    virtual void holdBack() = 0;
};

// The extended joystick record: thirteen 32-bit fields.
struct JOYINFOEX {
    uint32_t dwSize = 0;
    uint32_t dwFlags = 0;
    uint32_t dwXpos = 0;
    uint32_t dwYpos = 0;
    uint32_t dwZpos = 0;
    uint32_t dwRpos = 0;
    uint32_t dwUpos = 0;
    uint32_t dwVpos = 0;
    uint32_t dwButtons = 0;
    uint32_t dwButtonNumber = 0;
    uint32_t dwPOV = 0;
    uint32_t dwReserved1 = 0;
    uint32_t dwReserved2 = 0;
};

// The record's fifth button: a pad's shoulder button, the selection screen's
// Tab. Every other button is the fire button.
constexpr uint32_t kJoyTabButton = 1u << 4;

// The kind of device the player used last: the texts that name a control
// name that device's.
enum class InputDevice { Keyboard, Pad, Touch };

// Which device the player used last, as the platform has seen it: a key of
// the keyboard, a pad's button or stick, a touch on the screen's controls.
class InputDevices {
public:
    virtual ~InputDevices() = default;
    virtual InputDevice lastUsed() = 0;
};

// The device last used, as the platform's drivers tell it.
class LastInputDevice : public InputDevices {
public:
    void note(InputDevice device) { device_ = device; }
    InputDevice lastUsed() override { return device_; }

private:
    InputDevice device_ = InputDevice::Keyboard;
};

class Joystick {
public:
    virtual ~Joystick() = default;
    // Fills `info` for joystick `id`; 0 on success. A failed reading leaves the
    // stick centred (32767, 32767) with no button held.
    virtual uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) = 0;
};
