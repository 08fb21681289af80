// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>

// The published name of a display result number, or "" when it has none.
std::string DXErrorName(int32_t Number);
