// SPDX-License-Identifier: GPL-2.0-or-later
// Whatever file the player points the game at, through the real POSIX file
// system: Load Game, the high score read at start-up, a picture, a tune, the
// settings file and a new session recording each refuse a named pipe, a link to /dev/zero, a folder, a sparse 3 GB
// file, an unreadable file, a link loop and a dangling link with a message that names the file and the reason, at once
// and without taking memory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "game/frm_main.h"
#include "platform/fake/fake_platform.h"
#include "platform/fluid/midi_file_reader.h"
#include "platform/posix/ini_settings_store.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/regular_file.h"
#include "platform/qt/qt_graphics_device.h"
#include "tests/scratch_folder.h"

namespace {

constexpr double kSecondsAllowed = 5;
constexpr long kGrowthAllowedKiB = 64 * 1024;

struct Hostile {
    const char* name;
    // Puts the hostile thing at `path`, in the test's folder `dir`.
    std::function<bool(const std::string& dir, const std::string& path)> make;
    const char* reason;  // the words the refusal must hold
    bool asPlayer;       // permissions must bind: root reads any file
};

int WriteText(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return -1;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written ? 0 : -1;
}

const Hostile kHostiles[] = {
    {"NamedPipe", [](const std::string&, const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; },
     "named pipe", false},
    {"LinkToDevZero",
     [](const std::string&, const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; },
     "character device", false},
    {"Folder", [](const std::string&, const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }, "folder",
     false},
    {"Sparse3GB",
     [](const std::string&, const std::string& path) {
         const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
         const bool grown = fd >= 0 && ::ftruncate(fd, off_t{3} << 30) == 0;
         return ::close(fd) == 0 && grown;
     },
     "bytes long", false},
    {"Unreadable",
     [](const std::string&, const std::string& path) {
         return WriteText(path, std::string(1024, 'x')) == 0 && ::chmod(path.c_str(), 0) == 0;
     },
     "Permission denied", true},
    {"LinkLoop", [](const std::string&, const std::string& path) { return ::symlink(path.c_str(), path.c_str()) == 0; },
     "Too many levels of symbolic links", false},
    {"DanglingLink",
     [](const std::string& dir, const std::string& path) {
         return ::symlink((dir + "/gone/nothing").c_str(), path.c_str()) == 0;
     },
     "No such file or directory", false},
};

// The stand-in platform with the real file system over one folder, which is
// both the program's and the player's.
struct RealFilesGame {
    explicit RealFilesGame(const std::string& dir)
        : files(dir, dir), platform(fp.platform.with({.files = &files})), form(platform) {
        fp.addGamePictures();
    }
    // The one message the player saw, or what went wrong instead.
    std::string OnlyMessage() const {
        if (fp.messages.shown.size() != 1) return "shown " + std::to_string(fp.messages.shown.size()) + " messages";
        return fp.messages.shown[0].text;
    }
    FakePlatform fp;
    PosixFileSystem files;
    Platform platform;
    frmMain form;
};

// Each answer is the text the player or the log would see.
struct Reader {
    const char* name;
    const char* fileName;
    std::function<std::string(const std::string& dir, const std::string& path)> read;
    const char* takes = "";  // a hostile that is no harm to this one: a file it may write over
};

const Reader kReaders[] = {
    {"LoadGame", "picked.spg",
     [](const std::string& dir, const std::string& path) {
         RealFilesGame game(dir);
         game.form.GameState = StateTitle;
         game.fp.fileDialogs.nextOpenPath = path;
         game.form.LoadGame();
         if (game.form.GameState != StateTitle) return std::string("the game changed state");
         return game.OnlyMessage();
     }},
    {"HighScoreAtStartUp", "hiscore.dat",
     [](const std::string& dir, const std::string&) {
         RealFilesGame game(dir);
         try {
             game.form.Form_Load();
         } catch (const ProgramEnded& ended) {
             if (ended.exitCode != 1) return std::string("ended with ") + std::to_string(ended.exitCode);
             return game.OnlyMessage();
         }
         return std::string("start-up went on");
     }},
    {"Picture", "logo.bmp",
     [](const std::string&, const std::string& path) {
         std::unique_ptr<ImageSurface> image;
         const Failure failure = QtGraphicsDevice().loadBitmap(path, image);
         return image ? std::string("a picture loaded") : failure.description;
     }},
    {"Tune", "s_plunge.mid",
     [](const std::string&, const std::string& path) {
         std::vector<char> bytes;
         return readMidiFile(path, bytes).description;
     }},
    // The INI is read once, before the window: a refusal leaves the defaults.
    // A link to nothing is as no file at all: a first run.
    {"Settings", "skyplunge.ini",
     [](const std::string& dir, const std::string& path) {
         PosixFileSystem files(dir, dir);
         IniSettingsStore store(files, path);
         if (store.GetSetting("Options", "Difficulty", "none") != "none") {
             return std::string("a setting was read");
         }
         return store.readFailure().description;
     },
     "DanglingLink"},
    // --record FILE: a new recording is emptied and written, so only a
    // regular file will do; a large one is simply replaced.
    {"NewRecording", "session.rec",
     [](const std::string&, const std::string& path) {
         int fd = -1;
         const Failure failure = CreateRegularFile(path, fd);
         if (fd >= 0) ::close(fd);
         return failure ? failure.description : std::string("opened");
     },
     "Sparse3GB"},
};

struct Case {
    const Hostile* hostile;
    const Reader* reader;
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Reader& reader : kReaders) {
        for (const Hostile& hostile : kHostiles) {
            if (std::string(reader.takes) != hostile.name) cases.push_back({&hostile, &reader});
        }
    }
    return cases;
}

