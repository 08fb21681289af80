#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/posix/game_files_folder.h"
#include "platform/posix/regular_file.h"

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

// The file as the player left it: a kind the game may replace, writable by
// them. `present` tells whether there is a file; `mode` gets its permission bits.
Failure checkReplaceable(const std::string& path, const std::string& target, bool& present, mode_t& mode) {
    struct stat info {};
    present = ::stat(target.c_str(), &info) == 0;
    mode = 0644 & ~currentUmask();
    if (!present) return {};
    if (S_ISDIR(info.st_mode)) return FileFailure(EISDIR, path, "write");
    if (!S_ISREG(info.st_mode)) return Failure{EINVAL, "cannot write " + path + ": it is not a regular file"};
    // As a shell would: a file the player made read-only is not overwritten.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return FileFailure(errno, path, "write");
    mode = info.st_mode & 07777;
    return {};
}

// A folder the player may not write still holds files they may: those are
// rewritten where they stand. Not atomic, but the only write there is.
Failure rewriteInPlace(const std::string& path, const std::string& target, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FileFailure(errno, path, "write");
    struct stat info {};
    int number = ::fstat(fd, &info) != 0 ? errno : (S_ISREG(info.st_mode) ? 0 : EINVAL);
    if (number == 0) number = writeFully(fd, bytes);
    if (number == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) number = errno;
    if (number == 0 && ::fsync(fd) != 0) number = errno;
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

// The player's home: $HOME, else the home their account names. Never a
// folder every user shares such as /tmp, where another user could lay a link
// in wait for the files the game writes. "" when there is none.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0]) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return "";
    return found->pw_dir && found->pw_dir[0] ? found->pw_dir : "";
}

// "" when the player has no home to keep files in.
std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/skyplunge";
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.local/share/skyplunge";
}

// mkdir -p: every missing folder of the path, in order.
void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0755);
        if (slash == std::string::npos) break;
    }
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
    MakeFolders(dataDir_);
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
    std::string target;
    if (Failure failure = followLinks(path, target)) return failure;
    bool present = false;
    mode_t mode = 0;
    if (Failure failure = checkReplaceable(path, target, present, mode)) return failure;

    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int number = errno;
        if (present && (number == EACCES || number == EPERM)) return rewriteInPlace(path, target, bytes);
        return FileFailure(number, path, "write");
    }
    int number = writeFully(fd, bytes);
    if (number == 0 && ::fchmod(fd, mode) != 0) number = errno;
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
