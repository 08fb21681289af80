// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/picture_url.h"

#include <cctype>

// Only a folder named exactly "graphics" or ending in "/graphics" qualifies:
// "data/graphics/sky.bmp" gives "graphics/sky.webp", while "mygraphics/sky.bmp" gives "". The
// ".bmp" match is case-sensitive, and ".bmp" alone gives "" because the name must be longer than
// four characters.
std::string PictureUrl(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const bool inGraphics = folder == "graphics" || folder.ends_with("/graphics");
    if (!inGraphics || name.size() <= 4 || !name.ends_with(".bmp")) return {};
    const std::string key = name.substr(0, name.size() - 4);
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return {};
    return "graphics/" + key + ".webp";
}
