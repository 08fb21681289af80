// SPDX-License-Identifier: GPL-2.0-or-later
#include <cerrno>
#include <map>

#include "display/dx_error_names.h"
#include "game/picture_keys.h"
#include "game_fixture.h"
#include "storage/high_score_file.h"

namespace {

class StartupTest : public GameFixture {
protected:
    // Runs start-up until the loop shows its first frame, or the program ends.
    // The exit code, or -1 when the game reached its loop.
    int RunStartup() {
        // A yield after the first presented frame throws StopTest, which unwinds Form_Load out of
        // its loop; -2 means Form_Load returned by itself, neither reaching a frame nor ending the
        // program.
        fp.events.onYield = [this] {
            if (fp.window.presents > 0) throw StopTest{};
        };
        try {
            form.Form_Load();
        } catch (const StopTest&) {
            return -1;
        } catch (const ProgramEnded& ended) {
            return ended.exitCode;
        }
        return -2;
    }
    // The high-score file beside the program, in the fake file system's directory.
    std::string HighScorePath() { return fp.files.dir + "/hiscore.dat"; }

    // Another run of the game: start-up up to the logo's first frame, after
    // the black one, when the logo tune has started if the music is on.
    static void StartUntilTheLogo(FakePlatform& platform, frmMain& game) {
        // It is static and captures the platform by reference, so it can drive a second run built
        // inside a test; EXPECT_THROW fails if Form_Load ends or returns before the second frame.
        platform.events.onYield = [&] {
            if (platform.window.presents > 1) throw StopTest{};
        };
        EXPECT_THROW(game.Form_Load(), StopTest);
    }
};

TEST_F(StartupTest, ColourDepthDecidesBoxesBeforeTheWindowShows) {
    // Each case builds its own platform and game, so a refused depth leaves nothing behind for the
    // next case; the depth is set before Form_Load.
    struct Case {
        int bits;
        const char* boxTitle;  // nullptr: no box
        bool ends;
    };
    // Only 4 and 8 bits are refused; deeper displays start without a word.
    const Case cases[] = {{4, "Error", true},   {8, "Error", true},   {24, nullptr, false}, {32, nullptr, false},
                          {16, nullptr, false}, {15, nullptr, false}, {1, nullptr, false},  {-1, nullptr, false}};
    // The values 1 and -1 are listed to show that only 4 and 8 end start-up, not every value
    // outside the usual depths.
    for (const Case& c : cases) {
        FakePlatform platform;
        platform.addGamePictures();
        frmMain game(platform.platform);
        platform.display.bits = c.bits;
        // Reaching the first frame counts as a start; ProgramEnded marks a refusal.
        platform.events.onYield = [&] {
            if (platform.window.presents > 0) throw StopTest{};
        };
        bool ended = false;
        try {
            game.Form_Load();
        } catch (const ProgramEnded&) {
            ended = true;
        } catch (const StopTest&) {}
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(ended, c.ends);
        // A refused depth ends before the window is ever shown, and its box is a critical one
        // titled Error.
        EXPECT_EQ(platform.window.shown, !c.ends);
        if (c.boxTitle) {
            ASSERT_FALSE(platform.messages.shown.empty());
            EXPECT_EQ(platform.messages.shown[0].title, c.boxTitle);
            EXPECT_EQ(platform.messages.shown[0].icon, MsgIcon::Critical);
        } else {
            EXPECT_TRUE(platform.messages.shown.empty());
        }
        if (c.ends) {
            // hiscore.dat belongs beside the program at /game, and a refused start must not create
            // it.
            EXPECT_EQ(platform.files.files.count("/game/hiscore.dat"), 0u) << "no file touched";
        }
    }
}

TEST_F(StartupTest, FreshStartCreatesHighScoreFileAndClearsLoadingLines) {
    // A leftover debug.log must be gone once start-up is done.
    fp.files.files["/game/debug.log"] = {'x'};
    EXPECT_EQ(RunStartup(), -1);

    const std::vector<FakeWindow::Line>& printed = fp.window.printed;
    // Three loading lines are printed, the second at y 25, and all of them are cleared before the
    // loop's first frame.
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].text, "Loading Skyplungers v" SKYPLUNGE_VERSION "...");
    EXPECT_EQ(printed[1].y, 25);
    EXPECT_EQ(printed[2].text, "Graphics Loaded");
    EXPECT_TRUE(fp.window.lines.empty()) << "no loading line stays behind the game";
    EXPECT_FALSE(fp.files.exists("/game/debug.log"));

    // The new file is two 128-byte records: record 1 holds 0, and record 2 holds the name as a
    // two-byte length, 10, at 128, followed by its ten bytes from 130 to 139.
    const std::vector<uint8_t>& bytes = fp.files.files.at(HighScorePath());
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[128], 10);
    EXPECT_EQ(std::string(bytes.begin() + 130, bytes.begin() + 140), "Zephyrmann");
    EXPECT_EQ(form.HighScoreName, "Zephyrmann");
    EXPECT_EQ(form.HighScore, 0);
    // With nothing kept, Difficulty starts at 1.
    EXPECT_EQ(form.Difficulty, 1);
}

