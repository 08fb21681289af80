#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/posix/game_files_folder.h"

namespace {

FileError failure(int number, const std::string& path, const char* action) {
    return FileError{number, std::string(action) + " " + path + ": " + std::strerror(number)};
}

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

// Writes every byte, going on after short writes and interrupted calls.
int writeFully(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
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

// The replacement keeps the old file's permissions; a new file gets the usual ones.
mode_t modeForReplacement(const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
    return 0644 & ~currentUmask();
}

// Makes the rename itself durable. Some file systems refuse fsync on a
// folder; the file is already in place by then, so that is not reported.
void syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::function<bool(const std::string&)> canWriteIn)
    : canWriteIn_(std::move(canWriteIn)) {}

bool PosixFileSystem::FolderIsWritable(const std::string& folder) {
    return ::access((folder.empty() ? "/" : folder).c_str(), W_OK | X_OK) == 0;
}

namespace {

std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/skyplunge";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : "/tmp") + "/.local/share/skyplunge";
}

// mkdir -p: every missing folder of the path, in order.
void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0755);
        if (slash == std::string::npos) break;
    }
}

}  // namespace

std::string PosixFileSystem::dataDir() const {
    const std::string program = programDir();
    if (canWriteIn_(program)) return program;
    const std::string user = UserDataFolder();
    MakeFolders(user);
    return user;
}

std::string PosixFileSystem::programDir() const {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    const std::string dir = folderOf(std::string(buffer, static_cast<size_t>(n)));
    return GameFilesFolder(dir == "/" ? std::string() : dir);
}

bool PosixFileSystem::exists(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileError PosixFileSystem::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return failure(errno, path, "cannot delete");
    return {};
}

FileError PosixFileSystem::listFiles(const std::string& dir, const std::string& extension,
                                     std::vector<std::string>& names) {
    names.clear();
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return failure(errno, dir, "cannot list");
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (endsWithNoCase(name, extension) && isRegularEntry(dir, *entry)) names.push_back(name);
    }
    ::closedir(folder);
    return {};
}

FileError PosixFileSystem::readAll(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure(errno, path, "cannot open");
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int number = errno;
            ::close(fd);
            return failure(number, path, "cannot read");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return {};
}

FileError PosixFileSystem::writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string dir = folderOf(path);
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return failure(errno, path, "cannot write");

    int number = writeFully(fd, bytes);
    if (number == 0 && ::fchmod(fd, modeForReplacement(path)) != 0) number = errno;
    if (number == 0 && ::fsync(fd) != 0) number = errno;
    if (::close(fd) != 0 && number == 0) number = errno;
    if (number == 0 && ::rename(temp.c_str(), path.c_str()) != 0) number = errno;
    if (number != 0) {
        ::unlink(temp.c_str());
        return failure(number, path, "cannot write");
    }
    syncFolder(dir);
    return {};
}
