// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/file_names.h"

// Keeps only what follows the last '/' or '\\', so "saves\\a/b.spg" gives "b.spg" and a name
// ending in a separator gives "". Each byte below 32 becomes '_'.
std::string PlainFileName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    const std::string plain = slash == std::string::npos ? name : name.substr(slash + 1);
    std::string cleaned;
    for (char c : plain) cleaned += static_cast<unsigned char>(c) < 32 ? '_' : c;
    // "." and ".." would name the folder itself or its parent, so they come back empty, as an
    // empty input does.
    if (cleaned == "." || cleaned == "..") return {};
    return cleaned;
}

// Reads only the first pattern after the first '|', up to ';' or the next '|':
// "Saved|*.spg;*.sav|All|*.*" gives the pattern "*.spg" and so ".spg".
std::string FilterExtension(const std::string& filter) {
    const size_t bar = filter.find('|');
    if (bar == std::string::npos) return {};
    const size_t end = filter.find_first_of(";|", bar + 1);
    const std::string pattern = filter.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
    const size_t star = pattern.rfind("*.");
    if (star == std::string::npos) return {};
    // Starting one past the '*' keeps the dot in the result.
    const std::string extension = pattern.substr(star + 1);
    // An extension that still holds a wildcard or a space, as "*.*" giving ".*", is no extension
    // to add, so "" comes back.
    return extension.find_first_of("*? ") == std::string::npos ? extension : std::string();
}

std::string TuneName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // A dot at the start, as in ".mid", is not taken for an extension, so that name comes back
    // whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool IsSiteFileName(const std::string& name) {
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (c == ':' || c == '\\' || c == '%' || c == '?' || c == '#') return false;
    }
    // Walks the parts between slashes; an empty part catches a leading, trailing or doubled '/',
    // and an empty name fails at its first part.
    for (size_t start = 0;;) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}
