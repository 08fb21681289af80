// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/failure.h"

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The folder that holds the running program, without a trailing '/'.
    virtual std::string programDir() const = 0;
    // Where the player's own files go (the high score, saved games): the
    // program's folder when it is writable, else a folder of the user's.
    // Decided once at start-up, so one run reads and writes the same files
    // whatever happens to the folders' permissions meanwhile.
    virtual std::string dataDir() const = 0;
    virtual bool exists(const std::string& path) const = 0;
    virtual Failure remove(const std::string& path) = 0;
    // Names (without folder) of the ordinary files in `dir` ending in `extension`,
    // compared without regard to case, in the order the folder lists them.
    virtual Failure listFiles(const std::string& dir, const std::string& extension,
                              std::vector<std::string>& names) = 0;
    // Reads a whole regular file of at most `maxBytes`. A folder, a device, a
    // named pipe or a larger file is refused at once, before anything is read.
    virtual Failure readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) = 0;
    // Replaces the file's content as a whole: a complete new copy is written
    // beside it, flushed and renamed into place. What the player set on the
    // file stands: a symbolic link stays a link and its target is replaced, a
    // file the player may not write is refused, the permission bits are kept;
    // a file that may be written in a folder that may not is rewritten in place.
    virtual Failure writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) = 0;
    // Runs `body` while holding the lock of the file `path`, which every game
    // running at once takes before it reads, compares and rewrites that file:
    // the lock is a file of its own beside it (`path` + ".lock"), since a
    // rewrite replaces `path` itself; where that cannot be made (a folder the
    // player may not write), `path` is locked as it stands. Answers the
    // body's failure, or why the lock could not be had.
    virtual Failure holdingLock(const std::string& path, const std::function<Failure()>& body) = 0;
};

// The per-user application settings store: text values by section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string GetSetting(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) = 0;
    virtual void SaveSetting(const std::string& section, const std::string& key, const std::string& value) = 0;
};
