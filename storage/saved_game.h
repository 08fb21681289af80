// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/files.h"

// The seven records of a saved game, in file order.
struct SavedGame {
    int16_t Agility = 0;
    int16_t Weight = 0;
    std::string Sprite;
    std::string Name;
    int16_t Level = 0;
    std::string Country;
    int16_t Score = 0;
};

// Writes records 1 to 7; whatever the file holds beyond them stays.
Failure WriteSavedGame(FileSystem& files, const std::string& path, const SavedGame& game);

// Reads a saved game. An unreadable file gives a Failure; a file that reads
// but holds no usable game leaves `problem` saying why. `imageExists` tells
// whether a sprite key names a loaded picture.
Failure ReadSavedGame(FileSystem& files, const std::string& path,
                      const std::function<bool(const std::string&)>& imageExists, SavedGame& game,
                      std::string& problem);
