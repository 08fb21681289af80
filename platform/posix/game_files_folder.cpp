// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/game_files_folder.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace {

bool holdsPictures(const std::string& folder) {
    struct stat info {};
    return ::stat((folder + "/graphics").c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

const char* GameFilesFromProgram() { return SKY_GAME_FILES_FROM_PROGRAM; }

std::string GameFilesFolder(const std::string& programFolder, const std::string& fromProgram) {
    if (holdsPictures(programFolder)) return programFolder;
    const std::string installed = programFolder + "/" + fromProgram;
    char resolved[PATH_MAX];
    // Messages name the files by a plain path, without the "../" of the layout.
    if (holdsPictures(installed) && ::realpath(installed.c_str(), resolved)) return resolved;
    return programFolder;
}
