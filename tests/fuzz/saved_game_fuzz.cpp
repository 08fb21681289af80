// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as a saved game: a file is taken exactly when it holds seven
// records of a usable game (score never negative), what is taken is what the bytes say, a refused
// file leaves the game as it was with a reason, and reading writes nothing.
#include <set>

#include "fuzz_support.h"
#include "storage/saved_game.h"

namespace {

const std::set<std::string> kPictures{"cor_fall", "dar_fall", "kha_fall", "chute"};

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Whether the bytes hold a game the rest of the program can run.
bool Usable(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 6 * fuzz::kRecordBytes + 2) return false;
    for (int text : {3, 4, 6}) {
        if (fuzz::RawField(bytes, text) > fuzz::kTextRoom) return false;
    }
    return InRange(fuzz::RawInteger(bytes, 5), 1, 5) && InRange(fuzz::RawInteger(bytes, 1), 1, 10) &&
           InRange(fuzz::RawInteger(bytes, 2), 1, 10) && InRange(fuzz::RawInteger(bytes, 7), 0, 32767) &&
           kPictures.count(fuzz::ExpectedUtf8(fuzz::RawText(bytes, 3))) != 0;
}

bool Same(const SavedGame& a, const SavedGame& b) {
    return a.Agility == b.Agility && a.Weight == b.Weight && a.Sprite == b.Sprite && a.Name == b.Name &&
           a.Level == b.Level && a.Country == b.Country && a.Score == b.Score;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "/game/any.spg";
    const std::vector<uint8_t> original(data, data + size);
    fuzz::OneFile disk(path, data, size);
    auto imageExists = [](const std::string& key) { return kPictures.count(key) != 0; };

    const SavedGame before{7, 7, "kha_fall", "Earlier Faller", 3, "Earlier Country", 1234};
    SavedGame game = before;
    std::string problem = "stale";
    FUZZ_REQUIRE(!ReadSavedGame(disk.files, path, imageExists, game, problem));
    disk.RequireUntouched(path, original);

    // The real reader on a file on disk answers the same.
    fuzz::RealFile real(data, size);
    SavedGame fromDisk = before;
    std::string diskProblem = "stale";
    FUZZ_REQUIRE(!ReadSavedGame(real.files, real.path, imageExists, fromDisk, diskProblem));
    FUZZ_REQUIRE(diskProblem == problem && Same(fromDisk, game));
    real.RequireUntouched(original);

    if (!Usable(original)) {
        FUZZ_REQUIRE(!problem.empty());
        FUZZ_REQUIRE(Same(game, before));
        return 0;
    }
    FUZZ_REQUIRE(problem.empty());
    const SavedGame expected{fuzz::RawInteger(original, 1),
                             fuzz::RawInteger(original, 2),
                             fuzz::ExpectedUtf8(fuzz::RawText(original, 3)),
                             fuzz::ExpectedUtf8(fuzz::RawText(original, 4)),
                             fuzz::RawInteger(original, 5),
                             fuzz::ExpectedUtf8(fuzz::RawText(original, 6)),
                             fuzz::RawInteger(original, 7)};
    FUZZ_REQUIRE(Same(game, expected));

    // A game taken from a file is saved and taken again unchanged.
    MemoryFileSystem copy;
    FUZZ_REQUIRE(!WriteSavedGame(copy, path, game));
    SavedGame again;
    FUZZ_REQUIRE(!ReadSavedGame(copy, path, imageExists, again, problem));
    FUZZ_REQUIRE(problem.empty() && Same(again, game));
    return 0;
}
