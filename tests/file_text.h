// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A whole file's bytes as text, read or written at once, for tests that look
// at what the game left on the disk.
#include <fstream>
#include <sstream>
#include <string>

inline std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
