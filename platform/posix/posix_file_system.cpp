// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/posix/game_files_folder.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/user_folders.h"

namespace {

// As many links in a row as the kernel itself follows before ELOOP.
constexpr int kMostLinksInARow = 40;

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool endsWithNoCase(const std::string& name, const std::string& ending) {
    if (name.size() < ending.size()) return false;
    return strcasecmp(name.c_str() + (name.size() - ending.size()), ending.c_str()) == 0;
}

bool isRegularEntry(const std::string& dir, const dirent& entry) {
    if (entry.d_type == DT_REG) return true;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
    struct stat info {};
    const std::string full = dir + "/" + entry.d_name;
    return ::stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Writes every byte from the file's start, going on after short writes and
// interrupted calls.
int writeFully(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Makes the rename itself durable. Some file systems refuse fsync on a
// folder; the file is already in place by then, so that is not reported.
void syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file a write of `path` must replace: the end of its chain of symbolic
// links, so the link itself stays. A path that does not exist is its own end.
Failure followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop <= kMostLinksInARow; ++hop) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {};
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), buffer, sizeof buffer);
        if (n < 0) return FileFailure(errno, path, "write");
        if (static_cast<size_t>(n) == sizeof buffer) return FileFailure(ENAMETOOLONG, path, "write");
        const std::string link(buffer, static_cast<size_t>(n));
        target = link[0] == '/' ? link : folderOf(target) + "/" + link;
    }
    return FileFailure(ELOOP, path, "write");
}

// What a rewrite keeps of the file it replaces.
struct Kept {
    bool present = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// The file as the player left it: a kind the game may replace, writable by
// them. `kept` tells whether there is a file, and its permission bits and owners.
Failure checkReplaceable(const std::string& path, const std::string& target, Kept& kept) {
    struct stat info {};
    kept.present = ::stat(target.c_str(), &info) == 0;
    kept.mode = 0644 & ~currentUmask();
    if (!kept.present) return {};
    kept.owner = info.st_uid;
    kept.group = info.st_gid;
    if (S_ISDIR(info.st_mode)) return FileFailure(EISDIR, path, "write");
    if (!S_ISREG(info.st_mode)) return Failure{EINVAL, "cannot write " + path + ": it is not a regular file"};
    // As a shell would: a file the player made read-only is not overwritten.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return FileFailure(errno, path, "write");
    kept.mode = info.st_mode & 07777;
    return {};
}

// Gives the new copy the owner and group of the file it replaces. False when
// the system refuses (only root may give a file away): the file must then be
// rewritten where it stands, so that a high score shared through a group
// stays the group's.
bool keepOwners(int fd, const Kept& kept) {
    struct stat info {};
    if (!kept.present || ::fstat(fd, &info) != 0) return true;
    if (info.st_uid == kept.owner && info.st_gid == kept.group) return true;
    return ::fchown(fd, kept.owner, kept.group) == 0;
}

// The largest file whose old content a rewrite in place keeps to put back:
// the game's own files are all far smaller.
constexpr size_t kLargestRestored = 16 * 1024 * 1024;

// The whole content of an open file, from its start.
int readFully(int fd, size_t size, std::vector<uint8_t>& bytes) {
    bytes.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return 0;
}

// Room for `size` bytes before anything is overwritten, so that a full disk
// refuses the write while the old content is still whole. A file system that
// cannot reserve space says so, and the write goes on without the reservation.
int reserve(int fd, size_t size, size_t oldSize) {
    if (size <= oldSize) return 0;
    const int number = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    return number == EOPNOTSUPP || number == EINVAL ? 0 : number;
}

// Writes `bytes` as the file's whole content and makes it durable.
int replaceContent(int fd, const std::vector<uint8_t>& bytes) {
    int number = writeFully(fd, bytes);
    if (number == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) number = errno;
    if (number == 0 && ::fsync(fd) != 0) number = errno;
    return number;
}

// A folder the player may not write still holds files they may: those are
// rewritten where they stand. Not atomic, but the only write there is: the
// new size is reserved first, and a write that fails all the same puts the
// old bytes back, so a full disk leaves the old file whole, never a cut one.
// (A power cut in the middle of the rewrite is beyond this.)
Failure rewriteInPlace(const std::string& path, const std::string& target, const std::vector<uint8_t>& bytes) {
    int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A file the player may write but not read cannot be put back; it is still rewritten.
    bool restorable = fd >= 0;
    if (!restorable && errno == EACCES) fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FileFailure(errno, path, "write");
    struct stat info {};
    int number = ::fstat(fd, &info) != 0 ? errno : (S_ISREG(info.st_mode) ? 0 : EINVAL);
    const auto oldSize = static_cast<size_t>(info.st_size);
    restorable = restorable && oldSize <= kLargestRestored;
    std::vector<uint8_t> old;
    if (number == 0 && restorable) number = readFully(fd, oldSize, old);
    if (number == 0) {
        number = reserve(fd, bytes.size(), oldSize);
        // A reservation that failed half way may have grown the file.
        if (number != 0) (void)::ftruncate(fd, static_cast<off_t>(oldSize));
    }
    if (number == 0) {
        number = replaceContent(fd, bytes);
        if (number != 0 && restorable) (void)replaceContent(fd, old);
    }
    if (::close(fd) != 0 && number == 0) number = errno;
    if (number != 0) return FileFailure(number, path, "write");
    return {};
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::string programDir, std::string dataDir)
    : programDir_(std::move(programDir)), dataDir_(std::move(dataDir)) {}

bool PosixFileSystem::FolderIsWritable(const std::string& folder) {
    return ::access((folder.empty() ? "/" : folder).c_str(), W_OK | X_OK) == 0;
}

namespace {

std::string ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    const std::string dir = folderOf(std::string(buffer, static_cast<size_t>(n)));
    return GameFilesFolder(dir == "/" ? std::string() : dir);
}

// "" when the player has no home to keep files in.
std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/skyplunge";
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.local/share/skyplunge";
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::function<bool(const std::string&)> canWriteIn)
    : programDir_(ProgramFolder()), dataDir_(programDir_) {
    if (canWriteIn(programDir_)) return;
    // Without a home the files stay beside the program, and a write there
    // that fails says why in its message.
    const std::string user = UserDataFolder();
    if (user.empty()) return;
    dataDir_ = user;
    // A failure here is told by the first write, which tries again.
    (void)MakeFolders(dataDir_);
}

