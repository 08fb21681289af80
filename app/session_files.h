// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files named by --record and --replay, opened before the window.
#include <memory>
#include <ostream>
#include <string>

#include "platform/recording/session_script.h"

// Reads and checks a recording (ReadRecordingText, with the caps of
// kLargestRecording and the rest); false with a message naming the file
// (and the line of a mistake) when it cannot be replayed. Whatever the file holds,
// reading it takes a few times its size in memory at most, and running short
// of memory is a message too.
bool LoadRecording(const std::string& path, ReplayScript& script, std::string& problem);

// A new recording being written: a regular file, emptied first. Each flush
// writes through at once; a write that fails leaves the system's error
// number in errno for the writer to tell.
class RecordingFile {
public:
    virtual ~RecordingFile() = default;
    virtual std::ostream& stream() = 0;
};

// Opens a new recording, replacing any file of that name. A named pipe, a
// device or a folder in its place is refused at once, without waiting.
std::unique_ptr<RecordingFile> CreateRecording(const std::string& path, std::string& problem);
