// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

// Where the game's own files are: its pictures (graphics/), tunes (sound/) and
// window icon. A game run from its build folder has them beside itself; an
// installed game keeps its program in <prefix>/games and them in
// <prefix>/share/games/skyplunge, as Debian lays out its games.

// The path from the installed program's folder to the installed files' folder.
const char* GameFilesFromProgram();

// The folder of the files of a program in `programFolder` ("" for the root):
// the program's folder when it holds graphics/, else `fromProgram` taken from
// there when that holds graphics/, else the program's folder, so a game
// without pictures names the folder beside itself in its messages.
std::string GameFilesFolder(const std::string& programFolder, const std::string& fromProgram = GameFilesFromProgram());