// Names the case in test listings instead of dumping its pointers.
void PrintTo(const Case& c, std::ostream* out) { *out << c.reader->name << " of a " << c.hostile->name; }

class HostileFilesTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // The player a root run drops to must reach the folder.
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    }
    ScratchFolder scratch{"hostile"};
    const std::string dir = scratch.string();
};

TEST_P(HostileFilesTest, IsRefusedAtOnceWithItsReason) {
    const Hostile& hostile = *GetParam().hostile;
    const Reader& reader = *GetParam().reader;
    if (hostile.asPlayer && !child::CanRunAsPlayer()) {
        GTEST_SKIP() << "runs as root and there is no user nobody to drop to, so permissions do not bind";
    }
    const std::string path = dir + "/" + reader.fileName;
    ASSERT_TRUE(hostile.make(dir, path));

    const child::Outcome outcome = child::Run([&] { return reader.read(dir, path); }, hostile.asPlayer);

    ASSERT_TRUE(outcome.finished) << "hung or crashed after " << outcome.seconds << " s";
    EXPECT_LT(outcome.seconds, kSecondsAllowed);
    EXPECT_LT(outcome.peakGrowthKiB, kGrowthAllowedKiB);
    EXPECT_NE(outcome.answer.find(path), std::string::npos) << outcome.answer;
    EXPECT_NE(outcome.answer.find(hostile.reason), std::string::npos) << outcome.answer;
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFilesTest, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.reader->name) + "_" + info.param.hostile->name;
                         });

}  // namespace

namespace {

// The watch itself: without it the bounds above would hold for anything.
TEST(ChildWatch, SeesAHangAndMemoryGrowth) {
    const child::Outcome hung = child::Run(
        [] {
            ::pause();
            return std::string();
        },
        false, 0.5);
    EXPECT_FALSE(hung.finished);

    const child::Outcome grew = child::Run([] {
        std::vector<char> block(128 * 1024 * 1024, 1);
        return std::to_string(block[block.size() / 2]);
    });
    ASSERT_TRUE(grew.finished);
    EXPECT_EQ(grew.answer, "1");
    EXPECT_GT(grew.peakGrowthKiB, 100 * 1024);
}

}  // namespace
