// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>

#include "game_fixture.h"
#include "storage/record_file.h"

namespace {

// A saved-game file with the given records.
void WriteSavedGame(MemoryFileSystem& files, const std::string& path, int16_t agility, int16_t weight,
                    const std::string& sprite, int16_t level) {
    // Record n sits at byte (n - 1) * 128: 1 agility, 2 weight, 3 sprite, 4 name, 5 level, 6 a
    // second text, 7 the score, here 42; each call returns false on success, and seven records
    // make 896 bytes.
    RecordFile file(files);
    ASSERT_FALSE(file.Open(path));
    ASSERT_FALSE(file.PutInteger(1, agility));
    ASSERT_FALSE(file.PutInteger(2, weight));
    ASSERT_FALSE(file.PutText(3, sprite));
    ASSERT_FALSE(file.PutText(4, "Test Faller"));
    ASSERT_FALSE(file.PutInteger(5, level));
    ASSERT_FALSE(file.PutText(6, "Nowhere"));
    ASSERT_FALSE(file.PutInteger(7, 42));
    ASSERT_FALSE(file.Close());
}

class SavedGamesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    // Save and Load set the path the fake dialog returns next and then click the menu item, so an
    // empty or blank path acts as a cancelled dialog.
    void Save(const std::string& path) {
        fp.fileDialogs.nextSavePath = path;
        fp.window.click(MenuItem::Save);
    }
    void Load(const std::string& path) {
        fp.fileDialogs.nextOpenPath = path;
        fp.window.click(MenuItem::Load);
    }
};

TEST_F(SavedGamesTest, SavedDuringAJumpLoadsAtTheIntroductionWithTheScoreOfThatMoment) {
    StartJump(1);
    Passes(7);
    form.Level = 2;
    // The score is read just before saving, so the loaded score must be the one of that moment,
    // and Level 2 is set so the loaded level comes from the file.
    const int16_t score = form.Score;
    Save("/game/run.spg");
    EXPECT_EQ(fp.fileDialogs.setups.back().filter, "Skyplungers Saved Games (*.spg) |*.spg");
    EXPECT_EQ(fp.fileDialogs.setups.back().initialDir, "/game");
    // Seven records of 128 bytes make 896 bytes.
    EXPECT_EQ(fp.files.files.at("/game/run.spg").size(), 7u * 128);

    // A new game, another faller and a playing tune come before the load, so the faller, state and
    // silence checked below can only come from the load.
    form.mnuNewGame_Click();
    form.Player = form.Faller3;
    form.Tunes().PlayMidiFile("/game/sound/s_plunge.mid");
    Load("/game/run.spg");
    EXPECT_FALSE(fp.midi.playing());
    EXPECT_EQ(form.GameState, StateIntro);
    EXPECT_EQ(form.Level, 2);
    EXPECT_EQ(form.Score, score);
    EXPECT_EQ(form.Player.Name, "Darragh Kilbride");
    EXPECT_EQ(form.Player.Country, "Ireland");
    EXPECT_EQ(form.Player.Sprite, "dar_fall");
    EXPECT_EQ(form.Player.Agility, 5);
    EXPECT_EQ(form.Player.Weight, 2);
    // The loaded game starts its introduction with the map reset to width 50 and no scroll.
    EXPECT_EQ(form.MapWidth, 50);
    EXPECT_EQ(form.ScrollX, 0);
}

TEST_F(SavedGamesTest, CompletedNormalSessionLoadsCourseFour) {
    form.Player = form.Faller1;
    form.Level = 4;
    Save("/game/four.spg");
    Load("/game/four.spg");
    EXPECT_EQ(form.GameState, StateIntro);
    EXPECT_EQ(form.Level, 4);
    Passes(1);
    // The pass after loading is what lists course 4's picture among the graphics expected.
    const std::vector<std::string>& expected = fp.graphics.expected;
    EXPECT_NE(std::find(expected.begin(), expected.end(), fp.files.dir + "/graphics/course_4.bmp"), expected.end())
        << "its course is fetched";
}

