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

Failure ReadHighScoreFile(FileSystem& files, const std::string& path, HighScoreEntry& entry);
Failure WriteHighScoreFile(FileSystem& files, const std::string& path, const HighScoreEntry& entry);

// A player's folder apart from the program's that holds no high score yet
// starts from a copy of the one beside the program, when there is one.
Failure SeedHighScoreFile(FileSystem& files, const std::string& programCopy, const std::string& playersCopy);
