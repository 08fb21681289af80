// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

// A file of 128-byte records numbered from 1, each holding one 16-bit integer
// or one text (a 2-byte length and up to 126 bytes of Latin-1).
//
// The whole file is read at Open and, when anything was put, written back as a
// complete new copy at Close, so a failure never leaves half a file behind.
class RecordFile {
public:
    static constexpr int kRecordLength = 128;
    static constexpr int kMaxTextLength = kRecordLength - 2;
    // The largest file read: far beyond any file of the game's, and small
    // enough that a huge or endless file the player picks is refused at once.
    static constexpr size_t kLargestFile = 1024 * 1024;

    enum class Missing { Create, Fail };

    explicit RecordFile(FileSystem& files);

    // Reads the file. A missing file starts empty (Create) or is an error
    // (Fail); anything but a regular file of at most kLargestFile is refused.
    Failure Open(const std::string& path, Missing missing = Missing::Create);
    Failure PutInteger(int32_t record, int16_t value);
    Failure PutText(int32_t record, const std::string& text);
    // Reads past the end of the file give zeros: 0, or the empty text.
    Failure GetInteger(int32_t record, int16_t& value) const;
    Failure GetText(int32_t record, std::string& text) const;
    // Writes the file back if anything was put.
    Failure Close();

    size_t ByteCount() const { return bytes_.size(); }
    // The length field of a text record as stored, before any clamping.
    size_t StoredTextLength(int32_t record) const;

private:
    Failure CheckRecord(int32_t record) const;
    uint8_t ByteAt(size_t offset) const;
    void WriteRecord(int32_t record, const std::vector<uint8_t>& value);

    FileSystem& files_;
    std::string path_;
    std::vector<uint8_t> bytes_;
    bool open_ = false;
    bool changed_ = false;
};

// Texts are UTF-8 in memory and Latin-1 on disk; characters Latin-1 cannot
// hold are stored as '?'.
std::string Utf8ToLatin1(const std::string& utf8);
std::string Latin1ToUtf8(const std::string& latin1);
