// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tunewav {

// Writes 16-bit stereo frames (interleaved left/right) as a RIFF WAVE file;
// false with `problem` said when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<int16_t>& stereo, int sampleRate, std::string& problem);

}  // namespace tunewav
