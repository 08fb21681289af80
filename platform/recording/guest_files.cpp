// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/guest_files.h"

#include <strings.h>

#include <cerrno>
#include <cstring>

namespace {

// "a/b/c.sav" gives "a/b"; a name without a slash gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Compares the ending ignoring case, so "GAME.SAV" ends with ".sav".
bool EndsWithNoCase(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() &&
           strcasecmp(name.c_str() + (name.size() - ending.size()), ending.c_str()) == 0;
}

Failure Missing(const std::string& path, const char* action) {
    return Failure{ENOENT, std::string("cannot ") + action + " " + path + ": " + std::strerror(ENOENT)};
}

}  // namespace

// A file the guest wrote wins, a removal hides the host's file, and only then is the host asked.
bool GuestFiles::exists(const std::string& path) const {
    if (written_.count(path)) return true;
    if (removed_.count(path)) return false;
    return host_.exists(path);
}

// The host's file is never touched: removing records the path as hidden, and a written copy also
// gives its bytes back to the budget.
Failure GuestFiles::remove(const std::string& path) {
    if (!exists(path)) return Missing(path, "delete");
    const auto found = written_.find(path);
    if (found != written_.end()) {
        bytesKept_ -= found->second.size();
        written_.erase(found);
    }
    removed_.insert(path);
    return {};
}

Failure GuestFiles::listFiles(const std::string& dir, const std::string& extension, std::vector<std::string>& names) {
    std::vector<std::string> found;
    // A host failure is kept while the listing goes on, because the guest's own files may still
    // fill it.
    Failure failure = host_.listFiles(dir, extension, found);
    names.clear();
    for (const std::string& name : found) {
        // Host names stay listed unless they were removed, or if they were written again
        // afterwards.
        if (!removed_.count(dir + "/" + name) || written_.count(dir + "/" + name)) names.push_back(name);
    }
    for (const auto& [path, bytes] : written_) {
        const std::string name = path.substr(path.rfind('/') + 1);
        if (FolderOf(path) != dir || !EndsWithNoCase(name, extension)) continue;
        bool listed = false;
        // A written file that the host also has is listed once.
        for (const std::string& known : names) listed = listed || known == name;
        if (!listed) names.push_back(name);
    }
    // A folder only the guest wrote into lists what it wrote.
    if (failure && !names.empty()) return {};
    return failure;
}

Failure GuestFiles::readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const auto found = written_.find(path);
    if (found != written_.end()) {
        // A written file larger than maxBytes fails with EFBIG.
        if (found->second.size() > maxBytes) {
            return Failure{EFBIG, "cannot open " + path + ": " + std::strerror(EFBIG)};
        }
        bytes = found->second;
        return {};
    }
    // A path that was removed and not written again reads as missing, even if the host still holds
    // it.
    if (removed_.count(path)) return Missing(path, "open");
    return host_.readAll(path, maxBytes, bytes);
}

Failure GuestFiles::writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    const auto found = written_.find(path);
    const size_t replaced = found == written_.end() ? 0 : found->second.size();
    // The budget counts the new size in place of the old. With 900 bytes kept, replacing 100 of
    // them with 300 gives 1100, which is compared with kMostBytesKept.
    if (bytesKept_ - replaced + bytes.size() > kMostBytesKept) {
        return Failure{ENOSPC, "cannot write " + path + ": " + std::strerror(ENOSPC)};
    }
    bytesKept_ = bytesKept_ - replaced + bytes.size();
    written_[path] = bytes;
    // Writing a path undoes an earlier removal of it.
    removed_.erase(path);
    return {};
}

std::string GuestSettings::GetSetting(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) {
    // Keys join the section and key with "/". A value saved by the guest overrides the host's.
    const auto found = saved_.find(section + "/" + key);
    return found != saved_.end() ? found->second : host_.GetSetting(section, key, defaultValue);
}

void GuestSettings::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    // The value is kept here only; the host's settings are not called.
    saved_[section + "/" + key] = value;
}

// The host's file and setting layers are wrapped by the guest layers, and platform_ is the host's
// platform with these two replaced by the guest's.
GuestPlatform::GuestPlatform(Platform& host)
    : files_(host.files), settings_(host.settings), platform_(host.with({.files = &files_, .settings = &settings_})) {}
