#include "replay_session.h"

#include <stdexcept>

#include "storage/high_score_file.h"

ReplaySession::ReplaySession() {
    fp.addGamePictures();
    fp.window.setEventHandler(&form);
    // Actions queued for a pass run at its first yield; checks at every one.
    fp.events.onYield = [this] {
        std::vector<ReplayAction> actions;
        actions.swap(pending_);
        for (const ReplayAction& action : actions) RunAction(action);
        if (onEveryYield) onEveryYield();
    };
}

void ReplaySession::Boot(const ReplayScript& setup) {
    for (const auto& [key, value] : setup.settings) fp.settings.values[key] = value;
    const std::string highScorePath = form.HighScorePath();
    if (setup.highScore) {
        RequireDone(WriteHighScoreFile(fp.files, highScorePath, {*setup.highScore, setup.highScoreName}));
    }
    // What start-up does before the loop, minus the window's progress lines.
    if (!fp.files.exists(highScorePath)) RequireDone(WriteHighScoreFile(fp.files, highScorePath, kDefaultHighScore));
    HighScoreEntry entry;
    RequireDone(ReadHighScoreFile(fp.files, highScorePath, entry));
    form.HighScore = entry.score;
    form.HighScoreName = entry.name;
    form.Difficulty = 1;
    form.Graphics().InitDirectDraw();
    form.Graphics().LoadGraphics();
    form.CheckIfBonusOpen();
    form.RunStartSequence();
}

void ReplaySession::ApplyInputs(const ReplayStep& step) {
    fp.keyboard.held = std::set<int>(step.keys.begin(), step.keys.end());
    fp.joystick.attached = step.joystick.has_value();
    const JoystickReading reading = step.joystick.value_or(JoystickReading{});
    fp.joystick.x = reading.x;
    fp.joystick.y = reading.y;
    fp.joystick.buttons = reading.buttons;
    for (float draw : step.randoms) fp.random.values.push_back(draw);
    if (step.savePath) fp.fileDialogs.nextSavePath = *step.savePath;
    if (step.openPath) fp.fileDialogs.nextOpenPath = *step.openPath;
    for (bool yes : step.yesAnswers) fp.messages.answers.push_back(yes ? MsgResult::Yes : MsgResult::No);
    pending_ = step.actions;
}

bool ReplaySession::RunPass(const ReplayStep& step) {
    if (ended) return false;
    currentLine_ = step.line;
    ApplyInputs(step);
    ++passes;
    lastDrew = form.GameState;
    // The recording keeps the draws of this pass only.
    if (fp.graphics.backBuffer) fp.graphics.backBuffer->clear();
    try {
        form.MainLoopPass();
    } catch (const ProgramEnded& end) {
        ended = true;
        exitCode = end.exitCode;
    }
    if (!pending_.empty()) {
        problems.push_back("line " + std::to_string(step.line) + ": the pass never yielded");
        pending_.clear();
    }
    return !ended;
}

void ReplaySession::RunAction(const ReplayAction& action) {
    auto dialogClosed = [this](const char* which) {
        if (strict)
            problems.push_back("line " + std::to_string(currentLine_) + ": the " + which + " dialog is not open");
    };
    switch (action.kind) {
        case ReplayAction::Menu: fp.window.click(action.item); break;
        case ReplayAction::HighScoreOk:
            if (!fp.dialogs.highScoreOpen()) dialogClosed("high-score");
            fp.dialogs.pressHighScoreOk(action.name);
            break;
        case ReplayAction::HighScoreClose:
            if (!fp.dialogs.highScoreOpen()) dialogClosed("high-score");
            fp.dialogs.closeHighScore();
            break;
        case ReplayAction::DifficultyOk:
            if (!fp.dialogs.difficultyOpen()) dialogClosed("difficulty");
            fp.dialogs.pressDifficultyOk(action.value);
            break;
        case ReplayAction::DifficultyCancel:
            if (!fp.dialogs.difficultyOpen()) dialogClosed("difficulty");
            fp.dialogs.closeDifficulty();
            break;
    }
}

std::vector<TraceState> ReplaySession::Play(const ReplayScript& script) {
    Boot(script);
    std::vector<TraceState> states;
    for (const ReplayStep& step : script.steps) {
        for (int i = 0; i < step.repeat && !ended; ++i) {
            RunPass(step);
            states.push_back(CaptureState(passes, lastDrew, form, fp.dialogs));
            states.back().scriptLine = step.line;
        }
    }
    return states;
}

std::vector<std::string> FormatTraces(const std::vector<TraceState>& states) {
    std::vector<std::string> lines;
    lines.reserve(states.size());
    for (const TraceState& state : states) lines.push_back(FormatTrace(state));
    return lines;
}

void RequireDone(const Failure& failure) {
    if (failure) throw std::runtime_error(failure.description);
}
