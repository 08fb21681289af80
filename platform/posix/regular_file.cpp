// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// What a file that is not a regular one is, in the player's words.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

std::string SizeText(size_t bytes) {
    if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

Failure Refusal(int number, const std::string& path, const std::string& why) {
    return Failure{number, "cannot open " + path + ": " + why};
}

// The file's kind and size as the open descriptor sees them: a link swapped
// between a check by name and the open cannot slip anything past this.
Failure CheckOpened(int fd, const std::string& path, size_t maxBytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return FileFailure(errno, path, "open");
    if (S_ISDIR(info.st_mode)) return Refusal(EISDIR, path, "it is a folder, not a file");
    if (!S_ISREG(info.st_mode)) {
        return Refusal(EINVAL, path, std::string("it is ") + KindOf(info.st_mode) + ", not a regular file");
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        return Refusal(EFBIG, path,
                       "it is " + std::to_string(info.st_size) + " bytes long, more than the " + SizeText(maxBytes) +
                           " the game reads");
    }
    return {};
}

}  // namespace

Failure FileFailure(int number, const std::string& path, const char* action) {
    return Failure{number, std::string("cannot ") + action + " " + path + ": " + std::strerror(number)};
}

Failure OpenRegularFile(const std::string& path, size_t maxBytes, int& fd) {
    fd = -1;
    // Without O_NONBLOCK the open of a named pipe waits for a writer forever.
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) return FileFailure(errno, path, "open");
    if (Failure failure = CheckOpened(opened, path, maxBytes)) {
        ::close(opened);
        return failure;
    }
    // A regular file reads the same either way; plain blocking reads are simpler.
    ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    fd = opened;
    return {};
}

Failure CreateRegularFile(const std::string& path, int& fd) {
    fd = -1;
    // Without O_NONBLOCK the open of a named pipe waits for a reader forever;
    // without O_TRUNC here nothing is emptied before the kind is known.
    const int opened = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (opened < 0) {
        // A pipe no program reads answers ENXIO: name what it is.
        struct stat info {};
        if (errno == ENXIO && ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
            return Failure{EINVAL, "cannot write " + path + ": it is a named pipe, not a regular file"};
        }
        if (errno == EISDIR) return Failure{EISDIR, "cannot write " + path + ": it is a folder, not a file"};
        return FileFailure(errno, path, "write");
    }
    struct stat info {};
    Failure failure;
    if (::fstat(opened, &info) != 0) {
        failure = FileFailure(errno, path, "write");
    } else if (S_ISDIR(info.st_mode)) {
        failure = Failure{EISDIR, "cannot write " + path + ": it is a folder, not a file"};
    } else if (!S_ISREG(info.st_mode)) {
        failure = Failure{EINVAL, "cannot write " + path + ": it is " + KindOf(info.st_mode) + ", not a regular file"};
    } else if (::ftruncate(opened, 0) != 0) {
        failure = FileFailure(errno, path, "write");
    }
    if (failure) {
        ::close(opened);
        return failure;
    }
    ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    fd = opened;
    return {};
}

Failure ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    bytes.clear();
    int fd = -1;
    if (Failure failure = OpenRegularFile(path, maxBytes, fd)) return failure;
    // Room for the whole file at once: no copies left behind as it grows.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size) + 1);
    // One byte past the limit tells a file that grew since it was checked.
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int number = errno;
            ::close(fd);
            bytes.clear();
            return FileFailure(number, path, "read");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (bytes.size() > maxBytes) {
            ::close(fd);
            bytes.clear();
            return Refusal(EFBIG, path, "it grew past the " + SizeText(maxBytes) + " the game reads");
        }
    }
    ::close(fd);
    return {};
}
