// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_modeless_dialogs.h"

#include <QLineEdit>

#include "platform/qt/difficulty_dialog.h"
#include "platform/qt/high_score_dialog.h"

namespace {

void bringToFront(QWidget& dialog) {
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

}  // namespace

QtModelessDialogs::~QtModelessDialogs() {
    delete difficulty_.data();
    delete highScore_.data();
}

// A dialog counts as gone the moment it closes; Qt deletes it at the next
// yield, which delivers deferred deletions.
void QtModelessDialogs::showDifficulty(int value, std::function<void(int)> onOk) {
    if (difficulty_) {
        bringToFront(*difficulty_);
        return;
    }
    difficulty_ = new DifficultyDialog(&mainWindow_, value, std::move(onOk), [this] { difficulty_ = nullptr; });
    bringToFront(*difficulty_);
}

void QtModelessDialogs::showHighScore(std::function<bool(const std::string&)> onOk) {
    if (highScore_) {
        highScore_->setOkHandler(std::move(onOk));
    } else {
        highScore_ = new HighScoreDialog(&mainWindow_, std::move(onOk), [this] { highScore_ = nullptr; });
    }
    bringToFront(*highScore_);
    highScore_->nameBox().setFocus();
}
