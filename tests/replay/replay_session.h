#pragma once
// The whole game on the stand-in platform, fed one recorded pass at a time.
#include <functional>
#include <string>
#include <vector>

#include "game/frm_main.h"
#include "platform/fake/fake_platform.h"
#include "replay_script.h"
#include "session_trace.h"

class ReplaySession {
public:
    ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Start-up as the program does it, up to the first pass of the main loop:
    // the high-score file, the display, the pictures, the bonus flags, the
    // tables and the logo.
    void Boot(const ReplayScript& setup);

    // One pass of the main loop with the step's inputs; false once the
    // program has ended.
    bool RunPass(const ReplayStep& step);

    // Boots and plays every step of the script; the state after each pass.
    std::vector<TraceState> Play(const ReplayScript& script);

    // A dialog press that found its dialog closed, or actions of a pass that
    // never yielded: a script that does not fit the game. The soak presses at
    // random and sets `strict` to false.
    std::vector<std::string> problems;
    bool strict = true;
    // Called at every yield after the pass's actions; the soak checks there.
    std::function<void()> onEveryYield;

    bool ended = false;
    int exitCode = 0;
    int passes = 0;
    int16_t lastDrew = 0;  // GameState at the start of the last pass

    FakePlatform fp;
    frmMain form{fp.platform};

private:
    void RunAction(const ReplayAction& action);
    void ApplyInputs(const ReplayStep& step);

    std::vector<ReplayAction> pending_;
    int currentLine_ = 0;
};

// The trace of a played script, one line per pass.
std::vector<std::string> FormatTraces(const std::vector<TraceState>& states);

// Setting up a session's files cannot fail on the stand-in file system; if it
// does, the session stops with the reason instead of running on wrong files.
void RequireDone(const Failure& failure);
