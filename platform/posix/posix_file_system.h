#pragma once
#include "platform/files.h"

// The game's files on a POSIX system. Every failure carries errno and words
// that name the file.
class PosixFileSystem : public FileSystem {
public:
    std::string programDir() const override;
    bool exists(const std::string& path) const override;
    FileError remove(const std::string& path) override;
    FileError listFiles(const std::string& dir, const std::string& extension,
                        std::vector<std::string>& names) override;
    FileError readAll(const std::string& path, std::vector<uint8_t>& bytes) override;
    FileError writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
};
