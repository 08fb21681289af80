// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>

#include "child_process.h"
#include "platform/posix/posix_file_system.h"
#include "platform/sdl/user_mappings.h"
#include "storage/high_score_file.h"
#include "tests/scratch_folder.h"

namespace {

class PosixFilesTest : public ::testing::Test {
protected:
    ScratchFolder scratch{"posixfs"};
    const std::string dir = scratch.string();

    void writePlain(const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
    std::string contents(const std::string& path) {
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(files.readAll(path, 1 << 20, bytes));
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
        const Failure error = files.writeAtomic(c.path, bytesOf("data"));
        EXPECT_EQ(error.number, c.number) << c.path;
        EXPECT_NE(error.description.find(c.path), std::string::npos) << error.description;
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

    const Failure error = files.writeAtomic(path, std::vector<uint8_t>(100000, 7));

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
    const Failure error = files.readAll(dir + "/hiscore.dat", 1 << 20, bytes);
    EXPECT_EQ(error.number, ENOENT);
    EXPECT_NE(error.description.find("hiscore.dat"), std::string::npos);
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

    // Decided once: a folder whose permissions change during the run does not
    // move the player's files.
    int asked = 0;
    PosixFileSystem changing([&](const std::string&) { return ++asked == 1; });
    for (int use = 0; use < 3; ++use) EXPECT_EQ(changing.dataDir(), changing.programDir());
    EXPECT_EQ(asked, 1);

    if (saved)
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace

namespace {

// What a player set on a file stands when the game writes it.
class PosixWritesTest : public PosixFilesTest {
protected:
    // Hands the folder and everything in it to the player a root run drops to.
    void GiveToPlayer() {
        if (::geteuid() != 0) return;
        const passwd* player = ::getpwnam(child::PlayerName().c_str());
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(std::system(("chown -R " + std::to_string(player->pw_uid) + " '" + dir + "'").c_str()), 0);
    }
    // The write as the player; the failure's number, or -1 when the child failed.
    int WriteAsPlayer(const std::string& path, const std::string& text) {
        const child::Outcome outcome = child::Run(
            [&] {
                PosixFileSystem own(dir, dir);
                return std::to_string(own.writeAtomic(path, bytesOf(text)).number);
            },
            true);
        return outcome.finished ? std::stoi(outcome.answer) : -1;
    }
    void RequirePlayer() {
        if (!child::CanRunAsPlayer()) GTEST_SKIP() << "runs as root and there is no user nobody to drop to";
    }
    ino_t inode(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_ino;
    }
};

// Without $HOME the player's folder and the pad mapping file are in the home
// their account names, never in a folder all users share, where another
// could lay a link or a file in wait.
TEST_F(PosixWritesTest, WithoutHomeThePlayersFilesAreInTheAccountsHome) {
    RequirePlayer();
    const child::Outcome outcome = child::Run(
        [] {
            ::unsetenv("HOME");
            ::unsetenv("XDG_DATA_HOME");
            ::unsetenv("XDG_CONFIG_HOME");
            const passwd* account = ::getpwuid(::getuid());
            const std::string home = account ? std::string(account->pw_dir) : std::string("no account");
            PosixFileSystem readOnly([](const std::string&) { return false; });
            if (readOnly.dataDir() != home + "/.local/share/skyplunge") return readOnly.dataDir() + " for " + home;
            const std::string mappings = UserMappingsPath();
            if (mappings != home + "/.config/skyplunge/gamecontrollerdb.txt") return mappings + " for " + home;
            return std::string("ok");
        },
        true);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.answer, "ok");
}

TEST_F(PosixWritesTest, ALinkStaysALinkAndItsTargetIsReplacedWithItsModeKept) {
    ASSERT_EQ(::mkdir((dir + "/real").c_str(), 0755), 0);
    writePlain("real/scores", "old");
    ASSERT_EQ(::chmod((dir + "/real/scores").c_str(), 0640), 0);
    // A chain: hiscore.dat -> middle -> real/scores, relative to each link's folder.
    ASSERT_EQ(::symlink("real/scores", (dir + "/middle").c_str()), 0);
    ASSERT_EQ(::symlink("middle", (dir + "/hiscore.dat").c_str()), 0);

    ASSERT_FALSE(files.writeAtomic(dir + "/hiscore.dat", bytesOf("new content")));

    struct stat info {};
    ASSERT_EQ(::lstat((dir + "/hiscore.dat").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced by a plain file";
    ASSERT_EQ(::lstat((dir + "/middle").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(contents(dir + "/real/scores"), "new content");
    ASSERT_EQ(::stat((dir + "/real/scores").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"hiscore.dat", "middle", "real"}));

    ASSERT_EQ(::symlink("loop", (dir + "/loop").c_str()), 0);
    EXPECT_EQ(files.writeAtomic(dir + "/loop", bytesOf("x")).number, ELOOP);
}

TEST_F(PosixWritesTest, AFileThePlayerMadeReadOnlyIsRefusedAndKept) {
    RequirePlayer();
    const std::string path = dir + "/game.spg";
    writePlain("game.spg", "saved before");
    GiveToPlayer();
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(WriteAsPlayer(path, "overwritten"), EACCES);
    EXPECT_EQ(contents(path), "saved before");
    EXPECT_EQ(entries(), std::vector<std::string>{"game.spg"});
}

TEST_F(PosixWritesTest, AWritableFileInAReadOnlyFolderIsRewrittenInPlace) {
    RequirePlayer();
    const std::string path = dir + "/hiscore.dat";
    writePlain("hiscore.dat", "a longer old content");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    GiveToPlayer();
    const ino_t before = inode(path);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    EXPECT_EQ(WriteAsPlayer(path, "new"), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(inode(path), before);
    EXPECT_EQ(entries(), std::vector<std::string>{"hiscore.dat"});
}

// A save killed at any moment leaves the old or the new content, whole.
TEST_F(PosixWritesTest, KilledDuringWritesTheFileIsAlwaysOneWholeVersion) {
    const std::string path = dir + "/hiscore.dat";
    const std::string small(256, 'a');
    const std::string large(300000, 'b');
    ASSERT_FALSE(files.writeAtomic(path, bytesOf(small)));
    std::mt19937 chance(20261213);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int sawSmall = 0;
    int sawLarge = 0;
    for (int kill = 0; kill < 200; ++kill) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PosixFileSystem own(dir, dir);
            for (int round = 0;; ++round) (void)own.writeAtomic(path, bytesOf(round % 2 ? small : large));
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(chance)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string now = contents(path);
        ASSERT_TRUE(now == small || now == large) << "kill " << kill << " left " << now.size() << " bytes";
        (now == small ? sawSmall : sawLarge)++;
    }
    // Both versions were seen, so kills did land during the saves.
    EXPECT_GT(sawSmall, 0);
    EXPECT_GT(sawLarge, 0);
}

}  // namespace

namespace {

// A player's folder that cannot be made is named as the cause of the write
// that needed it, not hidden behind "No such file or directory".
TEST_F(PosixFilesTest, AFolderThatCannotBeMadeIsTheReasonGiven) {
    writePlain("file", "a file where a folder should go");
    const child::Outcome outcome = child::Run([&] {
        ::setenv("XDG_DATA_HOME", (dir + "/file").c_str(), 1);
        PosixFileSystem readOnly([](const std::string&) { return false; });
        return readOnly.writeAtomic(readOnly.dataDir() + "/hiscore.dat", bytesOf("x")).description;
    });
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.answer, "cannot write " + dir + "/file/skyplunge/hiscore.dat: cannot create the folder " + dir +
                                  "/file/skyplunge: Not a directory");
}

// Two games running at once never lose the better high score: each reads,
// compares and writes under the lock, so whichever writes last keeps the
// best of all.
TEST_F(PosixFilesTest, GamesRunningAtOnceKeepTheBestHighScore) {
    const std::string path = dir + "/hiscore.dat";
    ASSERT_FALSE(WriteHighScoreFile(files, path, {0, "Zephyrmann"}));
    constexpr int kGames = 6;
    constexpr int kScoresEach = 150;
    std::vector<pid_t> games;
    for (int game = 0; game < kGames; ++game) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PosixFileSystem own(dir, dir);
            int failures = 0;
            // Each game's scores rise, interleaved with the others'.
            for (int i = 0; i < kScoresEach; ++i) {
                HighScoreEntry kept;
                const auto score = static_cast<int16_t>(i * kGames + game);
                failures += KeepBetterHighScore(own, path, {score, "Game" + std::to_string(game)}, kept) ? 1 : 0;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        games.push_back(pid);
    }
    for (const pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    HighScoreEntry best;
    ASSERT_FALSE(ReadHighScoreFile(files, path, best));
    EXPECT_EQ(best.score, (kScoresEach - 1) * kGames + kGames - 1);
    EXPECT_EQ(best.name, "Game" + std::to_string(kGames - 1));
}

// A high score shared through a group (root:games 0664 in a folder the group
// may write) stays the group's after a player of the group saves: the player
// cannot give a new copy away, so the file is rewritten where it stands.
// Root's own save keeps a player's file the player's.
TEST_F(PosixWritesTest, ARewriteKeepsTheFilesOwnerAndGroup) {
    const group* games = ::getgrnam("games");
    const passwd* player = ::getpwnam(child::PlayerName().c_str());
    if (::geteuid() != 0 || !games || !player) {
        GTEST_SKIP() << "skipped: acting as two users of one group needs root, a group games and a user "
                     << child::PlayerName();
    }
    const std::string path = dir + "/hiscore.dat";
    writePlain("hiscore.dat", "root's old score");
    ASSERT_EQ(::chown(dir.c_str(), 0, games->gr_gid), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0775), 0);
    ASSERT_EQ(::chown(path.c_str(), 0, games->gr_gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);

    const child::Outcome outcome = child::Run([&] {
        const gid_t member[] = {games->gr_gid};
        if (::setgroups(1, member) != 0 || ::setgid(player->pw_gid) != 0 || ::setuid(player->pw_uid) != 0) {
            return std::string("cannot become the player");
        }
        PosixFileSystem own(dir, dir);
        return own.writeAtomic(path, bytesOf("the player's score")).description;
    });
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.answer, "");
    EXPECT_EQ(contents(path), "the player's score");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_gid, games->gr_gid);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(entries(), std::vector<std::string>{"hiscore.dat"});

    ASSERT_EQ(::chown(path.c_str(), player->pw_uid, games->gr_gid), 0);
    ASSERT_FALSE(files.writeAtomic(path, bytesOf("root's save")));
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, player->pw_uid);
    EXPECT_EQ(info.st_gid, games->gr_gid);
}

}  // namespace
