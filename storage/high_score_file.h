// SPDX-License-Identifier: GPL-2.0-or-later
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

// Keeps the better of the file's high score and `entry`: under the file's
// lock, so that two games running at once never replace each other's better
// score, `entry` is written only when it beats what the file holds now.
// `kept` gets the high score the file holds afterwards.
Failure KeepBetterHighScore(FileSystem& files, const std::string& path, const HighScoreEntry& entry,
                            HighScoreEntry& kept);

// A player's folder apart from the program's that holds no high score yet
// starts from a copy of the one beside the program, when there is one.
Failure SeedHighScoreFile(FileSystem& files, const std::string& programCopy, const std::string& playersCopy);
