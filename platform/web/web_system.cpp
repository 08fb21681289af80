#include "platform/web/web_system.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>

#include "platform/web/web_bridge.h"

// 24 random bits scaled by 2^-24: never reaches 1, unlike a float
// distribution, which can round up to it.
float WebRandom::Rnd() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

void WebRandom::Randomize() {
    const double ticks = emscripten_get_now() * 1000.0 + emscripten_random() * 4294967296.0;
    engine_.seed(static_cast<std::mt19937::result_type>(std::fmod(ticks, 4294967296.0)));
}

// Nothing of the game runs after the call: the page is the note from now on,
// and the program waits for ever without costing the browser anything.
void WebProcessControl::endProgram(int) {
    if (beforeEnd) beforeEnd();
    std::fflush(nullptr);
    sky_show_ended();
    for (;;) emscripten_sleep(1000000);
}

void ConsoleLog::write(const std::string& line) { sky_log(line.c_str()); }
