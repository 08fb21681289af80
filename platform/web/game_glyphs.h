// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

// The game's glyph table, written by glyphgen at build time and built into
// the program, so texts need no download of their own.
extern const uint8_t kGameGlyphTable[];
extern const size_t kGameGlyphTableSize;
