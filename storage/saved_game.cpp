// SPDX-License-Identifier: GPL-2.0-or-later
#include "storage/saved_game.h"

#include <initializer_list>

#include "platform/shown_text.h"
#include "storage/record_file.h"

namespace {

constexpr int32_t kRecords = 7;
// The last record must hold at least its 2-byte integer.
constexpr size_t kMinimumBytes = (kRecords - 1) * RecordFile::kRecordLength + 2;

// An empty text means the value lies within low to high inclusive; otherwise the text names the
// problem, so level 6 gives "its level is 6 (it must be 1 to 5)".
std::string RangeProblem(const char* what, int value, int low, int high) {
    if (value >= low && value <= high) return "";
    return std::string("its ") + what + " is " + std::to_string(value) + " (it must be " + std::to_string(low) +
           " to " + std::to_string(high) + ")";
}

// Only the first problem is reported, in the order listed, and the sprite is checked last, so a
// range problem hides a missing picture.
std::string FirstProblem(const SavedGame& game, const std::function<bool(const std::string&)>& imageExists) {
    for (const std::string& problem :
         {RangeProblem("level", game.Level, 1, 5), RangeProblem("agility", game.Agility, 1, 10),
          RangeProblem("weight", game.Weight, 1, 10), RangeProblem("score", game.Score, 0, 32767)}) {
        if (!problem.empty()) return problem;
    }
    if (!imageExists(game.Sprite)) return "its skydiver picture \"" + ShownText(game.Sprite) + "\" does not exist";
    return "";
}

// The first failure of steps that have all run, in order.
Failure FirstFailure(std::initializer_list<Failure> steps) {
    for (const Failure& step : steps) {
        if (step) return step;
    }
    return {};
}

}  // namespace

Failure WriteSavedGame(FileSystem& files, const std::string& path, const SavedGame& game) {
    RecordFile file(files);
    if (Failure error = file.Open(path, RecordFile::Missing::Create)) return error;
    // The braced list runs every put, left to right, before FirstFailure looks at them. On a
    // failure the function returns without Close, so nothing is written.
    if (Failure error =
            FirstFailure({file.PutInteger(1, game.Agility), file.PutInteger(2, game.Weight),
                          file.PutText(3, game.Sprite), file.PutText(4, game.Name), file.PutInteger(5, game.Level),
                          file.PutText(6, game.Country), file.PutInteger(7, game.Score)})) {
        return error;
    }
    return file.Close();
}

Failure ReadSavedGame(FileSystem& files, const std::string& path,
                      const std::function<bool(const std::string&)>& imageExists, SavedGame& game,
                      std::string& problem) {
    problem.clear();
    RecordFile file(files);
    // With Fail, a missing file is a Failure, not a problem.
    if (Failure error = file.Open(path, RecordFile::Missing::Fail)) return error;
    // kMinimumBytes is 6*128+2 = 770; a shorter file is reported through problem, not as a
    // Failure.
    if (file.ByteCount() < kMinimumBytes) {
        problem = "it is too short to hold a saved game";
        return {};
    }
    for (int32_t textRecord : {3, 4, 6}) {
        // StoredTextLength gives the length before GetText clamps it, so an oversized length is
        // refused here instead of being read as a cut-down text.
        if (file.StoredTextLength(textRecord) > RecordFile::kMaxTextLength) {
            problem = "record " + std::to_string(textRecord) + " holds a text longer than a record";
            return {};
        }
    }
    SavedGame read;
    if (Failure failure =
            FirstFailure({file.GetInteger(1, read.Agility), file.GetInteger(2, read.Weight),
                          file.GetText(3, read.Sprite), file.GetText(4, read.Name), file.GetInteger(5, read.Level),
                          file.GetText(6, read.Country), file.GetInteger(7, read.Score)})) {
        return failure;
    }
    // Nothing was put, so Close writes nothing.
    if (Failure failure = file.Close()) return failure;
    problem = FirstProblem(read, imageExists);
    // game changes only when the read is fully valid; with a problem it keeps its old value.
    if (problem.empty()) game = read;
    return {};
}
