// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>
#include <vector>

#include "platform/failure.h"

// Reads a tune file from disk into memory and checks that it is a standard MIDI
// file whose chunks lie within it. A failure, with its reason, when it is
// missing, not a regular file of at most 1 MiB, unreadable or not such a file;
// the synthesiser then never sees it.
Failure readMidiFile(const std::string& path, std::vector<char>& bytes);
