// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "storage/record_file.h"

namespace {

class RecordFileTest : public ::testing::Test {
protected:
    // Returns the bytes the memory file system holds at path.
    std::vector<uint8_t>& Bytes() { return files.files.at(path); }
    MemoryFileSystem files;
    std::string path = "/game/test.dat";
};

TEST_F(RecordFileTest, WorkedExampleByteForByte) {
    // 100 is 0x64 in record 1's low byte; record 2 starts at 128 with the length 3 in two bytes,
    // and abc follows from 130; all else is zero filler, and two records make 256 bytes.
    RecordFile file(files);
    ASSERT_FALSE(file.Open(path));
    EXPECT_FALSE(file.PutInteger(1, 100));
    EXPECT_FALSE(file.PutText(2, "abc"));
    ASSERT_FALSE(file.Close());
    std::vector<uint8_t> expected(256, 0);
    expected[0] = 0x64;
    expected[128] = 3;
    expected[130] = 'a';
    expected[131] = 'b';
    expected[132] = 'c';
    EXPECT_EQ(Bytes(), expected);
}

TEST_F(RecordFileTest, ValuesRoundTrip) {
    const std::string longest(126, 'x');
    // The edge values are 0, -1 and both 16-bit limits, plus texts from empty up to 126 bytes (the
    // most that fits beside a two-byte length) and one with a non-ASCII letter.
    const int16_t integers[] = {0, -1, 32767, -32768};
    const std::string texts[] = {"", "Zephyrmann", longest, "Zoë"};
    RecordFile file(files);
    ASSERT_FALSE(file.Open(path));
    for (int i = 0; i < 4; ++i) ASSERT_FALSE(file.PutInteger(i + 1, integers[i]));
    for (int i = 0; i < 4; ++i) ASSERT_FALSE(file.PutText(i + 5, texts[i]));
    ASSERT_FALSE(file.Close());
    // Record 2 holds -1 as 0xFF 0xFF, and record 5, the empty text, is a zero length; record 8
    // stores Zo at offsets 2 and 3, so ë, one byte in Latin-1, sits at offset 4.
    EXPECT_EQ(Bytes()[128], 0xFF);
    EXPECT_EQ(Bytes()[129], 0xFF);
    EXPECT_EQ(Bytes()[4 * 128], 0);
    EXPECT_EQ(Bytes()[4 * 128 + 1], 0) << "the empty text is its length alone";
    EXPECT_EQ(Bytes()[7 * 128 + 4], 0xEB) << "stored as Latin-1";

    RecordFile again(files);
    ASSERT_FALSE(again.Open(path, RecordFile::Missing::Fail));
    for (int i = 0; i < 4; ++i) {
        // The value and the text start as 1 and junk, so each Get must overwrite them.
        int16_t value = 1;
        EXPECT_FALSE(again.GetInteger(i + 1, value));
        EXPECT_EQ(value, integers[i]);
        std::string text = "junk";
        EXPECT_FALSE(again.GetText(i + 5, text));
        EXPECT_EQ(text, texts[i]);
    }
}

TEST_F(RecordFileTest, RefusalsAndReadsPastTheEnd) {
    RecordFile file(files);
    ASSERT_FALSE(file.Open(path));
    // 127 bytes plus the length exceed 128, and there is no record 0; both Puts return true to
    // refuse.
    EXPECT_TRUE(file.PutText(1, std::string(127, 'x'))) << "127 bytes do not fit a record";
    EXPECT_TRUE(file.PutInteger(0, 1));
    int16_t value = 5;
    std::string text = "x";
    // Reading record 40, past the end, succeeds and resets the value and the text to 0 and empty;
    // only record 0 is refused.
    EXPECT_FALSE(file.GetInteger(40, value));
    EXPECT_FALSE(file.GetText(40, text));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(file.GetText(0, text));
    // Close succeeds without writing, since nothing was put; € has no Latin-1 byte and becomes ?.
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(files.writes, 0) << "nothing was put, nothing is written";
    EXPECT_EQ(Utf8ToLatin1("€"), "?");
}

TEST_F(RecordFileTest, RewritingKeepsTheRestOfTheFile) {
    // The file starts as ten records of 0xAB; records 2 and 7 are rewritten, records 1 and 8 keep
    // 0xAB, and the size stays at ten records; in record 2 the byte after "short" is zero.
    files.files[path] = std::vector<uint8_t>(10 * 128, 0xAB);
    RecordFile file(files);
    ASSERT_FALSE(file.Open(path));
    ASSERT_FALSE(file.PutText(2, "short"));
    ASSERT_FALSE(file.PutInteger(7, 9));
    ASSERT_FALSE(file.Close());
    ASSERT_EQ(Bytes().size(), 10u * 128);
    EXPECT_EQ(Bytes()[7 * 128], 0xAB);
    EXPECT_EQ(Bytes()[0], 0xAB);
    EXPECT_EQ(Bytes()[128 + 7], 0) << "the rest of a rewritten record is filler";
}

TEST_F(RecordFileTest, OverlongStoredLengthReadsAtMost126Bytes) {
    std::vector<uint8_t> bytes(256, 'y');
    // Record 1 claims a length of 0xFFFF; reading stops at 126 bytes, so the text never runs into
    // record 2.
    bytes[0] = 0xFF;
    bytes[1] = 0xFF;
    files.files[path] = bytes;
    RecordFile file(files);
    ASSERT_FALSE(file.Open(path, RecordFile::Missing::Fail));
    std::string text;
    EXPECT_FALSE(file.GetText(1, text));
    EXPECT_EQ(text, std::string(126, 'y'));
}

TEST_F(RecordFileTest, FailedWriteIsReportedAndLeavesTheOldFile) {
    files.files[path] = {1, 2, 3};
    files.failWrites[path] = EIO;
    RecordFile file(files);
    // Open and the Put succeed; the write fails only at Close, which returns EIO, and the file
    // keeps its old bytes.
    ASSERT_FALSE(file.Open(path));
    ASSERT_FALSE(file.PutInteger(1, 7));
    const Failure error = file.Close();
    EXPECT_EQ(error.number, EIO);
    EXPECT_EQ(Bytes(), (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
