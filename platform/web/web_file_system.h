// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <optional>

#include "platform/files.h"
#include "platform/web/web_bridge.h"

class WebClock;

// The game's files in the browser.
// - "/game" is the program's folder: its pictures are the site's, listed from
//   the game's picture table; nothing can be written there.
// - "/player" holds the player's own files (the high score, the settings),
//   kept by the browser across reloads; each write is finished before the
//   call returns, so a tab closed right afterwards keeps it.
// - "/downloads": a file written there is offered to the player as a download.
// - "/uploads": the files the player uploaded this session, for reading.
class WebFileSystem : public FileSystem {
public:
    explicit WebFileSystem(WebClock& clock);
    // Opens the browser's store; false when files only last as long as the page.
    bool open();

    std::string programDir() const override { return "/game"; }
    std::string dataDir() const override { return "/player"; }
    bool exists(const std::string& path) const override;
    Failure remove(const std::string& path) override;
    Failure listFiles(const std::string& dir, const std::string& extension, std::vector<std::string>& names) override;
    Failure readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) override;
    Failure writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
    // The browser's store has no lock a game could wait on, and another tab
    // may write the same file meanwhile: the body reads the file as the store
    // holds it now, and its write of that file goes through only while the
    // store still holds what it read (one transaction compares and writes).
    // When another tab came first, the body runs again on what that tab
    // wrote, so it compares or merges with it as a game on the desktop does
    // under the lock. A body only reads and writes `path`.
    Failure holdingLock(const std::string& path, const std::function<Failure()>& body) override;

private:
    // The file a body under the lock reads and writes, as it read it.
    struct Guarded {
        std::string path;
        std::optional<std::vector<uint8_t>> seen;  // nothing: no file
        bool changed = false;                      // another tab wrote it first
    };
    std::optional<std::vector<uint8_t>> current(const std::string& path);
    Failure writeGuarded(const std::string& path, const std::vector<uint8_t>& bytes);
    RequestState wait(int request);
    Failure finish(int request, const std::string& path, const char* action);

    WebClock& clock_;
    std::optional<Guarded> guarded_;
};
