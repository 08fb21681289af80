// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include "platform/files.h"

class WebClock;

// The game's files in the browser.
// - "/game" is the program's folder: its pictures are the site's, listed from
//   the game's picture table; nothing can be written there.
// - "/player" holds the player's own files (the high score, the settings),
//   kept by the browser across reloads; each write is finished before the
//   call returns, so a tab closed right afterwards keeps it. Two tabs writing
//   the high score keep the higher one.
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
    // One game a tab and one thread: nothing in this page runs between the
    // body's read and its write. Another tab is kept out by the store itself,
    // whose write of the high score keeps the higher one in one transaction.
    Failure holdingLock(const std::string&, const std::function<Failure()>& body) override { return body(); }

private:
    Failure finish(int request, const std::string& path, const char* action);

    WebClock& clock_;
};
