#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include "platform/posix/posix_file_system.h"

namespace {

class PosixFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "/posixfs.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    void writePlain(const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
    std::string contents(const std::string& path) {
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(files.readAll(path, bytes));
        return std::string(bytes.begin(), bytes.end());
    }
    std::vector<std::string> entries() {
        std::vector<std::string> names;
        DIR* folder = ::opendir(dir.c_str());
        while (const dirent* entry = ::readdir(folder))
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        ::closedir(folder);
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

    std::string dir;
    PosixFileSystem files;
};

TEST_F(PosixFilesTest, WriteCreatesAndThenReplacesTheWholeFile) {
    const std::string path = dir + "/hiscore.dat";
    ASSERT_FALSE(files.writeAtomic(path, bytesOf("a much longer first content")));
    EXPECT_EQ(contents(path), "a much longer first content");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0644 & ~mask);

    ::chmod(path.c_str(), 0600);
    ASSERT_FALSE(files.writeAtomic(path, bytesOf("short")));
    EXPECT_EQ(contents(path), "short");
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(entries(), std::vector<std::string>{"hiscore.dat"});
}

TEST_F(PosixFilesTest, FailedWritesReportTheFileAndLeaveNoTrace) {
    writePlain("plain", "x");
    ASSERT_EQ(::mkdir((dir + "/folder").c_str(), 0755), 0);
    struct Case {
        std::string path;
        int number;
    };
    for (const Case& c : {Case{dir + "/plain/game.spg", ENOTDIR}, Case{dir + "/folder", EISDIR}}) {
        const FileError error = files.writeAtomic(c.path, bytesOf("data"));
        EXPECT_EQ(error.number, c.number) << c.path;
        EXPECT_NE(error.reason.find(c.path), std::string::npos) << error.reason;
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder", "plain"}));
}

// A write that fails half-way (here: past the file size limit, which binds
// root too) keeps the old content.
TEST_F(PosixFilesTest, WriteFailingHalfWayKeepsTheOldFile) {
    const std::string path = dir + "/game.spg";
    writePlain("game.spg", "old saved game");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    const FileError error = files.writeAtomic(path, std::vector<uint8_t>(100000, 7));

    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error.number, EFBIG);
    EXPECT_EQ(contents(path), "old saved game");
    EXPECT_EQ(entries(), std::vector<std::string>{"game.spg"});
}

TEST_F(PosixFilesTest, ListingMatchesTheExtensionWithoutRegardToCaseAndOnlyFiles) {
    writePlain("Logo.BMP", "");
    writePlain("sand.bmp", "");
    writePlain("notes.txt", "");
    writePlain("bmp", "");
    ASSERT_EQ(::mkdir((dir + "/maps.bmp").c_str(), 0755), 0);
    std::vector<std::string> names;
    ASSERT_FALSE(files.listFiles(dir, ".bmp", names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Logo.BMP", "sand.bmp"}));

    EXPECT_EQ(files.listFiles(dir + "/missing", ".bmp", names).number, ENOENT);
}

TEST_F(PosixFilesTest, ExistsRemoveAndReadReportPlainFilesOnly) {
    writePlain("debug.log", "log");
    EXPECT_TRUE(files.exists(dir + "/debug.log"));
    EXPECT_FALSE(files.exists(dir));
    EXPECT_FALSE(files.remove(dir + "/debug.log"));
    EXPECT_FALSE(files.exists(dir + "/debug.log"));
    EXPECT_EQ(files.remove(dir + "/debug.log").number, ENOENT);

    std::vector<uint8_t> bytes;
    const FileError error = files.readAll(dir + "/hiscore.dat", bytes);
    EXPECT_EQ(error.number, ENOENT);
    EXPECT_NE(error.reason.find("hiscore.dat"), std::string::npos);
}

}  // namespace

namespace {

// An installed game whose folder it cannot write keeps the player's files in
// the user's data folder; a game run from a writable folder keeps them there.
TEST_F(PosixFilesTest, PlayersFilesGoToTheUsersFolderWhenTheProgramsIsReadOnly) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", (dir + "/share").c_str(), 1);

    PosixFileSystem readOnly([](const std::string&) { return false; });
    EXPECT_EQ(readOnly.dataDir(), dir + "/share/skyplunge");
    struct stat info {};
    EXPECT_EQ(::stat((dir + "/share/skyplunge").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    PosixFileSystem writable([](const std::string&) { return true; });
    EXPECT_EQ(writable.dataDir(), writable.programDir());

    if (saved)
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
