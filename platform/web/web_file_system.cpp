// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_file_system.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "game/picture_keys.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_file_dialogs.h"

namespace {

// Folder() keeps the trailing slash, so this folder is compared with it; for example,
// Folder("/game/graphics/logo.bmp") is "/game/graphics/".
constexpr const char* kGraphics = "/game/graphics/";
constexpr const char* kPictureExtension = ".bmp";

// The message reads "cannot <action> <path>: <system text for number>", and the number goes along
// unchanged; for example, ENOENT with "delete".
Failure FileFailure(int number, const std::string& path, const char* action) {
    return Failure{number, std::string("cannot ") + action + " " + path + ": " + std::strerror(number)};
}

// Done gives an empty Failure, which means success; Full gives ENOSPC, and every other state gives
// EIO, so callers that must tell Changed apart check it before calling this.
Failure FailureOf(RequestState state, const std::string& path, const char* action) {
    switch (state) {
        case RequestState::Done: return {};
        case RequestState::Full: return FileFailure(ENOSPC, path, action);
        default: return FileFailure(EIO, path, action);
    }
}

// rfind from position 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// A path with no slash gives "", because npos + 1 wraps to 0.
std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

// The cast to unsigned char keeps bytes above 127 within the range tolower accepts.
std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Only an exact "/game/graphics/<key>.bmp" from the picture table counts: the comparison is
// case-sensitive, and subfolders fail the Folder check.
bool IsPicture(const std::string& path) {
    if (Folder(path) != kGraphics) return false;
    for (const GamePicture& picture : kGamePictures) {
        if (path == kGraphics + std::string(picture.key) + kPictureExtension) return true;
    }
    return false;
}

// Tries of a body under the lock before the game gives up on tabs that keep
// changing the file in between: each try means another tab's write went in.
constexpr int kMostTries = 20;

// The player's folder and the uploads are the page's to keep; the rest is the site's.
bool IsKept(const std::string& path) {
    // Both prefixes end in a slash, so a path such as "/playerX" is not kept.
    return StartsWith(path, "/player/") || StartsWith(path, std::string(WebFileDialogs::kUploads) + "/");
}

}  // namespace

WebFileSystem::WebFileSystem(WebClock& clock) : clock_(clock) {}

// State 0 means the store is still opening, so the loop hands 1 ms back to the browser until it
// settles; any state other than 1 means no lasting store.
bool WebFileSystem::open() {
    sky_storage_open();
    int state = sky_storage_state();
    while (state == 0) {
        clock_.handBack(1);
        state = sky_storage_state();
    }
    return state == 1;
}

// Pictures are answered from the table without asking the store. Other paths exist only under the
// kept folders, so a download never exists.
bool WebFileSystem::exists(const std::string& path) const {
    if (IsPicture(path)) return true;
    return IsKept(path) && sky_file_size(path.c_str()) >= 0;
}

Failure WebFileSystem::remove(const std::string& path) {
    // A missing file gives ENOENT before the kept-folder check; a picture exists but is not kept,
    // so it gives EACCES.
    if (!exists(path)) return FileFailure(ENOENT, path, "delete");
    if (!IsKept(path)) return FileFailure(EACCES, path, "delete");
    return finish(sky_file_remove(path.c_str()), path, "delete");
}

Failure WebFileSystem::listFiles(const std::string& dir, const std::string& extension,
                                 std::vector<std::string>& names) {
    names.clear();
    // "/game/graphics" and "/game/graphics/" list the same; an empty dir becomes "/", which gives
    // ENOENT.
    const std::string folder = dir.empty() || dir.back() != '/' ? dir + "/" : dir;
    if (folder != kGraphics) return FileFailure(ENOENT, dir, "list");
    // The extension is compared in lower case, so ".BMP" lists too. Any other extension gives an
    // empty list and success.
    if (LowerCase(extension) != kPictureExtension) return {};
    for (const GamePicture& picture : kGamePictures) names.push_back(std::string(picture.key) + kPictureExtension);
    return {};
}

