// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/session_recorder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

SessionRecorder::SessionRecorder(Platform& base, std::ostream& out, const std::string& gameVersion,
                                 const std::string& fileName)
    : base_(base),
      out_(out),
      platform_(base.with({.window = &window_,
                           .messages = &boxes_,
                           .dialogs = &dialogs_,
                           .fileDialogs = &fileChooser_,
                           .events = &events_,
                           .random = &chance_,
                           .process = &ending_,
                           .keyboard = &keys_,
                           .joystick = &stick_,
                           .files = &files_,
                           .settings = &settings_})),
      fileName_(fileName) {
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

// ---- Passes ------------------------------------------------------------------------

void SessionRecorder::BeginPass() {
    Finish();
    inStartup_ = false;
    step_ = ReplayStep{};
    yields_ = 0;
}

void SessionRecorder::Finish() {
    passKeys_.EndPass(step_);
    // An empty start-up says nothing; every pass counts, empty or not.
    const std::string line = FormatReplayStep(step_, inStartup_ ? "startup" : "pass");
    if (!inStartup_ || line != "startup") WriteLine(line);
    step_ = ReplayStep{};
}

void SessionRecorder::Ending::endProgram(int exitCode) {
    r.Finish();
    r.base_.process.endProgram(exitCode);
    std::abort();  // not reached: the platform's end does not return
}

// ---- Input -------------------------------------------------------------------------

// What the game's polls find, and when it holds keys back: the pass's line
// names the keys so that a replay's polls find the same.
KeyPoll SessionRecorder::Keys::pollKey(int virtualKey) {
    const KeyPoll found = r.base_.keyboard.pollKey(virtualKey);
    r.passKeys_.Polled(virtualKey, found);
    return found;
}

void SessionRecorder::Keys::holdBack() {
    r.base_.keyboard.holdBack();
    r.passKeys_.HeldBack();
}

uint32_t SessionRecorder::Stick::joyGetPosEx(unsigned id, JOYINFOEX& info) {
    const uint32_t result = r.base_.joystick.joyGetPosEx(id, info);
    if (result == 0) {
        r.step_.joystick = JoystickReading{info.dwXpos, info.dwYpos, info.dwButtons};
    } else {
        r.step_.joystick.reset();
    }
    return result;
}

float SessionRecorder::Chance::Rnd() {
    const float draw = r.base_.random.Rnd();
    r.step_.randoms.push_back(draw);
    return draw;
}

// ---- Yields: menu commands and dialog presses arrive inside them --------------------

void SessionRecorder::Events::yield() {
    ++r.yields_;
    r.base_.events.yield();
    r.dialogs_.NoticeCloses();
}

void SessionRecorder::Events::waitEvents(int milliSeconds) {
    ++r.yields_;
    r.base_.events.waitEvents(milliSeconds);
    r.dialogs_.NoticeCloses();
}

void SessionRecorder::Record(ReplayAction action) {
    // A command outside any yield of the pass (none comes there) counts as the first.
    action.yield = yields_ > 0 ? yields_ : 1;
    step_.actions.push_back(std::move(action));
}

void SessionRecorder::Window::setEventHandler(MainWindowEvents* handler) {
    r.game_ = handler;
    r.base_.window.setEventHandler(&r.commands_);
}

void SessionRecorder::Commands::MenuClick(MenuItem item) {
    r.Record({ReplayAction::Menu, item, "", 0, 1});
    if (r.game_) r.game_->MenuClick(item);
}

// A close request does what Exit Game does, and is kept as that command; one
// that comes while the first is still being answered adds nothing.
bool SessionRecorder::Commands::QueryUnload() {
    if (!r.game_) return false;
    if (closing) return r.game_->QueryUnload();
    closing = true;
    r.Record({ReplayAction::Menu, MenuItem::Exit, "", 0, 1});
    const bool refused = r.game_->QueryUnload();
    closing = false;
    return refused;
}

// Kept as the pause it makes, if it makes one.
void SessionRecorder::Commands::FocusLost() {
    if (!r.game_) return;
    const bool pausedBefore = r.base_.window.checked(MenuItem::Pause);
    r.game_->FocusLost();
    if (!pausedBefore && r.base_.window.checked(MenuItem::Pause))
        r.Record({ReplayAction::Menu, MenuItem::Pause, "", 0, 1});
}

void SessionRecorder::Dialogs::showDifficulty(int value, std::function<void(int)> onOk) {
    r.base_.dialogs.showDifficulty(value, [this, onOk = std::move(onOk)](int chosen) {
        difficultySeenOpen = false;
        r.Record({ReplayAction::DifficultyOk, MenuItem::NewGame, "", chosen, 1});
        onOk(chosen);
    });
    difficultySeenOpen = r.base_.dialogs.difficultyOpen();
}

void SessionRecorder::Dialogs::showHighScore(std::function<bool(const std::string&)> onOk) {
    // OK the game takes closes the dialog, though the window goes only after
    // the game has taken the name: it is no close press of its own. OK it
    // refuses (the file could not be written) leaves the dialog open.
    r.base_.dialogs.showHighScore([this, onOk = std::move(onOk)](const std::string& name) {
        r.Record({ReplayAction::HighScoreOk, MenuItem::NewGame, name, 0, 1});
        const bool taken = onOk(name);
        if (taken) highScoreSeenOpen = false;
        return taken;
    });
    highScoreSeenOpen = r.base_.dialogs.highScoreOpen();
}

void SessionRecorder::Dialogs::NoticeCloses() {
    if (difficultySeenOpen && !r.base_.dialogs.difficultyOpen()) {
        difficultySeenOpen = false;
        r.Record({ReplayAction::DifficultyCancel, MenuItem::NewGame, "", 0, 1});
    }
    if (highScoreSeenOpen && !r.base_.dialogs.highScoreOpen()) {
        highScoreSeenOpen = false;
        r.Record({ReplayAction::HighScoreClose, MenuItem::NewGame, "", 0, 1});
    }
}

// ---- Boxes and file dialogs: their answers and how long they stood open ---------------

MsgResult SessionRecorder::Boxes::show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                       const std::string& title) {
    const MsgResult answer = r.TimeModal([&] { return r.base_.messages.show(text, buttons, icon, title); });
    if (buttons == MsgButtons::YesNo) r.step_.yesAnswers.push_back(answer == MsgResult::Yes);
    return answer;
}

