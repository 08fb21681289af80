// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/web/web_bridge.h"

class WebClock;
class WebKeyboard;

// Holds the game while the page's modal box is open, handing control to the
// browser meanwhile, as a desktop box holds it inside its own event loop.
// Keys let go while the box had the keyboard are forgotten afterwards.
ModalAnswer WaitForModal(WebClock& clock, WebKeyboard& keyboard);
