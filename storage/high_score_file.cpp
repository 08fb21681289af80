// SPDX-License-Identifier: GPL-2.0-or-later
#include "storage/high_score_file.h"

#include <vector>

#include "storage/record_file.h"

Failure ReadHighScoreFile(FileSystem& files, const std::string& path, HighScoreEntry& entry) {
    RecordFile file(files);
    // Unlike the writers, this treats a missing file as an error.
    if (Failure error = file.Open(path, RecordFile::Missing::Fail)) return error;
    HighScoreEntry read;
    if (Failure error = file.GetInteger(1, read.score)) return error;
    if (Failure error = file.GetText(2, read.name)) return error;
    // entry changes only after both records are read, so a failed read leaves the caller's value
    // as it was.
    entry = read;
    return file.Close();
}

Failure WriteHighScoreFile(FileSystem& files, const std::string& path, const HighScoreEntry& entry) {
    RecordFile file(files);
    // Records beyond the two of ours are kept as they are.
    if (Failure error = file.Open(path, RecordFile::Missing::Create)) return error;
    if (Failure error = file.PutInteger(1, entry.score)) return error;
    if (Failure error = file.PutText(2, entry.name)) return error;
    return file.Close();
}

Failure KeepBetterHighScore(FileSystem& files, const std::string& path, const HighScoreEntry& entry,
                            HighScoreEntry& kept) {
    // Reading, comparing and writing all run inside holdingLock, so a game holding the same lock
    // cannot change the file between the read and the write.
    return files.holdingLock(path, [&]() -> Failure {
        RecordFile file(files);
        // With Create, a missing file reads as score 0 and an empty name, and its ByteCount is 0.
        if (Failure error = file.Open(path, RecordFile::Missing::Create)) return error;
        HighScoreEntry current;
        if (Failure error = file.GetInteger(1, current.score)) return error;
        if (Failure error = file.GetText(2, current.name)) return error;
        // A score another game wrote meanwhile that is as good stands.
        if (file.ByteCount() > 0 && current.score >= entry.score) {
            kept = current;
            return file.Close();
        }
        // Reached for an empty file or a strictly better entry: a score of 0 on an empty file is
        // written even though 0 >= 0, while a tie with a stored score keeps the file's holder.
        if (Failure error = file.PutInteger(1, entry.score)) return error;
        if (Failure error = file.PutText(2, entry.name)) return error;
        if (Failure error = file.Close()) return error;
        // kept is set only once Close has written the file successfully.
        kept = entry;
        return {};
    });
}

Failure SeedHighScoreFile(FileSystem& files, const std::string& programCopy, const std::string& playersCopy) {
    // Each of these cases returns success with nothing copied: both paths are the same, the player
    // already has a file, or there is no program copy to start from.
    if (programCopy == playersCopy || files.exists(playersCopy) || !files.exists(programCopy)) return {};
    std::vector<uint8_t> bytes;
    // Read under RecordFile's size limit and written whole, so the player's copy never holds half
    // a file.
    if (Failure failure = files.readAll(programCopy, RecordFile::kLargestFile, bytes)) return failure;
    return files.writeAtomic(playersCopy, bytes);
}
