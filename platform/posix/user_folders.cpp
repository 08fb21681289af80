// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/user_folders.h"

#include "platform/posix/regular_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0]) return home;
    // getpwuid_r writes the entry's strings into this buffer; a failed lookup or a missing entry
    // gives an empty home.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return "";
    return found->pw_dir && found->pw_dir[0] ? found->pw_dir : "";
}

std::string ConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path counts; an empty or relative value falls back to ~/.config.
    if (xdg && xdg[0] == '/') return xdg;
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.config";
}

Failure MakeFolders(const std::string& path) {
    // The search starts past the first character, so "/a/b" makes "/a" and then, with npos, the
    // whole "/a/b"; a folder that already exists is passed over.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return FileFailure(errno, folder, "create the folder");
        if (slash == std::string::npos) break;
    }
    return {};
}
