// SPDX-License-Identifier: GPL-2.0-or-later
#include "saved_game_files.h"

#include <cerrno>

#include "storage/record_file.h"
#include "storage/saved_game.h"
#include "tests/replay/replay_session.h"

namespace {

const std::string kDir = "/game/saves";

// Each write lands inside this folder, so it is added to the memory file system's folders before
// anything is written into it.
void Write(FakePlatform& fp, const std::string& path, const SavedGame& game) {
    RequireDone(WriteSavedGame(fp.files, path, game));
}

// A faller with valid records at the given level and score; each bad file built from it differs in
// only one field.
SavedGame Corvan(int16_t level, int16_t score) {
    return {4, 4, "cor_fall", "Corvan Ashdown", level, "United Kingdom", score};
}

}  // namespace

SoakFiles PrepareSoakFiles(FakePlatform& fp) {
    SoakFiles files;
    fp.files.folders.insert(kDir);

    // Five fallers each written at levels 1 to 5, giving 25 good files named good1.spg to
    // good25.spg.
    const SavedGame fallers[] = {Corvan(1, 0),
                                 {5, 2, "dar_fall", "Darragh Kilbride", 1, "Ireland", 0},
                                 {3, 3, "kha_fall", "Khanh Lieu", 1, "Vietnam", 0},
                                 // Not on the roster: loads, but unlocks nobody.
                                 {10, 10, "KHA_FALL", "Stranger", 1, "", 0},
                                 {1, 1, "cor_fall", "Feather", 1, "Nowhere", 0}};
    int n = 0;
    for (SavedGame game : fallers) {
        for (int16_t level = 1; level <= 5; ++level) {
            game.Level = level;
            // Level 3 gets 3000, while level 5 gets 32767, the largest value an int16_t holds.
            game.Score = static_cast<int16_t>(level == 5 ? 32767 : 1000 * level);
            // The counter runs on across fallers, so the third faller at level 2 becomes
            // good12.spg.
            const std::string path = kDir + "/good" + std::to_string(++n) + ".spg";
            Write(fp, path, game);
            files.goodLoads.push_back(path);
        }
    }

    // Writes a file through the normal writer and lists it as one the game must refuse on its
    // contents.
    auto bad = [&](const std::string& name, const SavedGame& game) {
        Write(fp, kDir + "/" + name, game);
        files.badLoads.push_back(kDir + "/" + name);
    };
    bad("level0.spg", Corvan(0, 10));
    bad("level6.spg", Corvan(6, 10));
    bad("level_negative.spg", Corvan(-3, 10));
    bad("agility0.spg", {0, 4, "cor_fall", "A", 1, "B", 10});
    bad("agility11.spg", {11, 4, "cor_fall", "A", 1, "B", 10});
    bad("weight0.spg", {4, 0, "cor_fall", "A", 1, "B", 10});
    bad("weight_big.spg", {4, 30000, "cor_fall", "A", 1, "B", 10});
    bad("no_sprite.spg", {4, 4, "", "A", 1, "B", 10});
    bad("unknown_sprite.spg", {4, 4, "nosuch", "A", 1, "B", 10});
    bad("course_sprite_missing.spg", {4, 4, "course_9", "A", 1, "B", 10});

    // A zero-byte file.
    fp.files.files[kDir + "/empty.spg"] = {};
    files.badLoads.push_back(kDir + "/empty.spg");
    // Three records filled with the byte 1.
    std::vector<uint8_t> shortFile(3 * RecordFile::kRecordLength, 1);
    fp.files.files[kDir + "/short.spg"] = shortFile;
    files.badLoads.push_back(kDir + "/short.spg");
    // A text record whose length field claims more than a record holds.
    std::vector<uint8_t> longText(7 * RecordFile::kRecordLength, 0);
    // These two bytes open the third record.
    longText[2 * RecordFile::kRecordLength] = 0xFF;
    longText[2 * RecordFile::kRecordLength + 1] = 0x7F;
    fp.files.files[kDir + "/long_text.spg"] = longText;
    files.badLoads.push_back(kDir + "/long_text.spg");
    // The file is written with valid contents first, so it can only be refused because every read
    // of it fails with EIO.
    Write(fp, kDir + "/unreadable.spg", Corvan(1, 10));
    fp.files.failReads[kDir + "/unreadable.spg"] = EIO;
    files.badLoads.push_back(kDir + "/unreadable.spg");
    // Never written, so the load finds no file.
    files.badLoads.push_back(kDir + "/missing.spg");
    files.badLoads.push_back(kDir);  // a folder
    files.badLoads.push_back("");    // cancelled
    files.badLoads.push_back("   ");

    // Nothing is written here beforehand; every save to this path fails with EACCES.
    fp.files.failWrites[kDir + "/locked.spg"] = EACCES;
    // The /nowhere folder is never added by this code, so that save has no folder to go into.
    files.savePaths = {kDir + "/mine.spg", kDir + "/mine2.spg", kDir + "/locked.spg", "/nowhere/x.spg", "", " "};
    return files;
}
