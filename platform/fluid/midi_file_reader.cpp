#include "platform/fluid/midi_file_reader.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Our longest tune is a few kilobytes; anything this large is not a tune of ours.
constexpr size_t kLargestTune = 4 * 1024 * 1024;
constexpr size_t kChunkHeader = 8;

uint32_t bigEndian32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

bool readWholeFile(const std::string& path, std::vector<char>& bytes, std::string& reason) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    bytes.clear();
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
        bytes.insert(bytes.end(), block, block + got);
        if (bytes.size() > kLargestTune) {
            reason = "too large for a tune";
            return false;
        }
    }
    if (std::ferror(file.get())) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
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

bool readMidiFile(const std::string& path, std::vector<char>& bytes, std::string& reason) {
    if (!readWholeFile(path, bytes, reason)) return false;
    if (!isStandardMidiFile(bytes)) {
        reason = "not a standard MIDI file";
        return false;
    }
    return true;
}
