// SPDX-License-Identifier: GPL-2.0-or-later
#include "replay_session.h"

#include <stdexcept>

#include "storage/high_score_file.h"

namespace {

std::unique_ptr<SessionRecorder> MakeRecorder(Platform& base, std::ostream* recording) {
    // Without a stream there is no recorder, and the form runs directly on the player's platform.
    if (!recording) return nullptr;
    return std::make_unique<SessionRecorder>(base, *recording, "test", "/home/ada/session.rec");
}

}  // namespace

// Members are built in header order, player then recorder then form, so the recorder can wrap the
// player's platform before the form is handed the outermost of the two.
ReplaySession::ReplaySession(std::ostream* recording)
    : recorder(MakeRecorder(player.platform(), recording)), form(recorder ? recorder->platform() : player.platform()) {
    fp.addGamePictures();
    (recorder ? recorder->platform() : player.platform()).window.setEventHandler(&form);
    // The form's pass hook forwards to the recorder only when one exists.
    if (recorder) form.OnPassBegin = [this] { recorder->BeginPass(); };
}

void ReplaySession::Boot(const ReplayScript& setup) {
    // Settings and the high-score file are put in place first, so start-up reads the script's
    // values.
    for (const auto& [key, value] : setup.settings) fp.settings.values[key] = value;
    const std::string highScorePath = form.HighScorePath();
    if (setup.highScore) {
        RequireDone(WriteHighScoreFile(fp.files, highScorePath, {*setup.highScore, setup.highScoreName}));
    }
    player.Prepare(setup);
    // The program's own start: what Form_Load runs before the main loop's passes.
    form.StartUp();
    form.RunStartSequence();
}

bool ReplaySession::RunPass(const ReplayStep& step) {
    if (ended) return false;
    player.EndPass();
    player.BeginPass(step);
    ++passes;
    // Taken before the pass runs, so it is the state the pass started in.
    lastDrew = form.GameState;
    // The recording keeps the draws of this pass only, and so do the
    // stand-in's lists of files written and settings saved.
    if (fp.graphics.backBuffer) fp.graphics.backBuffer->clear();
    fp.files.written.clear();
    fp.settings.saved.clear();
    // Boxes shown and the landing flag are taken before the pass, so that afterwards only this
    // pass's boxes are kept and a verdict is sought only on the pass where Landed turns True.
    const size_t boxesBefore = fp.messages.shown.size();
    const bool landedBefore = form.Landed == True;
    try {
        form.MainLoopPass();
        player.EndPass();
    } catch (const ProgramEnded& end) {
        ended = true;
        exitCode = end.exitCode;
    }
    lastBoxes.clear();
    for (size_t i = boxesBefore; i < fp.messages.shown.size(); ++i) lastBoxes.push_back(fp.messages.shown[i].text);
    lastVerdict = !landedBefore && form.Landed == True ? VerdictDrawn() : "";
    return !ended;
}

std::string ReplaySession::VerdictDrawn() const {
    const std::pair<const char*, const char*> verdicts[] = {{"LANDING SUCCESSFUL!", "in-target"},
                                                            {"NOT IN TARGETED LANDING AREA!", "outside"},
                                                            {"REMEMBER TO OPEN PARACHUTE!", "no-parachute"}};
    // Texts are tried in order and the first found on the back buffer wins; with no back buffer,
    // or none of them drawn, the result is "unshown".
    for (const auto& [text, verdict] : verdicts) {
        if (fp.graphics.backBuffer && fp.graphics.backBuffer->findText(text)) return verdict;
    }
    return "unshown";
}

TraceState ReplaySession::Capture() const {
    TraceState state = CaptureState(passes, lastDrew, form, player.dialogs());
    state.filesWritten = fp.files.written;
    state.settingsSaved = fp.settings.saved;
    state.boxesShown = lastBoxes;
    state.verdict = lastVerdict;
    return state;
}

std::vector<TraceState> ReplaySession::Play(const ReplayScript& script) {
    Boot(script);
    std::vector<TraceState> states;
    for (const ReplayStep& step : script.steps) {
        // repeat=3 gives three passes with the same inputs, each captured and tagged with the
        // step's line; once the program ends, no further pass runs or is captured.
        for (int i = 0; i < step.repeat && !ended; ++i) {
            RunPass(step);
            states.push_back(Capture());
            states.back().scriptLine = step.line;
        }
    }
    if (recorder && !ended) recorder->Finish();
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
