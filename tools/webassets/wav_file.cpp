// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/webassets/wav_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace tunewav {

namespace {

void put16(std::ofstream& out, uint16_t value) {
    // Low byte first: RIFF stores its numbers little-endian.
    const char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t value) {
    // Low 16 bits first, so the whole 32-bit value is little-endian.
    put16(out, static_cast<uint16_t>(value & 0xffff));
    put16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<int16_t>& stereo, int sampleRate, std::string& problem) {
    constexpr uint16_t kChannels = 2;
    constexpr uint16_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<uint32_t>(stereo.size() * kBytesPerSample);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data header (8), which makes 36, plus the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, kChannels);
    put32(out, static_cast<uint32_t>(sampleRate));
    // Byte rate; at 44100 Hz stereo 16-bit it is 176400.
    put32(out, static_cast<uint32_t>(sampleRate) * kChannels * kBytesPerSample);
    put16(out, kChannels * kBytesPerSample);
    put16(out, 8 * kBytesPerSample);
    out.write("data", 4);
    put32(out, dataBytes);
    // Little-endian samples, as RIFF wants them.
    for (const int16_t sample : stereo) put16(out, static_cast<uint16_t>(sample));
    out.close();
    // Any failed write leaves the stream failed, and checking after close also catches buffered
    // bytes that could not be flushed.
    if (!out) {
        problem = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace tunewav
