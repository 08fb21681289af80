// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/dialogs.h"

// The difficulty and name dialogs as HTML dialogs that leave the game running
// behind them; their buttons act at the game's yields.
class WebDialogs : public ModelessDialogs {
public:
    void showDifficulty(int value, std::function<void(int)> onOk) override;
    bool difficultyOpen() const override { return difficultyOpen_; }
    void showHighScore(std::function<bool(const std::string&)> onOk) override;
    bool highScoreOpen() const override { return highScoreOpen_; }

    // The player's answers, as the page delivers them.
    void difficultyOk(int value);
    void difficultyClosed() { difficultyOpen_ = false; }
    void highScoreOk(const std::string& name);
    void highScoreClosed() { highScoreOpen_ = false; }

private:
    bool difficultyOpen_ = false;
    bool highScoreOpen_ = false;
    std::function<void(int)> difficultyOk_;
    std::function<bool(const std::string&)> highScoreOk_;
};
