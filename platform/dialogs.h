// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <string>

// The two small modeless dialogs of the game; the loop keeps running behind them.
class ModelessDialogs {
public:
    virtual ~ModelessDialogs() = default;
    // The difficulty dialog: scroll bar 1 to 5 starting at `value`; `onOk` gets
    // the value when OK is clicked. Cancel and the close box just close it.
    virtual void showDifficulty(int value, std::function<void(int)> onOk) = 0;
    virtual bool difficultyOpen() const = 0;
    // The high-score name dialog. Shown again while open, it keeps what has been
    // typed; `onOk` gets the typed name and answers whether it was taken: the
    // dialog closes then, and stays open with the name otherwise, so the player
    // can try again. A new opening starts with an empty box.
    virtual void showHighScore(std::function<bool(const std::string&)> onOk) = 0;
    virtual bool highScoreOpen() const = 0;
};

struct FileDialogSetup {
    std::string initialDir;
    std::string filter;  // "description|pattern"
    int filterIndex = 1;
};

// The standard Open and Save As dialogs; an empty result means cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::string showSave(const FileDialogSetup& setup) = 0;
    virtual std::string showOpen(const FileDialogSetup& setup) = 0;
};
