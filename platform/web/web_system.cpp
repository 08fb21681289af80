// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_system.h"

#include <emscripten.h>

#include <cstdio>

#include "platform/web/web_bridge.h"

// Nothing of the game runs after the call: the page is the note from now on,
// and the program waits for ever without costing the browser anything.
void WebProcessControl::endProgram(int) {
    if (beforeEnd) beforeEnd();
    std::fflush(nullptr);
    sky_show_ended();
    for (;;) emscripten_sleep(1000000);
}

void ConsoleLog::write(const std::string& line) { sky_log(line.c_str()); }

InputDevice WebInputDevices::lastUsed() {
    switch (sky_input_device()) {
        case static_cast<int>(InputDevice::Pad): return InputDevice::Pad;
        case static_cast<int>(InputDevice::Touch): return InputDevice::Touch;
        default: return InputDevice::Keyboard;
    }
}
