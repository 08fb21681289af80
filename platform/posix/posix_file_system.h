// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>

#include "platform/files.h"

// The game's files on a POSIX system. Every failure carries errno and words
// that name the file.
class PosixFileSystem : public FileSystem {
public:
    // Decides the folders once, here: the program's folder is the running
    // executable's; the player's folder is the program's folder when files
    // can be created in it (a game run from its build folder), else
    // $XDG_DATA_HOME/skyplunge or ~/.local/share/skyplunge, created now (an
    // installed game in a system folder); ~ is $HOME, else the home of the
    // player's account. `canWriteIn` tells whether files can be created in a
    // folder; tests replace it.
    explicit PosixFileSystem(std::function<bool(const std::string&)> canWriteIn = FolderIsWritable);
    // Fixed folders, for tests.
    PosixFileSystem(std::string programDir, std::string dataDir);
    static bool FolderIsWritable(const std::string& folder);

    // The folder of the game's files (pictures, tunes): beside the program, or where a package put them.
    std::string programDir() const override { return programDir_; }
    std::string dataDir() const override { return dataDir_; }
    bool exists(const std::string& path) const override;
    Failure remove(const std::string& path) override;
    Failure listFiles(const std::string& dir, const std::string& extension, std::vector<std::string>& names) override;
    Failure readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) override;
    Failure writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
    // flock(2) on the lock file: advisory, held by the descriptor, so it
    // goes with the process however that ends.
    Failure holdingLock(const std::string& path, const std::function<Failure()>& body) override;

private:
    std::string programDir_;
    std::string dataDir_;
};
