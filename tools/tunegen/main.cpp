// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the game's tunes into the folder named on the command line.
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/tunegen/tunes.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The stream state is checked only after close. A failure to open, write or flush therefore
    // lands in the same report.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "tunegen: cannot write " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means the command line was wrong; 1 means writing or composing failed.
    if (argc != 2) {
        std::cerr << "usage: tunegen <sound folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        // Errors from the filesystem and from bad notation are exceptions that the catch below
        // turns into a message and exit code 1.
        std::filesystem::create_directories(folder);
        // The && chain stops at the first failed write, so later tunes are neither composed nor
        // written.
        const bool written = writeFile(folder / "logo.mid", composeLogoTune()) &&
                             writeFile(folder / "s_plunge.mid", composeTitleTune()) &&
                             writeFile(folder / "end.mid", composeEndTune());
        return written ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "tunegen: " << error.what() << "\n";
        return 1;
    }
}
