// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

#include "platform/failure.h"

// The folders of the player's account. Never a folder every user shares such
// as /tmp, where another user could lay a link or a file in wait for the
// game: without a home there is no folder ("").

// $HOME, else the home the player's account names.
std::string HomeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string ConfigFolder();

// mkdir -p: every missing folder of `path`, in order. The failure names the
// first folder that could not be made and why.
Failure MakeFolders(const std::string& path);
