// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fluid/midi_file_reader.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/posix/regular_file.h"

namespace {

// Our longest tune is a few kilobytes; anything larger than this is not a tune of ours.
constexpr size_t kLargestTune = 1024 * 1024;
constexpr size_t kChunkHeader = 8;

uint32_t bigEndian32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

// A header chunk "MThd" of at least 6 bytes, then chunks that each fit in the
// file, at least one of them a track "MTrk".
bool isStandardMidiFile(const std::vector<char>& bytes) {
    if (bytes.size() < kChunkHeader + 6 || std::memcmp(bytes.data(), "MThd", 4) != 0) return false;
    size_t pos = 0;
    bool hasTrack = false;
    while (pos + kChunkHeader <= bytes.size()) {
        const uint32_t length = bigEndian32(bytes.data() + pos + 4);
        if (length > bytes.size() - pos - kChunkHeader) return false;
        if (pos == 0 && length < 6) return false;
        hasTrack = hasTrack || std::memcmp(bytes.data() + pos, "MTrk", 4) == 0;
        pos += kChunkHeader + length;
    }
    return hasTrack;
}

}  // namespace

Failure readMidiFile(const std::string& path, std::vector<char>& bytes) {
    bytes.clear();
    std::vector<uint8_t> file;
    if (Failure failure = ReadRegularFile(path, kLargestTune, file)) return failure;
    bytes.assign(file.begin(), file.end());
    if (!isStandardMidiFile(bytes)) {
        bytes.clear();
        return Failure{EINVAL, "not a standard MIDI file"};
    }
    return {};
}
