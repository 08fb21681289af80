// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/settings/ini_document.h"

// The player's settings in an INI file ($XDG_CONFIG_HOME/<name>.ini on the
// desktop, the player's folder in the browser), read at the first question
// through the same checks as every file the game reads.
//
// Two games may run at once and change different settings: a change is
// never written from this game's copy. Under the file's lock
// (`FileSystem::holdingLock`, as the high score) the file is read again,
// the keys this game changed are set in it, and it is written back through
// `FileSystem::writeAtomic`, so the player's link, permissions and owners
// stay, and every other line (another game's change, a comment, a key this
// game does not know) stays as it was.
//
// A file that cannot be read (a named pipe, a device, a folder, one too
// large, one that is not text) leaves the defaults and is never written
// over: this run's choices last until it ends. A write that fails, or that
// would take the file past its size, is told once through `onFailure`;
// later changes try again, with every change not yet written.
class IniSettingsStore : public SettingsStore {
public:
    // The largest INI read or written: the game's own is a few hundred bytes.
    static constexpr size_t kLargestFile = 64 * 1024;

    // "" keeps the settings in memory only. `makeFolder`, when given, makes
    // the file's folder before each write (the player's config folder may
    // not exist yet).
    IniSettingsStore(FileSystem& files, std::string path,
                     std::function<Failure(const std::string& folder)> makeFolder = {});

    // The INI of the program named `name` in the player's config folder, or
    // "" when the player has no home.
    static std::string UserIniPath(const std::string& name);

    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;

    const std::string& path() const { return path_; }
    // Why the file could not be read at the first question, if it could not.
    const Failure& readFailure();
    // Told of the first write that fails, and only of that one.
    std::function<void(const Failure&)> onFailure;

private:
    struct Change {
        std::string section, key, value;
    };
    void LoadOnce();
    Failure ReadFile(IniDocument& ini);
    Failure WriteChanges();

    FileSystem& files_;
    std::string path_;
    std::function<Failure(const std::string&)> makeFolder_;
    bool loaded_ = false;
    Failure readFailure_;
    bool writeFailed_ = false;     // told already
    IniDocument kept_;             // the file as last read or written, with this game's changes
    std::vector<Change> unsaved_;  // this game's changes not in the file yet
};

// The player learns once that the choices they make are not kept, and why:
// at once of a file that could not be read, later of the first write that fails.
void tellSettingsFailures(IniSettingsStore& store, MessageBoxes& boxes, Log& log);
