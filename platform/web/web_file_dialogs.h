// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/dialogs.h"

class WebClock;
class WebKeyboard;

// Saved games live in the player's downloads: Save asks for a name and the
// file the game then writes goes to the browser as a download; Open lets the
// player upload a file through the browser's chooser, which the game then
// reads with its usual checks and limits.
class WebFileDialogs : public FileDialogs {
public:
    // Where the game's writes become downloads, and where uploads are read from.
    static constexpr const char* kDownloads = "/downloads";
    static constexpr const char* kUploads = "/uploads";

    WebFileDialogs(WebClock& clock, WebKeyboard& keyboard) : clock_(clock), keyboard_(keyboard) {}
    std::string showSave(const FileDialogSetup& setup) override;
    std::string showOpen(const FileDialogSetup& setup) override;

private:
    WebClock& clock_;
    WebKeyboard& keyboard_;
};
