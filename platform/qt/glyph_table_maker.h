// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "platform/raster/glyph_table.h"

// The characters a player's name can hold (what hiscore.dat's Latin-1
// keeps), and the replacement character for any other.
std::vector<uint32_t> NameCharacters();

// The game's font at each pixel size, made by the same rendering the
// desktop's lines of text come from (TextStamps): every glyph's mask and
// offset, its rounded advance, and each pair whose kerned advance differs.
GlyphTable MakeGlyphTable(const std::vector<int>& pixelSizes);