std::string SessionRecorder::FileChooser::showSave(const FileDialogSetup& setup) {
    return r.step_.savePaths.emplace_back(r.TimeModal([&] { return r.base_.fileDialogs.showSave(setup); }));
}

std::string SessionRecorder::FileChooser::showOpen(const FileDialogSetup& setup) {
    return r.step_.openPaths.emplace_back(r.TimeModal([&] { return r.base_.fileDialogs.showOpen(setup); }));
}

// ---- Files and settings ------------------------------------------------------------

bool SessionRecorder::Files::exists(const std::string& path) const {
    const bool found = r.base_.files.exists(path);
    r.step_.lookups.emplace_back(path, found);
    return found;
}

Failure SessionRecorder::Files::readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    Failure failure = r.base_.files.readAll(path, maxBytes, bytes);
    FileRead read;
    read.path = path;
    read.error = failure.number;
    if (failure) {
        read.failure = failure.description;
    } else {
        read.bytes = bytes;
    }
    r.step_.reads.push_back(std::move(read));
    return failure;
}

std::string SessionRecorder::Settings::GetSetting(const std::string& section, const std::string& key,
                                                  const std::string& defaultValue) {
    const std::string value = r.base_.settings.GetSetting(section, key, defaultValue);
    if (known.insert(section + "/" + key).second) r.WriteLine(FormatSettingLine(section + "/" + key, value));
    return value;
}

void SessionRecorder::Settings::SaveSetting(const std::string& section, const std::string& key,
                                            const std::string& value) {
    known.insert(section + "/" + key);
    r.base_.settings.SaveSetting(section, key, value);
}
