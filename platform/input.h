#pragma once
#include <cstdint>

// Virtual-key numbers of the controls.
enum : int16_t { vbKeyTab = 9, vbKeySpace = 32, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40 };

// Keyboard state as the program's own windows have received it.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    // 16-bit state word: negative with the upper byte set while the key is held.
    virtual int16_t GetKeyState(int virtualKey) = 0;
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

class Joystick {
public:
    virtual ~Joystick() = default;
    // Fills `info` for joystick `id`; 0 on success. A failed reading leaves the
    // stick centred (32767, 32767) with no button held.
    virtual uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) = 0;
};
