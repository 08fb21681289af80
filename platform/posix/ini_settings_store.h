// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"

// The player's settings in an INI file ($XDG_CONFIG_HOME/<name>.ini): one
// "[Section]" a group, one "Key=Value" a line, as the game has always kept
// them. The file is read once, through the same checks as every file the
// game reads, and written back whole through `FileSystem::writeAtomic` at
// every change, so the player's link, permissions and owners stay.
//
// A file that cannot be read (a named pipe, a device, a folder, one too
// large) leaves the defaults and is never written over: this run's choices
// last until it ends. A write that fails is told once through `onFailure`;
// later changes try again.
class IniSettingsStore : public SettingsStore {
public:
    // The largest INI read: the game's own is a few hundred bytes.
    static constexpr size_t kLargestFile = 64 * 1024;

    // Reads `path` now; "" keeps the settings in memory only. `makeFolder`,
    // when given, makes the file's folder before each write (the player's
    // config folder may not exist yet).
    IniSettingsStore(FileSystem& files, std::string path,
                     std::function<Failure(const std::string& folder)> makeFolder = {});

    // The INI of the program named `name` in the player's config folder, or
    // "" when the player has no home.
    static std::string UserIniPath(const std::string& name);

    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;

    const std::string& path() const { return path_; }
    // Why the file could not be read at start, if it could not.
    const Failure& readFailure() const { return readFailure_; }
    // Told of the first write that fails, and only of that one.
    std::function<void(const Failure&)> onFailure;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };
    void Parse(const std::string& text);
    std::string Format() const;
    std::string* Find(const std::string& section, const std::string& key);

    FileSystem& files_;
    std::string path_;
    std::function<Failure(const std::string&)> makeFolder_;
    Failure readFailure_;
    bool writeFailed_ = false;  // told already
    std::vector<Section> sections_;
};

// Both ways between an INI value as written in the file and its text.
std::string IniValueText(const std::string& written);
std::string IniWrittenValue(const std::string& text);
