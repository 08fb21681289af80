// SPDX-License-Identifier: GPL-2.0-or-later
#include "storage/record_file.h"

#include <cerrno>
#include <cstring>

namespace {

Failure Error(int number, const std::string& reason) { return Failure{number, reason}; }

}  // namespace

RecordFile::RecordFile(FileSystem& files) : files_(files) {}

Failure RecordFile::Open(const std::string& path, Missing missing) {
    path_ = path;
    bytes_.clear();
    changed_ = false;
    // Every field is reset before the read, so a failed Open leaves the object closed, with no
    // bytes and nothing to write.
    open_ = false;
    Failure error = files_.readAll(path, kLargestFile, bytes_);
    if (error) {
        // Only a missing file opened with Create is forgiven; any other read error fails Open.
        if (error.number != ENOENT || missing == Missing::Fail) return error;
        // Cleared again, so the new file starts empty whatever the failed read left behind.
        bytes_.clear();
    }
    open_ = true;
    return {};
}

Failure RecordFile::CheckRecord(int32_t record) const {
    // Every get and put checks this first; record numbers have no upper limit, so a put can grow
    // the file.
    if (!open_) return Error(EBADF, path_ + " is not open");
    if (record < 1) return Error(EINVAL, "record number " + std::to_string(record) + " is below 1");
    return {};
}

// Bytes past the end read as 0, which is how reads beyond the file give 0 or the empty text.
uint8_t RecordFile::ByteAt(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }

void RecordFile::WriteRecord(int32_t record, const std::vector<uint8_t>& value) {
    // Record n starts at (n-1)*128, so record 3 covers bytes 256 to 383.
    const size_t start = static_cast<size_t>(record - 1) * kRecordLength;
    // Growing fills any gap with zero bytes: putting record 7 into an empty file makes 896 bytes,
    // with records 1 to 6 all zero.
    if (bytes_.size() < start + kRecordLength) bytes_.resize(start + kRecordLength, 0);
    // The whole record is zeroed before the value is copied in, so a shorter text leaves no tail
    // of an older one.
    std::fill(bytes_.begin() + static_cast<long>(start), bytes_.begin() + static_cast<long>(start + kRecordLength), 0);
    std::copy(value.begin(), value.end(), bytes_.begin() + static_cast<long>(start));
    changed_ = true;
}

Failure RecordFile::PutInteger(int32_t record, int16_t value) {
    if (Failure error = CheckRecord(record)) return error;
    const auto bits = static_cast<uint16_t>(value);
    // Stored as two's complement, low byte first: -2 is stored as FE FF.
    WriteRecord(record, {static_cast<uint8_t>(bits & 0xFF), static_cast<uint8_t>(bits >> 8)});
    return {};
}

Failure RecordFile::PutText(int32_t record, const std::string& text) {
    if (Failure error = CheckRecord(record)) return error;
    const std::string stored = Utf8ToLatin1(text);
    // The limit applies to the Latin-1 bytes, so a character that takes two bytes in UTF-8 counts
    // once.
    if (stored.size() > static_cast<size_t>(kMaxTextLength)) {
        return Error(EINVAL,
                     "a text of " + std::to_string(stored.size()) + " characters does not fit a record of " + path_);
    }
    // A 2-byte length, low byte first, then the bytes: "Ann" becomes 03 00 41 6E 6E.
    std::vector<uint8_t> value{static_cast<uint8_t>(stored.size() & 0xFF), static_cast<uint8_t>(stored.size() >> 8)};
    value.insert(value.end(), stored.begin(), stored.end());
    WriteRecord(record, value);
    return {};
}

Failure RecordFile::GetInteger(int32_t record, int16_t& value) const {
    value = 0;
    if (Failure error = CheckRecord(record)) return error;
    const size_t start = static_cast<size_t>(record - 1) * kRecordLength;
    // Put together low byte first and cast back to signed: FF 7F gives 32767, and 00 80 gives
    // -32768.
    value = static_cast<int16_t>(ByteAt(start) | (ByteAt(start + 1) << 8));
    return {};
}

Failure RecordFile::GetText(int32_t record, std::string& text) const {
    text.clear();
    if (Failure error = CheckRecord(record)) return error;
    const size_t start = static_cast<size_t>(record - 1) * kRecordLength;
    size_t length = ByteAt(start) | (ByteAt(start + 1) << 8);
    // A length that cannot fit the record is read as far as the record goes.
    if (length > static_cast<size_t>(kMaxTextLength)) length = kMaxTextLength;
    std::string stored(length, '\0');
    // Where the file ends inside the record, ByteAt pads with 0, so the text gets NUL characters
    // up to the stored length.
    for (size_t i = 0; i < length; ++i) stored[i] = static_cast<char>(ByteAt(start + 2 + i));
    text = Latin1ToUtf8(stored);
    return {};
}

Failure RecordFile::Close() {
    // Closing a file that is not open, or closing twice, does nothing and succeeds.
    if (!open_) return {};
    open_ = false;
    // A file that was only read is never rewritten, and a missing file opened with Create that
    // gets no put is never made.
    if (!changed_) return {};
    changed_ = false;
    return files_.writeAtomic(path_, bytes_);
}

// Unlike GetText, this neither checks that the file is open nor clamps the length, so a caller can
// see an oversized length; record numbers below 1 give 0.
size_t RecordFile::StoredTextLength(int32_t record) const {
    if (record < 1) return 0;
    const size_t start = static_cast<size_t>(record - 1) * kRecordLength;
    return ByteAt(start) | (ByteAt(start + 1) << 8);
}

std::string Utf8ToLatin1(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t length = 1;
        uint32_t code = lead;
        // The lead byte decides the sequence length and its payload bits: for C3 A9 the lead is
        // C3, so the length is 2 and the code is (0x03<<6)|0x29 = 0xE9.
        if (lead >= 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0x80) {
            out += '?';
            ++i;
            continue;
        }  // stray continuation byte
        // A sequence cut off by the end of the text becomes one '?' and ends the conversion.
        if (i + length > utf8.size()) {
            out += '?';
            break;
        }
        // Only the low six bits of each following byte are used; their top bits are not checked.
        for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // Any code above 0xFF becomes a single '?', however many bytes it took.
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        i += length;
    }
    return out;
}

std::string Latin1ToUtf8(const std::string& latin1) {
    std::string out;
    for (char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // Bytes 0x80 to 0xFF become two UTF-8 bytes: 0xE9 gives C3 A9.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}
