// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/user_mappings.h"

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/posix/regular_file.h"
#include "platform/posix/user_folders.h"

namespace {

// The full community database is well under a megabyte; anything far larger
// is not a mapping file.
constexpr size_t kMaxMappingsSize = 4 * kMiB;

void Report(Log& log, const std::string& failure) {
    log.write("Gamepads: " + failure + "; the pads SDL knows still work.");
}

}  // namespace

std::string UserMappingsPath() {
    const std::string config = ConfigFolder();
    return config.empty() ? "" : config + "/skyplunge/gamecontrollerdb.txt";
}

void LoadUserMappings(Log& log) {
    const std::string path = UserMappingsPath();
    if (path.empty()) return;  // no home: no file of the player's to look for
    std::vector<uint8_t> text;
    // Read as every other file the game reads: a pipe or a device in its place
    // is refused at once instead of holding the first reading. No file is no mapping.
    if (Failure failure = ReadRegularFile(path, kMaxMappingsSize, text)) {
        if (failure.number != ENOENT) Report(log, failure.description);
        return;
    }
    if (text.empty()) return;
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!source || SDL_GameControllerAddMappingsFromRW(source, 1) < 0)
        Report(log, "cannot use " + path + ": " + SDL_GetError());
}
