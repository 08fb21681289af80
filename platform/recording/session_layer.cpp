// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/session_layer.h"

#include <new>
#include <stdexcept>

std::string RecordingTooLarge(const std::string& name) {
    return "cannot open " + name + ": it is more than the " + std::to_string(kLargestRecording / (1024 * 1024)) +
           " MiB the game reads";
}

// The size is checked before any parsing, so an oversized text is never read. `script` is assigned
// only when ParseReplayScript returns without throwing. A text that parses but holds only a head
// or a start-up is still refused, because `steps` is empty. An empty result means the replay can
// go ahead.
std::string ReadRecordingText(const std::string& name, std::string_view text, ReplayScript& script) {
    if (text.size() > kLargestRecording) return RecordingTooLarge(name);
    try {
        script = ParseReplayScript(text);
    } catch (const std::bad_alloc&) {
        return "cannot replay " + name + ": there is not enough memory to read it";
    } catch (const std::runtime_error& error) {
        return "cannot replay " + name + ": " + error.what();
    }
    if (script.steps.empty()) return "cannot replay " + name + ": it holds no pass of the game";
    return "";
}

// The recorder is checked before the player. Callers should ask again after Record or Replay,
// since the reference given earlier is to the real services.
Platform& SessionLayer::platform() {
    if (recorder_) return recorder_->platform();
    if (player_) return player_->platform();
    return real_;
}

void SessionLayer::Record(std::ostream& out, const std::string& fileName) {
    recorder_ = std::make_unique<SessionRecorder>(real_, out, gameVersion_, fileName);
}

// The guest is built over the real platform, and the player over the guest, so the replay's file
// writes and setting changes reach only the guest copy. The hooks are set before Prepare, so a
// problem raised while presetting settings already reaches the log.
void SessionLayer::Replay(const ReplayScript& script) {
    // A recording with no "game" line leaves `game` empty and gets no warning.
    if (!script.game.empty() && script.game != gameVersion_) {
        real_.log.write("skyplunge: the recording was made by version " + ShownText(script.game) + "; this is " +
                        gameVersion_ + ", so the replay may differ");
    }
    guest_ = std::make_unique<GuestPlatform>(real_);
    player_ = std::make_unique<SessionPlayer>(guest_->platform(),
                                              PlaybackOptions{.confinePaths = true, .liveExit = true, .lenient = true});
    // A recording that stops fitting the game is worth knowing about; the replay goes on.
    player_->onProblem = [this](const std::string& problem) {
        real_.log.write("skyplunge: the recording does not fit the game at " + problem);
    };
    player_->onProblemsOnlyCounted = [this] {
        real_.log.write("skyplunge: more problems follow; only the first " +
                        std::to_string(SessionPlayer::kMostProblemsKept) + " are told");
    };
    player_->beforeEnd = [this](int exitCode) { ReplayEnding(exitCode); };
    player_->Prepare(script);
}

// The recorder closes the pass that just ran. Without a player the loop always goes on. With one,
// the answer is whether the recording holds another pass.
bool SessionLayer::BeginPass() {
    if (recorder_) recorder_->BeginPass();
    return !player_ || player_->NextRecordedPass();
}

// The boxes of a replay are answered from the recording, unseen: a replay
// the game cannot go on with says why before the program ends.
void SessionLayer::ReplayEnding(int exitCode) {
    // The count exceeds the kept number only when some problems were only counted. For example,
    // 250 problems against 100 kept logs "250 times in all".
    if (player_->problemCount() > SessionPlayer::kMostProblemsKept) {
        real_.log.write("skyplunge: the recording did not fit the game " + std::to_string(player_->problemCount()) +
                        " times in all");
    }
    // Exit code 0 is a normal end and shows no box.
    if (exitCode == 0) return;
    const std::string reason = player_->lastMessage().empty() ? "The game ended with status " + std::to_string(exitCode)
                                                              : player_->lastMessage();
    real_.log.write("skyplunge: the replay cannot go on: " + ShownText(reason, 400));
    real_.messages.show("The replay cannot go on.\r\n\r\n" + reason, MsgButtons::OK, MsgIcon::Critical, "Skyplungers");
}
