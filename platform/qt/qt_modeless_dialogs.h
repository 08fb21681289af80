// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QPointer>

#include "platform/dialogs.h"
#include "platform/qt/difficulty_dialog.h"
#include "platform/qt/high_score_dialog.h"

// The two modeless dialogs, built afresh at each opening. Never exec(): the
// game loop keeps running behind them and their buttons act inside its yields.
class QtModelessDialogs : public ModelessDialogs {
public:
    explicit QtModelessDialogs(QWidget& mainWindow) : mainWindow_(mainWindow) {}
    ~QtModelessDialogs() override;
    QtModelessDialogs(const QtModelessDialogs&) = delete;
    QtModelessDialogs& operator=(const QtModelessDialogs&) = delete;

    void showDifficulty(int value, std::function<void(int)> onOk) override;
    bool difficultyOpen() const override { return !difficulty_.isNull(); }
    void showHighScore(std::function<bool(const std::string&)> onOk) override;
    bool highScoreOpen() const override { return !highScore_.isNull(); }

    DifficultyDialog* difficultyDialog() const { return difficulty_; }
    HighScoreDialog* highScoreDialog() const { return highScore_; }

private:
    QWidget& mainWindow_;
    QPointer<DifficultyDialog> difficulty_;
    QPointer<HighScoreDialog> highScore_;
};
