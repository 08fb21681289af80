// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as the high-score file: the score and the holder read are the
// first two records as stored, and reading writes nothing.
#include "fuzz_support.h"
#include "storage/high_score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "/game/hiscore.dat";
    const std::vector<uint8_t> original(data, data + size);
    fuzz::OneFile disk(path, data, size);

    HighScoreEntry entry{-7, "before"};
    FUZZ_REQUIRE(!ReadHighScoreFile(disk.files, path, entry));
    FUZZ_REQUIRE(entry.score == fuzz::RawInteger(original, 1));
    FUZZ_REQUIRE(entry.name == fuzz::ExpectedUtf8(fuzz::RawText(original, 2)));
    FUZZ_REQUIRE(entry.name.size() <= 2 * fuzz::kTextRoom);
    FUZZ_REQUIRE(fuzz::IsLatin1AsUtf8(entry.name));
    disk.RequireUntouched(path, original);

    // The real reader on a file on disk reads the same.
    fuzz::RealFile real(data, size);
    HighScoreEntry fromDisk{-7, "before"};
    FUZZ_REQUIRE(!ReadHighScoreFile(real.files, real.path, fromDisk));
    FUZZ_REQUIRE(fromDisk.score == entry.score && fromDisk.name == entry.name);
    real.RequireUntouched(original);

    // Whatever was read can be written back and read again unchanged.
    MemoryFileSystem copy;
    FUZZ_REQUIRE(!WriteHighScoreFile(copy, path, entry));
    HighScoreEntry again;
    FUZZ_REQUIRE(!ReadHighScoreFile(copy, path, again));
    FUZZ_REQUIRE(again.score == entry.score && again.name == entry.name);
    return 0;
}
