// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/ini_settings_store.h"

#include <cerrno>

#include "platform/posix/user_folders.h"

IniSettingsStore::IniSettingsStore(FileSystem& files, std::string path,
                                   std::function<Failure(const std::string&)> makeFolder)
    : files_(files), path_(std::move(path)), makeFolder_(std::move(makeFolder)) {}

// Gives "" when ConfigFolder() finds no folder, and a store built with that path keeps its
// settings in memory only; otherwise, for the name "skyplunge", it gives "<config
// folder>/skyplunge.ini".
std::string IniSettingsStore::UserIniPath(const std::string& name) {
    const std::string folder = ConfigFolder();
    return folder.empty() ? "" : folder + "/" + name + ".ini";
}

// The file as it stands now; no file is a first run, with nothing kept yet.
Failure IniSettingsStore::ReadFile(IniDocument& ini) {
    std::vector<uint8_t> bytes;
    Failure failure = files_.readAll(path_, kLargestFile, bytes);
    // A missing file reads as empty text, which parses to an empty document. Any other read
    // failure (too large, not a regular file) is returned, and `ini` is left untouched.
    if (failure.number == ENOENT)
        bytes.clear();
    else if (failure)
        return failure;
    const std::string text(bytes.begin(), bytes.end());
    if (LooksBinary(text)) {
        return Failure{EINVAL,
                       "cannot read " + path_ + ": it holds bytes that are not text, so it is no settings file"};
    }
    ini = IniDocument::Parse(text);
    return {};
}

// The flag is set before the read, so a read that fails is not tried again: readFailure_ holds for
// the whole run. With an empty path, kept_ stays an empty document.
void IniSettingsStore::LoadOnce() {
    if (loaded_) return;
    loaded_ = true;
    if (!path_.empty()) readFailure_ = ReadFile(kept_);
}

const Failure& IniSettingsStore::readFailure() {
    LoadOnce();
    return readFailure_;
}

std::string IniSettingsStore::GetSetting(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) {
    LoadOnce();
    return kept_.Get(section, key).value_or(defaultValue);
}

void IniSettingsStore::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    LoadOnce();
    kept_.Set(section, key, value);
    // Keeps one pending change per key, the latest last: saving Music as 0 and then as 1 leaves
    // only the 1 to write.
    std::erase_if(unsaved_, [&](const Change& change) { return change.section == section && change.key == key; });
    unsaved_.push_back({section, key, value});
    // A file that could not be read is not written over: it may hold what
    // the player wants kept.
    if (path_.empty() || readFailure_) return;
    // The folder is the path up to its last '/': "/x/y/game.ini" gives "/x/y".
    Failure failure = makeFolder_ ? makeFolder_(path_.substr(0, path_.rfind('/'))) : Failure{};
    if (failure) {
        failure.description = "cannot write " + path_ + ": " + failure.description;
    } else {
        failure = files_.holdingLock(path_, [this] { return WriteChanges(); });
    }
    // unsaved_ is kept when the write fails, so the next SaveSetting tries again with every
    // pending change. Only the first failure reaches onFailure.
    if (failure && !writeFailed_) {
        writeFailed_ = true;
        if (onFailure) onFailure(failure);
    }
}

// Under the file's lock: what another game wrote meanwhile stays, and this
// game's changes go in on top.
Failure IniSettingsStore::WriteChanges() {
    IniDocument ini;
    // The file is read again under the lock, because another game may have changed it since
    // LoadOnce. A file that has become unreadable is left as it is.
    if (Failure failure = ReadFile(ini)) {
        failure.description += "; it is left as it is";
        return failure;
    }
    for (const Change& change : unsaved_) ini.Set(change.section, change.key, change.value);
    const std::string text = ini.Format();
    // The size is checked on the formatted text, after the changes are applied, against the same
    // 64 KiB limit as the read.
    if (text.size() > kLargestFile) {
        return Failure{EFBIG, "cannot write " + path_ + ": the change would take it past " +
                                  std::to_string(kLargestFile / 1024) + " KiB; it is left as it is"};
    }
    if (Failure failure = files_.writeAtomic(path_, std::vector<uint8_t>(text.begin(), text.end()))) return failure;
    // kept_ takes the merged document, so later GetSetting calls also see what other games wrote.
    kept_ = std::move(ini);
    unsaved_.clear();
    return {};
}

namespace {

void TellSettingsFailure(MessageBoxes& boxes, Log& log, const std::string& path, const Failure& failure,
                         const char* action, const char* afterwards) {
    log.write(std::string("skyplunge: cannot ") + action + " " + path + ": " + failure.description);
    boxes.show(std::string("Skyplungers cannot ") + action + "\r\n" + path + "\r\n\r\n" + failure.description +
                   "\r\n\r\n" + afterwards,
               MsgButtons::OK, MsgIcon::Critical, "Skyplungers");
}

}  // namespace

void tellSettingsFailures(IniSettingsStore& store, MessageBoxes& boxes, Log& log) {
    // The callback holds references: the store, the boxes and the log must all outlive every later
    // SaveSetting.
    store.onFailure = [&store, &boxes, &log](const Failure& failure) {
        TellSettingsFailure(boxes, log, store.path(), failure, "save its settings to",
                            "The options, unlocks and window size chosen now last until the game ends.");
    };
    // The first readFailure() call reads the file if nothing has asked for a setting yet.
    if (store.readFailure()) {
        TellSettingsFailure(boxes, log, store.path(), store.readFailure(), "read its settings from",
                            "The game starts with its defaults and leaves the file as it is; the choices made now "
                            "last until the game ends.");
    }
}
