#pragma once
// The files named by --record and --replay, opened before the window.
#include <fstream>
#include <string>

#include "platform/recording/session_script.h"

// Reads and checks a recording; false with a message naming the file (and
// the line of a mistake) when it cannot be replayed.
bool LoadRecording(const std::string& path, ReplayScript& script, std::string& problem);

// Opens a new recording, replacing any file of that name.
bool CreateRecording(const std::string& path, std::ofstream& out, std::string& problem);
