// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <optional>

// The virtual-key number the game polls for a Qt key, if it is one the game knows.
std::optional<int> virtualKeyFor(int qtKey);
