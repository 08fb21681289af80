// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Saved games the soak loads: good ones for every faller and level, and files
// that must be refused with the game left as it was.
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"

struct SoakFiles {
    std::vector<std::string> goodLoads;
    std::vector<std::string> badLoads;
    std::vector<std::string> savePaths;  // good, unwritable, missing folder, cancelled
};

// Writes the files into the memory file system and sets up its failures.
SoakFiles PrepareSoakFiles(FakePlatform& fp);
