// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as a record file: every get must agree with the bytes, reading
// must never write, and a put must change its own record and nothing else.
#include <cerrno>

#include "fuzz_support.h"
#include "storage/record_file.h"

namespace {

const std::string kPath = "/game/any.dat";

// Every record of the file and one past its end read as the bytes say.
void CheckGets(FileSystem& files, const std::string& path, const std::vector<uint8_t>& original) {
    const size_t size = original.size();
    RecordFile file(files);
    FUZZ_REQUIRE(!file.Open(path, RecordFile::Missing::Fail));
    FUZZ_REQUIRE(file.ByteCount() == size);

    const int lastRecord = static_cast<int>(size / fuzz::kRecordBytes) + 2;
    for (int record = 1; record <= lastRecord; ++record) {
        int16_t value = 1;
        FUZZ_REQUIRE(!file.GetInteger(record, value));
        FUZZ_REQUIRE(value == fuzz::RawInteger(original, record));
        FUZZ_REQUIRE(file.StoredTextLength(record) == fuzz::RawField(original, record));

        std::string text = "stale";
        FUZZ_REQUIRE(!file.GetText(record, text));
        const std::string stored = fuzz::RawText(original, record);
        FUZZ_REQUIRE(text == fuzz::ExpectedUtf8(stored));
        FUZZ_REQUIRE(text.size() <= 2 * fuzz::kTextRoom);
        FUZZ_REQUIRE(fuzz::IsLatin1AsUtf8(text));
        FUZZ_REQUIRE(Utf8ToLatin1(text) == stored);
    }

    int16_t value = 1;
    std::string text = "stale";
    FUZZ_REQUIRE(file.GetInteger(0, value).number == EINVAL && value == 0);
    FUZZ_REQUIRE(file.GetText(0, text).number == EINVAL && text.empty());
    FUZZ_REQUIRE(!file.Close());
}

// The gets over the stand-in's file in memory and over a real file on disk.
void CheckGets(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> original(data, data + size);
    fuzz::OneFile disk(kPath, data, size);
    CheckGets(disk.files, kPath, original);
    disk.RequireUntouched(kPath, original);
    fuzz::RealFile real(data, size);
    CheckGets(real.files, real.path, original);
    real.RequireUntouched(original);
}

// An integer put into one record of the file: the file grows to hold that
// record if it must, the record holds the integer and zeros, every other
// byte stays.
void CheckIntegerPut(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const int record = 1 + data[0] % 40;
    const std::vector<uint8_t> original(data, data + size);
    const int16_t value = fuzz::RawInteger(original, 1);
    fuzz::OneFile disk(kPath, data, size);
    RecordFile file(disk.files);
    FUZZ_REQUIRE(!file.Open(kPath));
    FUZZ_REQUIRE(!file.PutInteger(record, value));
    FUZZ_REQUIRE(!file.Close());
    FUZZ_REQUIRE(disk.files.writes == 1);

    const std::vector<uint8_t>& written = disk.files.files.at(kPath);
    const size_t start = static_cast<size_t>(record - 1) * fuzz::kRecordBytes;
    const size_t end = start + fuzz::kRecordBytes;
    FUZZ_REQUIRE(written.size() == std::max(size, end));
    for (size_t i = 0; i < written.size(); ++i) {
        if (i < start || i >= end) {
            FUZZ_REQUIRE(written[i] == fuzz::ByteAt(original, i));
        } else if (i >= start + 2) {
            FUZZ_REQUIRE(written[i] == 0);
        }
    }
    FUZZ_REQUIRE(fuzz::RawInteger(written, record) == value);
}

// The input as a text from memory, which may be any bytes, not only UTF-8:
// it is stored when its Latin-1 form fits a record and refused otherwise,
// and what is stored reads back as the same characters.
void CheckTextPut(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string latin1 = Utf8ToLatin1(input);
    FUZZ_REQUIRE(latin1.size() <= input.size());
    FUZZ_REQUIRE(Utf8ToLatin1(Latin1ToUtf8(latin1)) == latin1);

    MemoryFileSystem files;
    RecordFile file(files);
    FUZZ_REQUIRE(!file.Open(kPath));
    const Failure put = file.PutText(2, input);
    FUZZ_REQUIRE(!file.Close());
    if (latin1.size() > fuzz::kTextRoom) {
        FUZZ_REQUIRE(put.number == EINVAL);
        FUZZ_REQUIRE(files.writes == 0 && files.files.empty());
        return;
    }
    FUZZ_REQUIRE(!put);
    FUZZ_REQUIRE(files.files.at(kPath).size() == 2 * fuzz::kRecordBytes);
    FUZZ_REQUIRE(!file.Open(kPath, RecordFile::Missing::Fail));
    std::string text;
    FUZZ_REQUIRE(!file.GetText(2, text));
    FUZZ_REQUIRE(text == Latin1ToUtf8(latin1));
    FUZZ_REQUIRE(!file.Close());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckGets(data, size);
    CheckIntegerPut(data, size);
    CheckTextPut(data, size);
    return 0;
}