// Every picture drawn in a jump lets menu commands in. Loading a game at
// any of them starts the loaded game as saved: the rest of the interrupted
// pass neither scores it nor moves its map.
TEST_F(SavedGamesTest, LoadedDuringAnyPartOfAJumpPassTheGameIsAsSaved) {
    // Each run loads at a different yield, 1 to 7, of the sixth pass; if that pass yielded fewer
    // times than at, no load would happen and the state assertion would fail.
    for (int at = 1; at <= 7; ++at) {
        SCOPED_TRACE("loaded at yield " + std::to_string(at));
        StartJump(0);
        Passes(5);
        Save("/game/mid.spg");
        const int16_t saved = form.Score;
        int yields = 0;
        // The counter is captured by reference and starts at 0 each run, so it counts only the
        // yields of this one pass.
        fp.events.onYield = [&] {
            if (++yields == at) Load("/game/mid.spg");
        };
        Passes(1);
        // The hook is cleared so that later passes never reload; the state is then forced back to
        // the title and one pass is run, so the next StartJump begins from the title.
        fp.events.onYield = nullptr;
        ASSERT_EQ(form.GameState, StateIntro);
        EXPECT_EQ(form.Score, saved);
        EXPECT_EQ(form.MapWidth, 50);
        EXPECT_EQ(form.ScrollX, 0);
        form.GameState = StateTitle;
        Passes(1);
    }
}

// arrange prepares the file system at path before the load; the missing row leaves it untouched.
struct UnusableFile {
    const char* name;
    const char* path;
    void (*arrange)(MemoryFileSystem& files, const std::string& path);
};
// The rows cover a missing file, an empty file, six zeroed records (one short of seven), levels 0
// and 6, agility 0, weight 11, a sprite that names no faller, a sprite of terminal control bytes,
// a text length no record holds, a negative score, 900 bytes of noise, and a file whose read
// fails.
const UnusableFile kUnusableFiles[] = {
    {"missing", "/game/none.spg", [](MemoryFileSystem&, const std::string&) {}},
    {"empty", "/game/empty.spg", [](MemoryFileSystem& files, const std::string& path) { files.files[path] = {}; }},
    {"short", "/game/short.spg",
     [](MemoryFileSystem& files, const std::string& path) { files.files[path] = std::vector<uint8_t>(6 * 128, 0); }},
    {"level_0", "/game/level0.spg",
     [](MemoryFileSystem& files, const std::string& path) { WriteSavedGame(files, path, 4, 4, "cor_fall", 0); }},
    {"level_6", "/game/level6.spg",
     [](MemoryFileSystem& files, const std::string& path) { WriteSavedGame(files, path, 4, 4, "cor_fall", 6); }},
    {"agility", "/game/agility.spg",
     [](MemoryFileSystem& files, const std::string& path) { WriteSavedGame(files, path, 0, 4, "cor_fall", 1); }},
    {"weight", "/game/weight.spg",
     [](MemoryFileSystem& files, const std::string& path) { WriteSavedGame(files, path, 4, 11, "cor_fall", 1); }},
    {"sprite", "/game/sprite.spg",
     [](MemoryFileSystem& files, const std::string& path) { WriteSavedGame(files, path, 4, 4, "nobody", 1); }},
    // The box quotes the picture's name with the bytes a terminal acts on escaped.
    {"terminal_sprite", "/game/terminal.spg",
     [](MemoryFileSystem& files, const std::string& path) { WriteSavedGame(files, path, 4, 4, "\x1b]0;x\x07", 1); }},
    {"huge_text", "/game/hugetext.spg",
     [](MemoryFileSystem& files, const std::string& path) {
         WriteSavedGame(files, path, 4, 4, "cor_fall", 1);
         // Record 4 starts at 3 * 128; setting its length's low byte to 0xFF claims 255 bytes,
         // more than the 126 a record can hold.
         files.files[path][3 * 128] = 0xFF;  // record 4's length
     }},
    {"negative_score", "/game/minus.spg",
     [](MemoryFileSystem& files, const std::string& path) {
         WriteSavedGame(files, path, 4, 4, "cor_fall", 1);
         // Record 7 starts at 6 * 128 and is little-endian, so 0x9C then 0xFF read back as 0xFF9C,
         // which is -100 as a signed 16-bit value.
         files.files[path][6 * 128] = 0x9C;  // -100
         files.files[path][6 * 128 + 1] = 0xFF;
     }},
    {"random_bytes", "/game/random.spg",
     [](MemoryFileSystem& files, const std::string& path) {
         std::vector<uint8_t> bytes(900);
         uint32_t seed = 12345;
         // The fixed seed gives the same bytes every run, and 900 bytes is more than seven
         // records, so this file is not merely short.
         for (auto& byte : bytes) byte = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
         files.files[path] = bytes;
     }},
    {"unreadable", "/game/locked.spg",
     [](MemoryFileSystem& files, const std::string& path) {
         WriteSavedGame(files, path, 4, 4, "cor_fall", 1);
         // The records are valid; only the read fails, with EACCES.
         files.failReads[path] = EACCES;
     }},
};

