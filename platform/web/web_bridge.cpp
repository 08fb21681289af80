// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_bridge.h"

#include <cstdlib>

// Copies the text before freeing it; null gives "" without a free.
std::string TakeText(char* text) {
    if (!text) return {};
    std::string taken(text);
    std::free(text);
    return taken;
}
