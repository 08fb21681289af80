// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/failure.h"

// The one way the game opens a file to read it. Whatever the player points
// the game at (a named pipe, a device, a folder, a link to any of them, a
// file of gigabytes) is answered at once with a failure that names the file
// and the reason: the open never blocks, only regular files are read, and
// none larger than `maxBytes`.

constexpr size_t kMiB = 1024 * 1024;

// Opens `path` for reading; `fd` gets the descriptor, to be closed by the caller.
Failure OpenRegularFile(const std::string& path, size_t maxBytes, int& fd);

// Reads the whole file into `bytes` (left empty on failure).
Failure ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// Opens `path` for writing from empty, creating it if need be: the game's
// own files written as a stream (a session recording). A named pipe, a
// device, a folder or a link to any of them is refused at once, before
// anything is emptied; `fd` gets the descriptor, to be closed by the caller.
Failure CreateRegularFile(const std::string& path, int& fd);

// "cannot <action> <path>: <system's words>", the form of every file failure.
Failure FileFailure(int number, const std::string& path, const char* action);