// The Options menu's choices of one run are those of the next, in place
// before the first tune could start; Pause is a state of play, not kept.
TEST_F(StartupTest, OptionsChosenInOneRunAreRestoredAtTheNextStart) {
    // Each click moves an item away from its default: Joystick on, MIDI and Gradients off, Pause
    // on; difficulty 4 is chosen in its dialog.
    fp.window.click(MenuItem::Joystick);
    fp.window.click(MenuItem::MIDI);
    fp.window.click(MenuItem::Gradients);
    fp.window.click(MenuItem::Pause);
    fp.window.click(MenuItem::Difficulty);
    fp.dialogs.pressDifficultyOk(4);

    // Only the settings values pass to the second run, so every mark it shows was read from them.
    FakePlatform next;
    next.addGamePictures();
    next.settings.values = fp.settings.values;
    frmMain game(next.platform);
    StartUntilTheLogo(next, game);
    EXPECT_EQ(game.Difficulty, 4);
    EXPECT_TRUE(next.window.checked(MenuItem::Joystick));
    EXPECT_FALSE(next.window.checked(MenuItem::MIDI));
    EXPECT_FALSE(next.window.checked(MenuItem::Gradients));
    // Pause, checked in the first run, comes back unchecked.
    EXPECT_FALSE(next.window.checked(MenuItem::Pause));
    EXPECT_TRUE(next.midi.loads().empty()) << "the logo tune stays silent with the music switched off";
}

// Whatever the settings file holds, a value that is not a choice gives the
// choice's default, whatever the marks were before.
TEST_F(StartupTest, MissingOrUnreadableOptionsGiveTheDefaults) {
    // Each map is one settings store: nothing at all; booleans that are not a choice, including an
    // empty value and control bytes; difficulties out of range (0, 6, -1) or not whole numbers
    // (3.5, 2x); and "yes" for Music.
    const std::map<std::string, std::string> kept[] = {
        {},
        {{"Options/Difficulty", "0"},
         {"Options/Joystick", "maybe"},
         {"Options/Music", ""},
         {"Options/Gradients", "\x01\xff"}},
        {{"Options/Difficulty", "6"}, {"Options/Music", "yes"}},
        {{"Options/Difficulty", "3.5"}},
        {{"Options/Difficulty", "2x"}},
        {{"Options/Difficulty", "-1"}},
    };
    for (const auto& values : kept) {
        FakePlatform platform;
        platform.addGamePictures();
        platform.settings.values = values;
        // The marks and Difficulty 3 are set opposite to the defaults, so passing checks prove
        // that the defaults were applied rather than left standing.
        platform.window.setChecked(MenuItem::Joystick, true);
        platform.window.setChecked(MenuItem::MIDI, false);
        platform.window.setChecked(MenuItem::Gradients, false);
        frmMain game(platform.platform);
        game.Difficulty = 3;
        StartUntilTheLogo(platform, game);
        // std::map orders its keys, so the label is the value of the first key, and that key is
        // Options/Difficulty in every non-empty map.
        SCOPED_TRACE(values.empty() ? "nothing kept" : values.begin()->second);
        EXPECT_EQ(game.Difficulty, 1);
        EXPECT_FALSE(platform.window.checked(MenuItem::Joystick));
        EXPECT_TRUE(platform.window.checked(MenuItem::MIDI));
        EXPECT_TRUE(platform.window.checked(MenuItem::Gradients));
        // With the music back on, its default, the logo tune loads once.
        EXPECT_EQ(platform.midi.loads().size(), 1u) << "the logo tune";
    }
}

