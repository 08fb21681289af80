#include "app/session_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace {

// Hours of play take a few megabytes; anything far larger is no recording.
constexpr off_t kMaxRecordingBytes = 256 * 1024 * 1024;

std::string SystemReason() { return std::strerror(errno); }

}  // namespace

bool LoadRecording(const std::string& path, ReplayScript& script, std::string& problem) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        problem = "cannot read " + path + ": " + SystemReason();
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "cannot read " + path + ": not a regular file";
        return false;
    }
    if (info.st_size > kMaxRecordingBytes) {
        problem = "cannot read " + path + ": too large for a recording";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        problem = "cannot read " + path + ": " + SystemReason();
        return false;
    }
    try {
        script = ParseReplayScript(text.str());
    } catch (const std::runtime_error& error) {
        problem = "cannot replay " + path + ": " + error.what();
        return false;
    }
    return true;
}

bool CreateRecording(const std::string& path, std::ofstream& out, std::string& problem) {
    out.open(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        problem = "cannot write " + path + ": " + SystemReason();
        return false;
    }
    return true;
}
