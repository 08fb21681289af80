#pragma once
#include <functional>

#include "platform/files.h"

// The game's files on a POSIX system. Every failure carries errno and words
// that name the file.
class PosixFileSystem : public FileSystem {
public:
    // `canWriteIn` tells whether files can be created in a folder; tests replace it.
    explicit PosixFileSystem(std::function<bool(const std::string&)> canWriteIn = FolderIsWritable);
    static bool FolderIsWritable(const std::string& folder);

    // The folder of the game's files: beside the program, or where a package put them.
    std::string programDir() const override;
    // The program's folder when writable (a game run from its build folder);
    // else $XDG_DATA_HOME/skyplunge, or ~/.local/share/skyplunge, created on demand
    // (an installed game in a system folder).
    std::string dataDir() const override;
    bool exists(const std::string& path) const override;
    FileError remove(const std::string& path) override;
    FileError listFiles(const std::string& dir, const std::string& extension, std::vector<std::string>& names) override;
    FileError readAll(const std::string& path, std::vector<uint8_t>& bytes) override;
    FileError writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;

private:
    std::function<bool(const std::string&)> canWriteIn_;
};
