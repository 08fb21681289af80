// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/session_recorder.h"

#include <cerrno>
#include <cstring>
#include <vector>

SessionRecorder::SessionRecorder(Platform& base, std::ostream& out, const std::string& gameVersion,
                                 const std::string& fileName)
    : base_(base), out_(out), inputs_(base, SessionInputs::Mode::Record), fileName_(fileName) {
    inputs_.hooks.settingRead = [this](const std::string& sectionKey, const std::string& value) {
        WriteLine(FormatSettingLine(sectionKey, value));
    };
    inputs_.hooks.beforeEnd = [this](int) { Finish(); };
    std::vector<MenuItem> checked;
    for (MenuItem item : kToggleItems) {
        if (base.window.checked(item)) checked.push_back(item);
    }
    WriteLine("# Skyplungers session recording: play it with skyplunge --replay FILE");
    WriteLine("version " + std::to_string(kRecordingVersion));
    WriteLine("game " + EscapeText(gameVersion));
    WriteLine(FormatChecksLine(checked));
}

void SessionRecorder::WriteLine(const std::string& line) {
    if (writeFailed_) return;
    errno = 0;
    out_ << line << '\n';
    out_.flush();
    if (out_) return;
    // A full disk or a file taken away: the game goes on, but the player who
    // counts on the recording must hear once that it stops here, and why.
    const int number = errno != 0 ? errno : EIO;
    writeFailed_ = true;
    const std::string reason = std::strerror(number);
    base_.log.write("skyplunge: cannot write " + fileName_ + ": " + reason +
                    "; the session recording could not be written: it ends before this point of the game");
    base_.messages.show("Skyplungers cannot write the session recording\r\n" + fileName_ + "\r\n\r\n" + reason +
                            "\r\n\r\nThe game goes on; the recording ends before this point.",
                        MsgButtons::OK, MsgIcon::Critical, "Skyplungers");
}

void SessionRecorder::BeginPass() {
    Finish();
    inStartup_ = false;
}

void SessionRecorder::Finish() {
    // An empty start-up says nothing; every pass counts, empty or not.
    const std::string line = FormatReplayStep(inputs_.TakePass(), inStartup_ ? "startup" : "pass");
    if (!inStartup_ || line != "startup") WriteLine(line);
}
