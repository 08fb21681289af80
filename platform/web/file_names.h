// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Names the browser's services make from paths and from what the player types.
#include <string>

// A name the player typed or a browser gave, as one file name: no folder
// parts, no control characters, nothing that would climb out of the folder.
std::string PlainFileName(const std::string& name);

// The extension the file dialog's first pattern asks for ("...|*.spg" gives ".spg"), or "".
std::string FilterExtension(const std::string& filter);

// The name the site knows a tune by: "/game/sound/logo.mid" gives "logo".
std::string TuneName(const std::string& path);

// Whether `name` (from the page's address) names a file of the page's own
// site: a relative path without control characters or a scheme (no ':'),
// without an empty part ("//", a leading or a trailing '/') or a ".." part,
// without a backslash, '%' (an escaped dot or slash), '?' or '#'. Anything
// else could reach another address or a folder above the site.
bool IsSiteFileName(const std::string& name);
