// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

// The page's address of the picture the game loads from `path`: the
// bitmap's name in a graphics folder, as a lossless WebP in the page's graphics/.
// Empty for a path that names no such bitmap, or a name that is more than
// letters, digits, '_' and '-' (nothing that could lead elsewhere).
std::string PictureUrl(const std::string& path);
