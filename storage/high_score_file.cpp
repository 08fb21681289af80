#include "storage/high_score_file.h"

#include "storage/record_file.h"

FileError ReadHighScoreFile(FileSystem& files, const std::string& path, HighScoreEntry& entry) {
    RecordFile file(files);
    if (FileError error = file.Open(path, RecordFile::Missing::Fail)) return error;
    HighScoreEntry read;
    if (FileError error = file.GetInteger(1, read.score)) return error;
    if (FileError error = file.GetText(2, read.name)) return error;
    entry = read;
    return file.Close();
}

FileError WriteHighScoreFile(FileSystem& files, const std::string& path, const HighScoreEntry& entry) {
    RecordFile file(files);
    // Records beyond the two of ours are kept as they are.
    if (FileError error = file.Open(path, RecordFile::Missing::Create)) return error;
    if (FileError error = file.PutInteger(1, entry.score)) return error;
    if (FileError error = file.PutText(2, entry.name)) return error;
    return file.Close();
}
