#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A failed file operation: the system's error number and its description.
struct FileError {
    int number = 0;
    std::string reason;
    explicit operator bool() const { return number != 0; }
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The folder that holds the running program, without a trailing '/'.
    virtual std::string programDir() const = 0;
    // Where the player's own files go (the high score, saved games): the
    // program's folder while it is writable, else a folder of the user's.
    virtual std::string dataDir() const = 0;
    virtual bool exists(const std::string& path) const = 0;
    virtual FileError remove(const std::string& path) = 0;
    // Names (without folder) of the ordinary files in `dir` ending in `extension`,
    // compared without regard to case, in the order the folder lists them.
    virtual FileError listFiles(const std::string& dir, const std::string& extension,
                                std::vector<std::string>& names) = 0;
    virtual FileError readAll(const std::string& path, std::vector<uint8_t>& bytes) = 0;
    // Replaces the file's content as a whole: a complete new copy is written
    // beside it, flushed and renamed into place.
    virtual FileError writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) = 0;
};

// The per-user application settings store: text values by section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string GetSetting(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) = 0;
    virtual void SaveSetting(const std::string& section, const std::string& key, const std::string& value) = 0;
};
