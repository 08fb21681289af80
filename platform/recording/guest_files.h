// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A replay is a guest: it plays against its own copy of the player's files
// and settings, kept in memory and gone when the program ends. It reads what
// the player has (pictures, tunes, the high score, the options) as it finds
// them, but whatever it writes, deletes or changes (a high score it sets, a
// game it saves, an option it picks, the window's size) stays in its copy:
// watching a recording someone sent never costs the player anything.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

class GuestFiles : public FileSystem {
public:
    // Far more than a session writes (a few saved games and a high score).
    static constexpr size_t kMostBytesKept = 64 * 1024 * 1024;

    explicit GuestFiles(FileSystem& host) : host_(host) {}

    std::string programDir() const override { return host_.programDir(); }
    std::string dataDir() const override { return host_.dataDir(); }
    bool exists(const std::string& path) const override;
    Failure remove(const std::string& path) override;
    Failure listFiles(const std::string& dir, const std::string& extension, std::vector<std::string>& names) override;
    Failure readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) override;
    Failure writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
    // One program alone writes the copy: no lock to take.
    Failure holdingLock(const std::string&, const std::function<Failure()>& body) override { return body(); }

    // The files the guest wrote, by path.
    const std::map<std::string, std::vector<uint8_t>>& written() const { return written_; }

private:
    FileSystem& host_;
    std::map<std::string, std::vector<uint8_t>> written_;
    std::set<std::string> removed_;
    size_t bytesKept_ = 0;
};

// The player's settings as they are, with the guest's changes over them.
class GuestSettings : public SettingsStore {
public:
    explicit GuestSettings(SettingsStore& host) : host_(host) {}
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;

private:
    SettingsStore& host_;
    std::map<std::string, std::string> saved_;  // "section/key" -> text
};

// Both, and the platform that uses them in place of the host's own.
class GuestPlatform {
public:
    explicit GuestPlatform(Platform& host);
    GuestPlatform(const GuestPlatform&) = delete;
    GuestPlatform& operator=(const GuestPlatform&) = delete;

    Platform& platform() { return platform_; }
    GuestFiles& files() { return files_; }
    GuestSettings& settings() { return settings_; }

private:
    GuestFiles files_;
    GuestSettings settings_;
    Platform platform_;
};
