// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Plays a recorded session into the game: every service where input enters
// (session_inputs.h) answers from the recording; the rest is the platform
// underneath (window, drawing, time, sound, file writes). Over the real
// platform this is --replay; over the stand-in platform, the replay tests.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/recording/session_inputs.h"
#include "platform/recording/session_script.h"

class SessionPlayer {
public:
    // The most problems kept and told; the rest are only counted.
    static constexpr size_t kMostProblemsKept = 100;

    SessionPlayer(Platform& base, const PlaybackOptions& options);
    SessionPlayer(const SessionPlayer&) = delete;
    SessionPlayer& operator=(const SessionPlayer&) = delete;

    // The services the game is given.
    Platform& platform() { return inputs_.platform(); }

    // Before start-up: the recorded menu marks and settings, and the inputs
    // of the start-up.
    void Prepare(const ReplayScript& script);
    // The inputs of the pass that begins; EndPass() after it.
    void BeginPass(const ReplayStep& step) { inputs_.BeginPass(step); }
    void EndPass() { inputs_.EndPass(); }
    // For the program's loop: ends the pass that ran and begins the next one
    // of the prepared script; false when the recording has no more passes.
    bool NextRecordedPass();

    // Mismatches between the recording and the game, with their lines: the
    // first kMostProblemsKept of them. A player that presses at random
    // clears `strict`: a press on a closed dialog is then no mismatch.
    std::vector<std::string> problems;
    size_t problemCount() const { return problemCount_; }
    bool& strict = inputs_.strict;
    // Told of each problem kept as it is found, and once when they begin to
    // be only counted.
    std::function<void(const std::string&)> onProblem;
    std::function<void()> onProblemsOnlyCounted;
    // Called at every yield after the actions due there.
    std::function<void()>& onEveryYield = inputs_.hooks.everyYield;
    // Called when the game ends the program, with its exit code.
    std::function<void(int)>& beforeEnd = inputs_.hooks.beforeEnd;
    // Random draws not used yet.
    std::deque<float>& queuedRandoms() { return inputs_.queuedRandoms(); }
    const ModelessDialogs& dialogs() const { return inputs_.dialogs(); }
    int highScoreShown() const { return inputs_.highScoreShown(); }
    int difficultyShown() const { return inputs_.difficultyShown(); }
    // The last box the game showed, answered from the recording unseen.
    const std::string& lastMessage() const { return inputs_.lastMessage(); }

private:
    void Problem(const std::string& what);

    Platform& base_;
    SessionInputs inputs_;
    size_t problemCount_ = 0;

    // The prepared script, for NextRecordedPass().
    ReplaySteps script_;
    ReplayStep current_;
    size_t nextStep_ = 0;
    int repeatsDone_ = 0;
};