class UnusableFileTest : public SavedGamesTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableFileTest, IsRefusedAndChangesNothing) {
    const UnusableFile& c = GetParam();
    StartJump(0);
    Passes(3);
    c.arrange(fp.files, c.path);
    // The values are taken mid-jump and after arrange, so any change made by the refused load
    // would show.
    const int16_t state = form.GameState, level = form.Level, score = form.Score, width = form.MapWidth;
    const Faller player = form.Player;
    Load(c.path);
    // There must be exactly one box; it names the path and contains no ESC or BEL byte, even for
    // the terminal_sprite row.
    ASSERT_EQ(fp.messages.shown.size(), 1u);
    EXPECT_NE(fp.messages.shown[0].text.find(c.path), std::string::npos);
    EXPECT_EQ(fp.messages.shown[0].text.find_first_of("\x1b\x07"), std::string::npos);
    EXPECT_EQ(form.GameState, state);
    EXPECT_EQ(form.Level, level);
    EXPECT_EQ(form.Score, score);
    EXPECT_EQ(form.MapWidth, width);
    EXPECT_EQ(form.Player.Name, player.Name);
    EXPECT_EQ(form.Player.Sprite, player.Sprite);
    EXPECT_EQ(form.Player.Agility, player.Agility);
    // /game/none.spg is the missing row's path, and this check holds for every row.
    EXPECT_FALSE(fp.files.exists("/game/none.spg")) << "loading never creates a file";
}

INSTANTIATE_TEST_SUITE_P(Rows, UnusableFileTest, ::testing::ValuesIn(kUnusableFiles), RowName());

TEST_F(SavedGamesTest, SaveOverALongerFileKeepsWhatFollowsRecordSeven) {
    // The file starts as twelve records of 0x5A; the save writes only records 1 to 7, so the size
    // and record 8 stay as they were, while bytes[0] = 4 shows that record 1 was rewritten.
    fp.files.files["/game/long.spg"] = std::vector<uint8_t>(12 * 128, 0x5A);
    form.Player = form.Faller1;
    form.Level = 1;
    Save("/game/long.spg");
    const auto& bytes = fp.files.files.at("/game/long.spg");
    ASSERT_EQ(bytes.size(), 12u * 128);
    EXPECT_EQ(bytes[7 * 128], 0x5A);
    EXPECT_EQ(bytes[0], 4);
}

TEST_F(SavedGamesTest, CancelledDialogsChangeNothingButLoadStillStopsTheMusic) {
    form.Tunes().PlayMidiFile("/game/sound/s_plunge.mid");
    const int writesBefore = fp.files.writes;
    // A path of spaces counts as cancelled, like the empty one: nothing is written and no box
    // appears, yet the Load click still stops the tune.
    Save("   ");
    Load("");
    EXPECT_EQ(fp.files.writes, writesBefore);
    EXPECT_FALSE(fp.midi.playing());
    EXPECT_EQ(form.GameState, StateTitle);
    EXPECT_TRUE(fp.messages.shown.empty());
}

TEST_F(SavedGamesTest, FailedSaveIsReportedAndTheGameGoesOn) {
    // Writes to this path fail with ENOSPC; the save shows one box naming the path, and the jump
    // goes on.
    fp.files.failWrites["/game/full.spg"] = ENOSPC;
    StartJump(0);
    Save("/game/full.spg");
    ASSERT_EQ(fp.messages.shown.size(), 1u);
    EXPECT_NE(fp.messages.shown[0].text.find("/game/full.spg"), std::string::npos);
    EXPECT_EQ(form.GameState, StateJump);
}

}  // namespace