TEST_F(StartupTest, ExistingHighScoreIsReadAndNotRewritten) {
    // WriteHighScoreFile returns false on success; taking the write count after it shows that
    // start-up reads the file without writing it.
    ASSERT_FALSE(WriteHighScoreFile(fp.files, HighScorePath(), {1234, "Ada"}));
    const int writes = fp.files.writes;
    EXPECT_EQ(RunStartup(), -1);
    EXPECT_EQ(form.HighScore, 1234);
    EXPECT_EQ(form.HighScoreName, "Ada");
    EXPECT_EQ(fp.files.writes, writes);
}

TEST_F(StartupTest, AnInstalledGameKeepsItsHighScoreInTheUsersFolder) {
    // When the data folder exists, the high score is created there instead of beside the program.
    fp.files.dataFolder = "/home/player/.local/share/skyplunge";
    fp.files.folders.insert(fp.files.dataFolder);
    EXPECT_EQ(RunStartup(), -1);
    EXPECT_TRUE(fp.files.exists(fp.files.dataFolder + "/hiscore.dat"));
    EXPECT_FALSE(fp.files.exists(HighScorePath()));
}

// An installed game run by a player for the first time starts from the high
// score beside the program; a player's own high score is never replaced.
TEST(StartupSeedTest, ThePlayersFolderStartsFromTheHighScoreBesideTheProgram) {
    struct Case {
        const char* name;
        int16_t besideProgram;  // 0: no file there
        int16_t inPlayersFolder;
        int16_t expected;
    };
    // With only the program's copy, it is copied into the player's folder; with both copies, the
    // player's 77 wins over 500; with neither, a new file is made with score 0.
    const Case cases[] = {{"copied", 500, 0, 500}, {"player's own kept", 500, 77, 77}, {"neither: default", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform fp;
        fp.addGamePictures();
        fp.files.dataFolder = "/home/player/.local/share/skyplunge";
        fp.files.folders.insert(fp.files.dataFolder);
        const std::string programCopy = fp.files.dir + "/hiscore.dat";
        const std::string playersCopy = fp.files.dataFolder + "/hiscore.dat";
        if (c.besideProgram) {
            ASSERT_FALSE(WriteHighScoreFile(fp.files, programCopy, {c.besideProgram, "Prog"}));
        }
        if (c.inPlayersFolder) {
            ASSERT_FALSE(WriteHighScoreFile(fp.files, playersCopy, {c.inPlayersFolder, "Own"}));
        }
        // Returns the program copy's bytes, or nothing when it does not exist, so a
        // before-and-after comparison also catches a file created there.
        const auto programFile = [&] {
            return fp.files.files.count(programCopy) ? fp.files.files.at(programCopy) : std::vector<uint8_t>{};
        };
        const std::vector<uint8_t> programBytes = programFile();
        frmMain form(fp.platform);
        fp.events.onYield = [&] {
            if (fp.window.presents > 0) throw StopTest{};
        };
        EXPECT_THROW(form.Form_Load(), StopTest);
        EXPECT_EQ(form.HighScore, c.expected);
        HighScoreEntry stored;
        // The player's file reads back in every case, so start-up writes one even when no copy
        // existed anywhere.
        ASSERT_FALSE(ReadHighScoreFile(fp.files, playersCopy, stored));
        EXPECT_EQ(stored.score, c.expected);
        EXPECT_EQ(programFile(), programBytes) << "the program's copy stays as it was";
        // No file appears beside the program when none was there before.
        EXPECT_EQ(fp.files.exists(programCopy), c.besideProgram != 0);
    }
}

TEST_F(StartupTest, UnreadableHighScoreFileEndsWithAMessageNamingIt) {
    ASSERT_FALSE(WriteHighScoreFile(fp.files, HighScorePath(), {1, "x"}));
    // The file exists but its read fails with EACCES; start-up ends with exit code 1 and a box
    // naming the file and the refusal.
    fp.files.failReads[HighScorePath()] = EACCES;
    EXPECT_EQ(RunStartup(), 1);
    ASSERT_EQ(fp.messages.shown.size(), 1u);
    EXPECT_NE(fp.messages.shown[0].text.find(HighScorePath()), std::string::npos);
    EXPECT_NE(fp.messages.shown[0].text.find("read refused"), std::string::npos);
}

TEST_F(StartupTest, DisplaySetUpFailuresEndThroughTheFatalReport) {
    struct Case {
        const char* name;
        std::function<void(FakePlatform&)> arrange;
        std::string text;
    };
    // File failures show the system's error number.
    const auto err = [](int number) { return "Err: " + std::to_string(number) + "\r\n\r\n"; };
    const Case cases[] = {
        {"no graphics folder", [](FakePlatform& p) { p.files.folders.erase("/game/graphics"); },
         err(ENOENT) + "/game/graphics/: No such file or directory"},
        {"empty graphics folder",
         [](FakePlatform& p) {
             // Clearing the files and the picture sizes leaves the graphics folder empty, which is
             // reported as EISDIR on the folder's path.
             p.files.files.clear();
             p.graphics.sizes.clear();
         },
         err(EISDIR) + "/game/graphics/: Is a directory"},
        {"key added twice", [](FakePlatform& p) { p.addBitmap("Logo.bmp", 8, 8); }, "Err: 457\r\n\r\n"},
        {"back buffer", [](FakePlatform& p) { p.graphics.failBackBuffer = true; },
         "Err: -2005532292\r\n\r\nDDERR_OUTOFVIDEOMEMORY"},
        {"not a picture", [](FakePlatform& p) { p.files.files["/game/graphics/broken.bmp"] = {1}; },
         err(EINVAL) + "/game/graphics/broken.bmp: not a picture"},
        // A system error number is told in the system's words, never as the
        // display result that happens to share its number (5).
        {"a read failing",
         [](FakePlatform& p) {
             // The first entry of kGamePictures fails to read with EIO.
             p.files.failReads["/game/graphics/" + std::string(kGamePictures[0].key) + ".bmp"] = EIO;
         },
         err(EIO) + "/game/graphics/" + std::string(kGamePictures[0].key) + ".bmp: read refused"},
    };
    // Every case must end through the fatal report: exit code 1 and a box titled Skyplungers, with
    // no icon and exactly the expected text, checked on the last box shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform platform;
        platform.addGamePictures();
        c.arrange(platform);
        frmMain game(platform.platform);
        // If Form_Load returns without ending the program, exitCode stays 0 and the check fails.
        int exitCode = 0;
        try {
            game.Form_Load();
        } catch (const ProgramEnded& ended) {
            exitCode = ended.exitCode;
        }
        EXPECT_EQ(exitCode, 1);
        ASSERT_FALSE(platform.messages.shown.empty());
        const auto& box = platform.messages.shown.back();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, "Skyplungers");
        EXPECT_EQ(box.icon, MsgIcon::None);
    }
}

