// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Records a session as it is played: stands between the game and the
// platform at every point where input enters (session_inputs.h) and writes
// one line per pass, flushed as the pass ends, so a session that is killed
// still leaves its recording up to its last whole pass.
#include <ostream>
#include <string>

#include "platform/platform.h"
#include "platform/recording/session_inputs.h"

class SessionRecorder {
public:
    // Writes the head of the recording at once: the format, the game's
    // version and the menu marks the game starts with. `fileName` names the
    // recording in the message the player sees if it cannot be written.
    SessionRecorder(Platform& base, std::ostream& out, const std::string& gameVersion,
                    const std::string& fileName = "the session recording");
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The services the game is given.
    Platform& platform() { return inputs_.platform(); }

    // Ends the pass that ran (or the start-up) and begins the next.
    void BeginPass();
    // Writes the pass in progress; the program is about to end.
    void Finish();

private:
    void WriteLine(const std::string& line);

    Platform& base_;
    std::ostream& out_;
    SessionInputs inputs_;
    bool inStartup_ = true;
    std::string fileName_;
    bool writeFailed_ = false;  // told once, in a box and in the log
};
