#pragma once
#include <cstdint>
#include <string>

#include "platform/files.h"

// hiscore.dat: record 1 the high score, record 2 its holder.
struct HighScoreEntry {
    int16_t score = 0;
    std::string name;
};

const HighScoreEntry kDefaultHighScore{0, "Zephyrmann"};

FileError ReadHighScoreFile(FileSystem& files, const std::string& path, HighScoreEntry& entry);
FileError WriteHighScoreFile(FileSystem& files, const std::string& path, const HighScoreEntry& entry);
