#include "platform/sdl/user_mappings.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

namespace {

// The full community database is well under a megabyte; anything far larger
// is not a mapping file.
constexpr off_t kMaxMappingsSize = 4 * 1024 * 1024;

std::string ConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : "/tmp") + "/.config";
}

void Report(const std::string& path, const std::string& reason) {
    std::cerr << "Gamepads: cannot use " << path << ": " << reason << "; the pads SDL knows still work.\n";
}

// The whole file, read without blocking on a pipe or a device; false with
// `reason` set when it is missing (reason empty) or not a usable file.
bool ReadMappings(const std::string& path, std::vector<char>& text, std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) reason = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        reason = "not a regular file";
    } else if (info.st_size > kMaxMappingsSize) {
        reason = "larger than 4 MiB";
    } else {
        text.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) reason = std::strerror(errno);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        text.resize(done);
    }
    ::close(fd);
    return reason.empty();
}

}  // namespace

std::string UserMappingsPath() { return ConfigFolder() + "/skyplunge/gamecontrollerdb.txt"; }

void LoadUserMappings() {
    const std::string path = UserMappingsPath();
    std::vector<char> text;
    std::string reason;
    if (!ReadMappings(path, text, reason)) {
        if (!reason.empty()) Report(path, reason);
        return;
    }
    if (text.empty()) return;
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!source || SDL_GameControllerAddMappingsFromRW(source, 1) < 0) Report(path, SDL_GetError());
}