TEST(DXErrorNameTest, NamesThePublishedCodesAndNothingElse) {
    // Codes the function knows return their names; 0 and any code it does not name return an empty
    // string, as 0x887602C6 shows.
    EXPECT_EQ(DXErrorName(5), "DDERR_INVALIDPARAMS");
    EXPECT_EQ(DXErrorName(7), "DDERR_OUTOFMEMORY");
    EXPECT_EQ(DXErrorName(static_cast<int32_t>(0x80070057)), "");
    EXPECT_EQ(DXErrorName(static_cast<int32_t>(0x8007000E)), "");
    EXPECT_EQ(DXErrorName(0), "");
    EXPECT_EQ(DXErrorName(static_cast<int32_t>(0x887601C2)), "DDERR_SURFACELOST");
    EXPECT_EQ(DXErrorName(static_cast<int32_t>(0x887602BC)), "D3DERR_BADMAJORVERSION");
    EXPECT_EQ(DXErrorName(static_cast<int32_t>(0x8876017C)), "DDERR_OUTOFVIDEOMEMORY");
    EXPECT_EQ(DXErrorName(static_cast<int32_t>(0x80004005)), "DDERR_GENERIC");
    EXPECT_EQ(DXErrorName(static_cast<int32_t>(0x80004001)), "DDERR_UNSUPPORTED");
    EXPECT_EQ(DXErrorName(static_cast<int32_t>(0x800401F0)), "DDERR_NOTINITIALIZED");
    EXPECT_EQ(DXErrorName(static_cast<int32_t>(0x887602C6)), "") << "execute-buffer codes have no name";
}

}  // namespace