Failure WebFileSystem::readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // Paths outside the kept folders read as missing, even ones exists() reports.
    const double size = IsKept(path) ? sky_file_size(path.c_str()) : -1;
    if (size < 0) return FileFailure(ENOENT, path, "open");
    // The size is checked before any memory is taken; for example, maxBytes 1024 with a 2000-byte
    // file gives EFBIG.
    if (size > static_cast<double>(maxBytes)) return FileFailure(EFBIG, path, "open");
    bytes.resize(static_cast<size_t>(size));
    const int read = sky_file_read(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    if (read != static_cast<int>(bytes.size())) {
        // A short read leaves no partial bytes behind.
        bytes.clear();
        return FileFailure(EIO, path, "read");
    }
    return {};
}

Failure WebFileSystem::writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (StartsWith(path, std::string(WebFileDialogs::kDownloads) + "/")) {
        const std::string name = path.substr(std::strlen(WebFileDialogs::kDownloads) + 1);
        // "/downloads/a/b" and "/downloads/" both give EINVAL: the name must be one plain file
        // name.
        if (name.empty() || name.find('/') != std::string::npos) return FileFailure(EINVAL, path, "write");
        sky_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
        return {};
    }
    // Writes are allowed only under dataDir(); rejecting "/.." stops "/player/../game/x".
    if (!StartsWith(path, dataDir() + "/") || path.find("/..") != std::string::npos) {
        return FileFailure(EACCES, path, "write");
    }
    // Inside holdingLock on this same path, the write becomes a compare-and-write.
    if (guarded_ && guarded_->path == path) return writeGuarded(path, bytes);
    return finish(sky_file_write(path.c_str(), bytes.data(), static_cast<int>(bytes.size())), path, "write");
}

std::optional<std::vector<uint8_t>> WebFileSystem::current(const std::string& path) {
    const double size = sky_file_size(path.c_str());
    if (size < 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (sky_file_read(path.c_str(), bytes.data(), static_cast<int>(bytes.size())) != static_cast<int>(bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

Failure WebFileSystem::holdingLock(const std::string& path, const std::function<Failure()>& body) {
    // Nested calls and paths outside dataDir() run the body once, with no guard.
    if (guarded_ || !StartsWith(path, dataDir() + "/")) return body();
    for (int attempt = 1;; ++attempt) {
        // The refresh comes first, so the snapshot below reflects other tabs' writes.
        if (Failure failure = finish(sky_file_refresh(path.c_str()), path, "read")) return failure;
        guarded_ = Guarded{path, current(path)};
        Failure failure = body();
        const bool changed = guarded_->changed;
        // The guard is cleared before any return, so a retry starts from a fresh snapshot and the
        // guard never outlives the call.
        guarded_.reset();
        if (!changed) return failure;
        // With kMostTries at 20, the 20th attempt that was overtaken gives EBUSY; an attempt that
        // was not overtaken returns the body's own result.
        if (attempt == kMostTries) {
            return Failure{EBUSY, "cannot write " + path + ": other tabs of the game kept changing it"};
        }
    }
}

Failure WebFileSystem::writeGuarded(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::optional<std::vector<uint8_t>>& seen = guarded_->seen;
    // The expected content is the snapshot, or none when the body found no file.
    const int request = sky_file_write_if(path.c_str(), bytes.data(), static_cast<int>(bytes.size()),
                                          seen ? seen->data() : nullptr, seen ? static_cast<int>(seen->size()) : -1);
    const RequestState state = wait(request);
    if (state == RequestState::Changed) {
        // The body sees EAGAIN, and holdingLock reruns it on what the other tab wrote.
        guarded_->changed = true;
        return FileFailure(EAGAIN, path, "write");
    }
    if (Failure failure = FailureOf(state, path, "write")) return failure;
    // A second write in the same body is compared with this first one.
    guarded_->seen = bytes;
    return {};
}

RequestState WebFileSystem::wait(int request) {
    int state = sky_request_state(request);
    // The game blocks here, handing 1 ms to the browser on each pass, until the request settles.
    while (state == static_cast<int>(RequestState::Pending)) {
        clock_.handBack(1);
        state = sky_request_state(request);
    }
    return static_cast<RequestState>(state);
}

// The game goes on only once the browser has the change for good.
Failure WebFileSystem::finish(int request, const std::string& path, const char* action) {
    return FailureOf(wait(request), path, action);
}
