// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

#include "platform/log.h"

// Pad mappings a player adds to the ones SDL knows, in SDL's text format (one
// pad a line, the lines for other systems skipped):
// $XDG_CONFIG_HOME/skyplunge/gamecontrollerdb.txt, or
// ~/.config/skyplunge/gamecontrollerdb.txt when XDG_CONFIG_HOME is unset (~
// the account's home when HOME is unset); "" without any home.
std::string UserMappingsPath();

// Adds the mappings of that file to SDL's game-controller layer, once its
// subsystem runs. No file is normal; a file that cannot be used is described
// on `log` and the pads SDL knows still work. Mappings from
// SDL_GAMECONTROLLERCONFIG keep precedence over the file's.
void LoadUserMappings(Log& log);
