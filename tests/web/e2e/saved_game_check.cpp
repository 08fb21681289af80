// SPDX-License-Identifier: GPL-2.0-or-later
// Reads a saved game with the desktop's reader and prints its records as one
// JSON object: {"Agility": 4, ..., "Score": 0}. Exit status 0 when the game
// would load the file, 1 (with the reason on standard error) when it would
// refuse it. The browser's end-to-end suite runs it on the page's downloads.
#include <cstdio>
#include <string>

#include "game/picture_keys.h"
#include "platform/posix/posix_file_system.h"
#include "storage/saved_game.h"

namespace {

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The pictures a running game has loaded: every one of the game's table.
bool IsGamePicture(const std::string& key) {
    for (const GamePicture& picture : kGamePictures) {
        if (key == picture.key) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.spg\n", argv[0]);
        return 2;
    }
    PosixFileSystem files("/nonexistent", "/nonexistent");
    SavedGame game;
    std::string problem;
    if (Failure failure = ReadSavedGame(files, argv[1], IsGamePicture, game, problem)) {
        std::fprintf(stderr, "%s\n", failure.description.c_str());
        return 1;
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "not a usable saved game: %s\n", problem.c_str());
        return 1;
    }
    std::printf(
        "{\"Agility\": %d, \"Weight\": %d, \"Sprite\": %s, \"Name\": %s, \"Level\": %d, "
        "\"Country\": %s, \"Score\": %d}\n",
        game.Agility, game.Weight, JsonText(game.Sprite).c_str(), JsonText(game.Name).c_str(), game.Level,
        JsonText(game.Country).c_str(), game.Score);
    return 0;
}
