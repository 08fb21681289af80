// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The whole game on the stand-in platform, fed one recorded pass at a time
// by the same player as the program's --replay.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/frm_main.h"
#include "platform/fake/fake_platform.h"
#include "platform/recording/session_player.h"
#include "platform/recording/session_recorder.h"
#include "session_trace.h"

class ReplaySession {
public:
    // With `recording`, the game also runs under the recorder, which writes
    // the session there as the program's --record does.
    explicit ReplaySession(std::ostream* recording = nullptr);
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

    // The state after the last pass, as a trace line records it, with the
    // files, settings and message boxes the pass wrote and showed.
    TraceState Capture() const;
    // The verdict the pass drew: "in-target", "outside" or "no-parachute".
    std::string VerdictDrawn() const;

    bool ended = false;
    int exitCode = 0;
    int passes = 0;
    int16_t lastDrew = 0;                // GameState at the start of the last pass
    std::vector<std::string> lastBoxes;  // message boxes the last pass showed
    std::string lastVerdict;             // the landing the last pass judged, if it judged one

    FakePlatform fp;
    // Press problems are reported in player.problems; the soak presses at
    // random and clears player.strict.
    SessionPlayer player{fp.platform, PlaybackOptions{.mirrorModals = true}};
    std::unique_ptr<SessionRecorder> recorder;
    frmMain form;
};

// The whole state of a played script, one line per pass.
std::vector<std::string> FormatTraces(const std::vector<TraceState>& states);

// Setting up a session's files cannot fail on the stand-in file system; if it
// does, the session stops with the reason instead of running on wrong files.
void RequireDone(const Failure& failure);
