// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What every file-reader fuzz target shares: the check that stops the run on a
// broken rule, and the record layout read straight from the raw bytes, so a
// reader's answer is compared with the bytes rather than with itself.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/posix/posix_file_system.h"

// Stops at once on a broken rule, in every build: libFuzzer keeps the input
// as a crash, the corpus driver fails its test.
#define FUZZ_REQUIRE(condition)                                                               \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "%s:%d: rule broken: %s\n", __FILE__, __LINE__, #condition); \
            __builtin_trap();                                                                 \
        }                                                                                     \
    } while (0)

namespace fuzz {

constexpr size_t kRecordBytes = 128;
constexpr size_t kTextRoom = kRecordBytes - 2;

inline uint8_t ByteAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
}

// The 16-bit field at the start of a record, least significant byte first;
// past the end of the file it reads as zero.
inline uint16_t RawField(const std::vector<uint8_t>& bytes, int record) {
    const size_t start = static_cast<size_t>(record - 1) * kRecordBytes;
    return static_cast<uint16_t>(ByteAt(bytes, start) | (ByteAt(bytes, start + 1) << 8));
}

inline int16_t RawInteger(const std::vector<uint8_t>& bytes, int record) {
    return static_cast<int16_t>(RawField(bytes, record));
}

// The stored characters of a text record, cut at the record's end.
inline std::string RawText(const std::vector<uint8_t>& bytes, int record) {
    const size_t start = static_cast<size_t>(record - 1) * kRecordBytes;
    size_t length = RawField(bytes, record);
    if (length > kTextRoom) length = kTextRoom;
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>(ByteAt(bytes, start + 2 + i));
    return text;
}

// Latin-1 characters in UTF-8, worked out independently of the game's converter.
inline std::string ExpectedUtf8(const std::string& latin1) {
    std::string out;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(c < 0xC0 ? 0xC2 : 0xC3);
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// True when `text` is well-formed UTF-8 holding only characters up to U+00FF:
// what any text read from a record file must be.
inline bool IsLatin1AsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) continue;
        if (c != 0xC2 && c != 0xC3) return false;
        if (++i == text.size()) return false;
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
    }
    return true;
}

// A memory file system holding the fuzz input as one file.
struct OneFile {
    OneFile(const std::string& path, const uint8_t* data, size_t size) {
        files.files[path] = std::vector<uint8_t>(data, data + size);
    }
    // Readers must leave the file as they found it and write nothing.
    void RequireUntouched(const std::string& path, const std::vector<uint8_t>& original) const {
        FUZZ_REQUIRE(files.writes == 0);
        FUZZ_REQUIRE(files.files.size() == 1);
        FUZZ_REQUIRE(files.files.at(path) == original);
    }
    MemoryFileSystem files;
};

// The fuzz input as a file on disk, read through the game's real file system:
// the open, the checks and the reads that every player's file goes through.
struct RealFile {
    RealFile(const uint8_t* data, size_t size) : files("/", "/") {
        const char* folder = std::getenv("TMPDIR");
        path = std::string(folder && folder[0] ? folder : "/tmp") + "/sky_fuzz.XXXXXX";
        const int fd = ::mkstemp(path.data());
        FUZZ_REQUIRE(fd >= 0);
        FUZZ_REQUIRE(::write(fd, data, size) == static_cast<ssize_t>(size));
        FUZZ_REQUIRE(::close(fd) == 0);
    }
    ~RealFile() { ::unlink(path.c_str()); }
    RealFile(const RealFile&) = delete;
    RealFile& operator=(const RealFile&) = delete;

    // Readers must leave the file as they found it.
    void RequireUntouched(const std::vector<uint8_t>& original) {
        std::vector<uint8_t> now;
        FUZZ_REQUIRE(!files.readAll(path, original.size(), now));
        FUZZ_REQUIRE(now == original);
    }

    PosixFileSystem files;
    std::string path;
};

}  // namespace fuzz
