#pragma once
#include <string>
#include <vector>

// Reads a tune file from disk into memory and checks that it is a standard MIDI
// file whose chunks lie within it. False, with a reason, when it is missing,
// unreadable or not such a file; the synthesiser then never sees it.
bool readMidiFile(const std::string& path, std::vector<char>& bytes, std::string& reason);
