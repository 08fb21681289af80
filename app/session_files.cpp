#include "app/session_files.h"

#include <cerrno>
#include <stdexcept>

#include "platform/posix/regular_file.h"

namespace {

// Hours of play take a few megabytes; anything far larger is no recording.
constexpr size_t kMaxRecordingBytes = 256 * kMiB;

}  // namespace

bool LoadRecording(const std::string& path, ReplayScript& script, std::string& problem) {
    // Opened and checked as one descriptor, and never read past the limit:
    // a file swapped or still growing after a look by name cannot hang or
    // flood the program.
    std::vector<uint8_t> bytes;
    if (const Failure failure = ReadRegularFile(path, kMaxRecordingBytes, bytes)) {
        problem = failure.description;
        return false;
    }
    try {
        script = ParseReplayScript(std::string(bytes.begin(), bytes.end()));
    } catch (const std::runtime_error& error) {
        problem = "cannot replay " + path + ": " + error.what();
        return false;
    }
    return true;
}

bool CreateRecording(const std::string& path, std::ofstream& out, std::string& problem) {
    out.open(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        problem = FileFailure(errno, path, "write").description;
        return false;
    }
    return true;
}
