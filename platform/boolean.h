// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

// Truth values the game stores and answers with are 16-bit integers: -1 true,
// 0 false; a toggle takes the bitwise complement. The game state, the saved
// flags and the music's "finished" answer all speak this form.
using Boolean = int16_t;
constexpr Boolean True = -1;
constexpr Boolean False = 0;
inline Boolean ToBoolean(bool value) { return value ? True : False; }
