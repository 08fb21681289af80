// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Keys box's table as the page fills its box from it, at start-up.
#include <string>

// [{"heading":"In the air","lines":[["Arrow keys","steer"],...]},...]: every
// group, the page's own (the touch controls) among them, in order.
std::string KeysHelpJson();
