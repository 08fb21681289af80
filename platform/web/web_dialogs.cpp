// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_dialogs.h"

#include "platform/web/web_bridge.h"

namespace {

constexpr int kLowestDifficulty = 1;
constexpr int kHighestDifficulty = 5;

}  // namespace

void WebDialogs::showDifficulty(int value, std::function<void(int)> onOk) {
    if (!difficultyOpen_) difficultyOk_ = std::move(onOk);
    difficultyOpen_ = true;
    sky_difficulty_show(value);
}

void WebDialogs::difficultyOk(int value) {
    if (!difficultyOpen_ || value < kLowestDifficulty || value > kHighestDifficulty) return;
    difficultyOpen_ = false;
    sky_difficulty_close();
    // A copy: the handler may open the dialog again, replacing itself.
    const std::function<void(int)> handler = difficultyOk_;
    if (handler) handler(value);
}

// Shown again while open, the dialog keeps what has been typed.
void WebDialogs::showHighScore(std::function<bool(const std::string&)> onOk) {
    highScoreOk_ = std::move(onOk);
    sky_highscore_show(highScoreOpen_ ? 0 : 1);
    highScoreOpen_ = true;
}

void WebDialogs::highScoreOk(const std::string& name) {
    if (!highScoreOpen_) return;
    // A copy: the handler's message box runs, and a new score sets a new handler.
    const std::function<bool(const std::string&)> handler = highScoreOk_;
    if (handler && !handler(name)) return;
    highScoreOpen_ = false;
    sky_highscore_close();
}