bool PosixFileSystem::exists(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Failure PosixFileSystem::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return FileFailure(errno, path, "delete");
    return {};
}

Failure PosixFileSystem::listFiles(const std::string& dir, const std::string& extension,
                                   std::vector<std::string>& names) {
    names.clear();
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return FileFailure(errno, dir, "list");
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (endsWithNoCase(name, extension) && isRegularEntry(dir, *entry)) names.push_back(name);
    }
    ::closedir(folder);
    return {};
}

Failure PosixFileSystem::readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    return ReadRegularFile(path, maxBytes, bytes);
}

Failure PosixFileSystem::writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The player's folder made at start-up may be missing: a write into it
    // makes it again, or says why it cannot, instead of "No such file".
    if (folderOf(path) == dataDir_ && !IsFolder(dataDir_)) {
        if (Failure failure = MakeFolders(dataDir_)) {
            return Failure{failure.number, "cannot write " + path + ": " + failure.description};
        }
    }
    std::string target;
    if (Failure failure = followLinks(path, target)) return failure;
    Kept kept;
    if (Failure failure = checkReplaceable(path, target, kept)) return failure;

    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int number = errno;
        if (kept.present && (number == EACCES || number == EPERM)) return rewriteInPlace(path, target, bytes);
        return FileFailure(number, path, "write");
    }
    // Owners before the mode: a change of owner clears set-id bits.
    if (!keepOwners(fd, kept)) {
        ::close(fd);
        ::unlink(temp.c_str());
        return rewriteInPlace(path, target, bytes);
    }
    int number = writeFully(fd, bytes);
    if (number == 0 && ::fchmod(fd, kept.mode) != 0) number = errno;
    if (number == 0 && ::fsync(fd) != 0) number = errno;
    if (::close(fd) != 0 && number == 0) number = errno;
    if (number == 0 && ::rename(temp.c_str(), target.c_str()) != 0) number = errno;
    if (number != 0) {
        ::unlink(temp.c_str());
        return FileFailure(number, path, "write");
    }
    syncFolder(folderOf(target));
    return {};
}

namespace {

// Another game holds the lock only while it reads and writes a small file;
// one that holds it longer is stuck or hostile, and the game does not wait for it.
constexpr int kLockTries = 200;
constexpr long kLockPauseNs = 10'000'000;

// The descriptor that carries the lock: the lock file, opened for reading
// only so that every player sharing the folder can take it; a folder where
// it cannot be made locks the file itself. -1 with errno when neither opens.
int OpenLockFile(const std::string& path) {
    const std::string lockPath = path + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    if (fd >= 0) ::close(fd);
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

Failure PosixFileSystem::holdingLock(const std::string& path, const std::function<Failure()>& body) {
    const int fd = OpenLockFile(path);
    if (fd < 0) {
        // Neither a lock file nor the file itself: no other game can be
        // writing it either, and the write says what is wrong with the folder.
        if (errno == ENOENT || errno == EACCES) return body();
        return FileFailure(errno, path + ".lock", "lock");
    }
    for (int attempt = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0; ++attempt) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || attempt >= kLockTries) {
            const int number = errno;
            ::close(fd);
            if (number == EWOULDBLOCK) {
                return Failure{number, "cannot lock " + path + ": another program has held it for over two seconds"};
            }
            return FileFailure(number, path + ".lock", "lock");
        }
        const timespec pause{0, kLockPauseNs};
        ::nanosleep(&pause, nullptr);
    }
    Failure result = body();
    ::close(fd);  // lets the lock go
    return result;
}
