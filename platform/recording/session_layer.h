// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What stands between the game and the real platform, the same on the
// desktop and in the browser: the recorder of a session, or the player of a
// recording over a guest copy of the player's files and settings (a replay
// never changes what the player keeps), or nothing.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/recording/guest_files.h"
#include "platform/recording/session_player.h"
#include "platform/recording/session_recorder.h"
#include "platform/recording/session_script.h"

// Reads the text of a recording named `name` for a replay, with the caps
// every platform applies; the problem, for the player, when it cannot be
// replayed (too large, a mistake in it, no pass of the game), else empty.
std::string ReadRecordingText(const std::string& name, std::string_view text, ReplayScript& script);
// The problem of a recording larger than kLargestRecording.
std::string RecordingTooLarge(const std::string& name);

class SessionLayer {
public:
    SessionLayer(Platform& real, const std::string& gameVersion) : real_(real), gameVersion_(gameVersion) {}
    SessionLayer(const SessionLayer&) = delete;
    SessionLayer& operator=(const SessionLayer&) = delete;

    // The services the game is given: the real ones until Record or Replay.
    Platform& platform();
    // Records the session into `out`; `fileName` names it in messages.
    void Record(std::ostream& out, const std::string& fileName);
    // Replays `script` against a guest copy of the player's files and settings.
    void Replay(const ReplayScript& script);

    SessionRecorder* recorder() { return recorder_.get(); }
    SessionPlayer* player() { return player_.get(); }
    // During a replay, the copy of the settings that the window's own
    // options (its size, Whole Multiples Only) are kept in; else null.
    SettingsStore* guestSettings() { return guest_ ? &guest_->settings() : nullptr; }

    // At the start of each pass of the game's loop: false when a replay has
    // run out of passes.
    bool BeginPass();

    // Each pass of the game's loop is a pass of the session; a replay that
    // has run out ends the program as Exit Game ends it.
    template <typename Game>
    void Attach(Game& form) {
        form.OnPassBegin = [this, &form] {
            if (BeginPass()) return;
            form.Tunes().CloseMusic();
            form.Graphics().ReleaseDisplayObjects();
            platform().process.endProgram(0);
        };
    }

private:
    void ReplayEnding(int exitCode);

    Platform& real_;
    std::string gameVersion_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<GuestPlatform> guest_;
    std::unique_ptr<SessionPlayer> player_;
};
