// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/session_player.h"

#include <algorithm>

SessionPlayer::SessionPlayer(Platform& base, const PlaybackOptions& options)
    : base_(base), inputs_(base, SessionInputs::Mode::Play, options) {
    inputs_.hooks.problem = [this](const std::string& what) { Problem(what); };
}

void SessionPlayer::Prepare(const ReplayScript& script) {
    if (script.checks) {
        for (MenuItem item : kToggleItems) {
            const bool on = std::find(script.checks->begin(), script.checks->end(), item) != script.checks->end();
            base_.window.setChecked(item, on);
        }
    }
    inputs_.PresetSettings(script.settings);
    script_ = script.steps;
    nextStep_ = 0;
    repeatsDone_ = 0;
    BeginPass(script.startup);
}

bool SessionPlayer::NextRecordedPass() {
    EndPass();
    // Each step is read from the script once, when its first repeat begins.
    while (nextStep_ < script_.size()) {
        if (repeatsDone_ == 0) current_ = script_[nextStep_];
        if (repeatsDone_ < current_.repeat) {
            ++repeatsDone_;
            BeginPass(current_);
            return true;
        }
        ++nextStep_;
        repeatsDone_ = 0;
    }
    return false;
}

// A recording that misfits at every pass must not fill the memory or the
// terminal: past the first problems, only their number grows.
void SessionPlayer::Problem(const std::string& what) {
    ++problemCount_;
    if (problems.size() < kMostProblemsKept) {
        problems.push_back(what);
        if (onProblem) onProblem(what);
    } else if (problemCount_ == kMostProblemsKept + 1 && onProblemsOnlyCounted) {
        onProblemsOnlyCounted();
    }
}
