// SPDX-License-Identifier: GPL-2.0-or-later
// The settings INI through the real file system: games running at once, and
// a disk that fills while a player who may not write the folder saves.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "child_process.h"
#include "platform/posix/ini_settings_store.h"
#include "platform/posix/posix_file_system.h"
#include "platform/settings/setting_keys.h"
#include "tests/file_text.h"
#include "tests/scratch_folder.h"

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    ScratchFolder scratch{"settings"};
    const std::string dir = scratch.string();
    const std::string ini = dir + "/skyplunge.ini";
};

// What one game changes while the other changes its own: a round counter
// of its own at every change, and options, an unlock and the window's size
// on the way.
void PlayAGame(const std::string& dir, const std::string& ini, int game, int changes) {
    PosixFileSystem files(dir, dir);
    IniSettingsStore store(files, ini);
    int failures = 0;
    store.onFailure = [&](const Failure& failure) {
        std::cerr << "game " << game << ": " << failure.description << "\n";
        ++failures;
    };
    for (int i = 0; i < changes; ++i) {
        store.SaveSetting("Rounds", "Game" + std::to_string(game) + "." + std::to_string(i), std::to_string(i));
        if (i == 5) saveFlag(store, game == 0 ? Setting::Music : Setting::Gradients, false);
        if (i == 10)
            game == 0 ? saveNumber(store, Setting::Difficulty, 4) : saveNumber(store, Setting::WindowWidth, 1131);
        if (i == 15) saveFlag(store, game == 0 ? Setting::UnlockedCorvan : Setting::UnlockedKhanh, true);
    }
    ::_exit(failures == 0 && !store.readFailure() ? 0 : 1);
}

// Two games running at once, each changing different options and unlocks:
// every change of both is in the file afterwards, with the player's comment.
TEST_F(SettingsFileTest, TwoGamesChangingDifferentSettingsAtOnceKeepEveryChange) {
    Write(ini, "; kept by hand\n[Options]\nMusic=True\nGradients=True\n");
    constexpr int kChanges = 30;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> games;
    for (int game = 0; game < 2; ++game) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            char go = 0;
            ::close(start[1]);
            (void)!::read(start[0], &go, 1);  // both start together
            PlayAGame(dir, ini, game, kChanges);
        }
        games.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game was told of a failure";
    }

    PosixFileSystem files(dir, dir);
    IniSettingsStore after(files, ini);
    for (int game = 0; game < 2; ++game) {
        for (int i = 0; i < kChanges; ++i) {
            const std::string key = "Game" + std::to_string(game) + "." + std::to_string(i);
            EXPECT_EQ(after.GetSetting("Rounds", key, "lost"), std::to_string(i)) << key;
        }
    }
    EXPECT_FALSE(readFlag(after, Setting::Music));
    EXPECT_EQ(readNumber(after, Setting::Difficulty), 4);
    EXPECT_FALSE(readFlag(after, Setting::Gradients));
    EXPECT_EQ(readNumber(after, Setting::WindowWidth), 1131);
    EXPECT_TRUE(readFlag(after, Setting::UnlockedCorvan));
    EXPECT_TRUE(readFlag(after, Setting::UnlockedKhanh));
    EXPECT_EQ(Contents(ini).rfind("; kept by hand\n[Options]\n", 0), 0u) << Contents(ini);
}

// An INI of a little under one page, so that an unlock more needs room the
// disk no longer has.
std::string NearlyAPage() {
    const std::string kept = "[Bonus]\nCorvan=True\nDarragh=True\n; ";
    return kept + std::string(4090 - kept.size(), '.') + "\n";
}

// Where the disk can be made full: a small tmpfs mounted over `dir` in a
// mount namespace of this child's own, filled to the last page. "" when it
// cannot be had (no right to mount): the caller then limits the file size.
std::string FillATmpfs(const std::string& dir, const std::string& ini) {
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) return "no mount namespace";
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "mounts are not private";
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
        return std::string("no tmpfs: ") + std::strerror(errno);
    }
    Write(ini, NearlyAPage());
    std::ofstream filler(dir + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {}
    return "";
}

// The player the game runs as: it may write the INI but not its folder, so
// the INI is rewritten where it stands.
std::string BecomePlayer(const std::string& dir, const std::string& ini) {
    if (::geteuid() != 0) return ::chmod(dir.c_str(), 0555) == 0 ? "" : "cannot make the folder read-only";
    const passwd* player = ::getpwnam(child::PlayerName().c_str());
    if (!player) return "no user " + child::PlayerName();
    if (::chown(ini.c_str(), player->pw_uid, player->pw_gid) != 0) return "cannot give the INI away";
    if (::setgroups(0, nullptr) != 0 || ::setresgid(player->pw_gid, player->pw_gid, player->pw_gid) != 0 ||
        ::setresuid(player->pw_uid, player->pw_uid, player->pw_uid) != 0) {
        return "cannot become " + child::PlayerName();
    }
    return "";
}

// The disk fills while the player saves (a folder they may not write, so the
// INI is rewritten in place): the unlock that does not fit is refused, said
// once, and the file keeps every line it had; a change that fits is written.
// Root runs it on a full tmpfs of its own; where mounting is not allowed, a
// limit on the file size refuses the growth the same way, at the same call.
TEST_F(SettingsFileTest, AFullDiskLeavesTheInisOldContentWholeWhenRewrittenInPlace) {
    if (::geteuid() == 0 && !child::CanRunAsPlayer()) GTEST_SKIP() << "runs as root with no user to drop to";
    const child::Outcome outcome = child::Run([&]() -> std::string {
        const std::string why = FillATmpfs(dir, ini);
        if (!why.empty()) {
            Write(ini, NearlyAPage());
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no way to fill the disk: " + why;
        }
        if (std::string refused = BecomePlayer(dir, ini); !refused.empty()) return refused;

        PosixFileSystem files(dir, dir);
        IniSettingsStore store(files, ini);
        std::vector<std::string> told;
        store.onFailure = [&](const Failure& failure) { told.push_back(failure.description); };
        saveFlag(store, Setting::UnlockedCorvan, false);  // one byte more: fits in the page
        const std::string fitted = Contents(ini);
        if (fitted.find("\nCorvan=False\nDarragh=True\n; ") == std::string::npos) return "not written: " + fitted;
        saveFlag(store, Setting::UnlockedKhanh, true);
        saveFlag(store, Setting::UnlockedDarragh, false);
        if (Contents(ini) != fitted) return "the INI changed on a full disk: " + Contents(ini).substr(0, 80);
        if (told.size() != 1) return "told " + std::to_string(told.size()) + " times";
        if (!readFlag(store, Setting::UnlockedKhanh)) return "the unlock did not hold for the run";
        return (why.empty() ? "tmpfs: " : "file size limit: ") + told[0];
    });
    ASSERT_TRUE(outcome.finished);
    EXPECT_TRUE(outcome.answer.rfind("tmpfs: ", 0) == 0 || outcome.answer.rfind("file size limit: ", 0) == 0)
        << outcome.answer;
    EXPECT_NE(outcome.answer.find(ini), std::string::npos) << outcome.answer;
    std::cout << "  filled by " << outcome.answer << "\n";
}

}  // namespace
