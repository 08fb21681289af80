// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/session_inputs.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr uint32_t kJoyUnplugged = 167;

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// "name.spg" in any case, with something before the ending.
bool IsSavedGameName(const std::string& name) {
    constexpr std::string_view kEnding = ".spg";
    if (name.size() <= kEnding.size()) return false;
    return std::equal(kEnding.begin(), kEnding.end(), name.end() - static_cast<long>(kEnding.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

const std::string& PathOf(const std::pair<std::string, bool>& lookup) { return lookup.first; }
const std::string& PathOf(const FileRead& read) { return read.path; }

}  // namespace

SessionInputs::SessionInputs(Platform& base, Mode mode, const PlaybackOptions& options)
    : base_(base),
      mode_(mode),
      options_(options),
      platform_(base.with({.window = &window_,
                           .messages = &boxes_,
                           .dialogs = &dialogs_,
                           .fileDialogs = &fileChooser_,
                           .events = &events_,
                           .random = &chance_,
                           .process = &ending_,
                           .keyboard = &keys_,
                           .joystick = &stick_,
                           .inputDevices = &devices_,
                           .files = &files_,
                           .settings = &settings_})) {}

// ---- Passes ------------------------------------------------------------------------

ReplayStep SessionInputs::TakePass() {
    keysKept_.EndPass(step_);
    ReplayStep pass = std::move(step_);
    step_ = ReplayStep{};
    yields_ = 0;
    return pass;
}

void SessionInputs::BeginPass(const ReplayStep& step) {
    step_ = step;
    keysPlayed_.Begin(step);
    yields_ = 0;
    // Draws a pass left unused wait for the next, but never more than one
    // pass holds: a recording cannot make the queue grow without end.
    for (float draw : step.randoms) randoms_.push_back(draw);
    while (randoms_.size() > kMostPerPass) randoms_.pop_front();
    pending_.assign(step.actions.begin(), step.actions.end());
    inPass_ = true;
}

// A pass that yielded fewer times than the recording says would lose its
// last commands; when the pass is over nothing of the game runs before the
// next one, so running them now changes nothing else.
void SessionInputs::EndPass() {
    if (!inPass_) return;
    inPass_ = false;
    if (pending_.empty()) return;
    if (!options_.lenient) {
        Problem("the pass never reached yield " + std::to_string(pending_.front().yield));
        pending_.clear();
        return;
    }
    while (!pending_.empty()) {
        const ReplayAction action = pending_.front();
        pending_.pop_front();
        RunAction(action);
    }
}

void SessionInputs::PresetSettings(const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values) settings_.values[key] = value;
}

void SessionInputs::Problem(const std::string& what) {
    if (hooks.problem) hooks.problem("line " + std::to_string(step_.line) + ": " + what);
}

template <typename T, typename Ask, typename Missing>
T SessionInputs::Answer(std::vector<T> ReplayStep::*field, Ask ask, Missing missing) {
    std::vector<T>& answers = step_.*field;
    if (recording()) return answers.emplace_back(ask());
    if (answers.empty()) return missing();
    T answer = std::move(answers.front());
    answers.erase(answers.begin());
    return answer;
}

// Recorded paths name the recording player's folders: a file is known by
// its name.
template <typename T, typename Ask, typename Missing>
T SessionInputs::AnswerFor(std::vector<T> ReplayStep::*field, const std::string& path, Ask ask, Missing missing) {
    std::vector<T>& answers = step_.*field;
    if (recording()) return answers.emplace_back(ask());
    const std::string name = FileName(path);
    const auto found =
        std::find_if(answers.begin(), answers.end(), [&](const T& entry) { return FileName(PathOf(entry)) == name; });
    if (found == answers.end()) return missing();
    T answer = std::move(*found);
    answers.erase(found);
    return answer;
}

void SessionInputs::Ending::endProgram(int exitCode) {
    if (s.hooks.beforeEnd) s.hooks.beforeEnd(exitCode);
    s.base_.process.endProgram(exitCode);
    std::abort();  // not reached: the platform's end does not return
}

// ---- Keys, joystick, chance ----------------------------------------------------------

// Recording: what the game's polls find, and when it holds keys back, so that
// the pass's line names the keys that make a replay's polls find the same.
KeyPoll SessionInputs::Keys::pollKey(int virtualKey) {
    if (!s.recording()) return s.keysPlayed_.Poll(virtualKey);
    const KeyPoll found = s.base_.keyboard.pollKey(virtualKey);
    s.keysKept_.Polled(virtualKey, found);
    return found;
}

void SessionInputs::Keys::holdBack() {
    if (!s.recording()) return s.keysPlayed_.HoldBack();
    s.base_.keyboard.holdBack();
    s.keysKept_.HeldBack();
}

uint32_t SessionInputs::Stick::joyGetPosEx(unsigned id, JOYINFOEX& info) {
    if (s.recording()) {
        const uint32_t result = s.base_.joystick.joyGetPosEx(id, info);
        s.step_.joystick.reset();
        if (result == 0) s.step_.joystick = JoystickReading{info.dwXpos, info.dwYpos, info.dwButtons};
        return result;
    }
    const JoystickReading reading = s.step_.joystick.value_or(JoystickReading{});
    info.dwXpos = reading.x;
    info.dwYpos = reading.y;
    info.dwButtons = reading.buttons;
    return s.step_.joystick ? 0 : kJoyUnplugged;
}

// Playing, the recorder's device, never the viewer's.
InputDevice SessionInputs::Devices::lastUsed() {
    if (s.recording()) s.step_.device = s.base_.inputDevices.lastUsed();
    return s.step_.device;
}

// Playing, draws beyond the recording come from the platform's own generator.
float SessionInputs::Chance::Rnd() {
    if (s.recording()) return s.step_.randoms.emplace_back(s.base_.random.Rnd());
    if (s.randoms_.empty()) return s.base_.random.Rnd();
    const float draw = s.randoms_.front();
    s.randoms_.pop_front();
    return draw;
}

// ---- Yields: menu commands and dialog presses come inside them ----------------------

void SessionInputs::AtYield() {
    ++yields_;
    if (recording()) return;
    while (!pending_.empty() && pending_.front().yield <= yields_) {
        const ReplayAction action = pending_.front();
        pending_.pop_front();
        RunAction(action);
    }
}

void SessionInputs::Events::yield() {
    s.AtYield();
    s.base_.events.yield();
    if (s.recording()) return s.dialogs_.NoticeCloses();
    if (s.hooks.everyYield) s.hooks.everyYield();
}

void SessionInputs::Events::waitEvents(int milliSeconds) {
    s.AtYield();
    s.base_.events.waitEvents(milliSeconds);
    if (s.recording()) return s.dialogs_.NoticeCloses();
    if (s.hooks.everyYield) s.hooks.everyYield();
}

void SessionInputs::Keep(ReplayAction action) {
    // A command outside any yield of the pass (none comes there) counts as the first.
    action.yield = yields_ > 0 ? yields_ : 1;
    step_.actions.push_back(std::move(action));
}

void SessionInputs::RunAction(const ReplayAction& action) {
    // The game's own handler ignores a disabled item, as the menu does.
    if (action.kind != ReplayAction::Menu) return dialogs_.Press(action);
    if (game_) game_->MenuClick(action.item);
}

void SessionInputs::Window::setEventHandler(MainWindowEvents* handler) {
    s.game_ = handler;
    s.base_.window.setEventHandler(&s.commands_);
}

void SessionInputs::Commands::MenuClick(MenuItem item) {
    if (s.recording()) {
        s.Keep({ReplayAction::Menu, item, "", 0, 1});
        if (s.game_) s.game_->MenuClick(item);
        return;
    }
    if (!s.options_.liveExit || item != MenuItem::Exit || !s.game_ || s.liveCommand_) return;
    s.liveCommand_ = true;
    s.game_->MenuClick(item);
    s.liveCommand_ = false;
}

// A close request does what Exit Game does, and is kept as that command; one
// that comes while the first is still being answered adds nothing. Playing,
// the close box works as the live Exit does.
bool SessionInputs::Commands::QueryUnload() {
    if (!s.recording()) {
        MenuClick(MenuItem::Exit);
        return true;
    }
    if (!s.game_) return false;
    if (closing) return s.game_->QueryUnload();
    closing = true;
    s.Keep({ReplayAction::Menu, MenuItem::Exit, "", 0, 1});
    const bool refused = s.game_->QueryUnload();
    closing = false;
    return refused;
}

// Kept as the pause it makes, if it makes one; playing, the recording's own
// pause comes as a command.
void SessionInputs::Commands::FocusLost() {
    if (!s.recording() || !s.game_) return;
    const bool pausedBefore = s.base_.window.checked(MenuItem::Pause);
    s.game_->FocusLost();
    if (!pausedBefore && s.base_.window.checked(MenuItem::Pause))
        s.Keep({ReplayAction::Menu, MenuItem::Pause, "", 0, 1});
}

// ---- Dialogs -------------------------------------------------------------------------

void SessionInputs::Dialogs::showDifficulty(int value, std::function<void(int)> onOk) {
    if (s.recording()) {
        s.base_.dialogs.showDifficulty(value, [this, onOk = std::move(onOk)](int chosen) {
            difficultyIsOpen = false;
            s.Keep({ReplayAction::DifficultyOk, MenuItem::NewGame, "", chosen, 1});
            onOk(chosen);
        });
        difficultyIsOpen = s.base_.dialogs.difficultyOpen();
        return;
    }
    // Shown again while open, the dialog only comes to the front.
    if (difficultyIsOpen) return;
    ++difficultyShown;
    difficultyIsOpen = true;
    difficultyOk = std::move(onOk);
}

void SessionInputs::Dialogs::showHighScore(std::function<bool(const std::string&)> onOk) {
    if (s.recording()) {
        // OK the game takes closes the dialog, though the window goes only
        // after the game has taken the name: it is no close press of its own.
        // OK it refuses (the file could not be written) leaves it open.
        s.base_.dialogs.showHighScore([this, onOk = std::move(onOk)](const std::string& name) {
            s.Keep({ReplayAction::HighScoreOk, MenuItem::NewGame, name, 0, 1});
            const bool taken = onOk(name);
            if (taken) highScoreIsOpen = false;
            return taken;
        });
        highScoreIsOpen = s.base_.dialogs.highScoreOpen();
        return;
    }
    ++highScoreShown;
    highScoreIsOpen = true;
    highScoreOk = std::move(onOk);
}

bool SessionInputs::Dialogs::difficultyOpen() const {
    return s.recording() ? s.base_.dialogs.difficultyOpen() : difficultyIsOpen;
}

bool SessionInputs::Dialogs::highScoreOpen() const {
    return s.recording() ? s.base_.dialogs.highScoreOpen() : highScoreIsOpen;
}

void SessionInputs::Dialogs::NoticeCloses() {
    if (difficultyIsOpen && !s.base_.dialogs.difficultyOpen()) {
        difficultyIsOpen = false;
        s.Keep({ReplayAction::DifficultyCancel, MenuItem::NewGame, "", 0, 1});
    }
    if (highScoreIsOpen && !s.base_.dialogs.highScoreOpen()) {
        highScoreIsOpen = false;
        s.Keep({ReplayAction::HighScoreClose, MenuItem::NewGame, "", 0, 1});
    }
}

void SessionInputs::Dialogs::Press(const ReplayAction& action) {
    const bool forHighScore = action.kind == ReplayAction::HighScoreOk || action.kind == ReplayAction::HighScoreClose;
    bool& open = forHighScore ? highScoreIsOpen : difficultyIsOpen;
    if (!open) {
        if (s.strict)
            s.Problem(std::string("the ") + (forHighScore ? "high-score" : "difficulty") + " dialog is not open");
        return;
    }
    switch (action.kind) {
        case ReplayAction::HighScoreOk: {
            // The handler may replace itself (a new score while the box is
            // open); a name the game refuses leaves the dialog open.
            const std::function<bool(const std::string&)> handler = highScoreOk;
            if (handler(action.name)) highScoreIsOpen = false;
            break;
        }
        case ReplayAction::DifficultyOk:
            difficultyIsOpen = false;
            difficultyOk(action.value);
            break;
        default: open = false; break;
    }
}

// ---- Boxes and file dialogs: their answers and how long they stood open --------------

template <typename Show>
auto SessionInputs::Modal(Show show) -> decltype(show()) {
    if (recording()) {
        const int64_t start = base_.clock.nowMs();
        auto answer = show();
        step_.modalMs.push_back(static_cast<int>(std::max<int64_t>(base_.clock.nowMs() - start, 0)));
        return answer;
    }
    // The box stood open as long as it did in the recording; the window goes
    // on showing the game meanwhile.
    if (!step_.modalMs.empty()) {
        const int ms = step_.modalMs.front();
        step_.modalMs.erase(step_.modalMs.begin());
        if (ms > 0) base_.events.waitEvents(ms);
    }
    if (options_.mirrorModals) return show();
    return {};
}

MsgResult SessionInputs::Boxes::show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                     const std::string& title) {
    if (s.liveCommand_) return s.base_.messages.show(text, buttons, icon, title);
    if (!s.recording()) s.lastMessage_ = text;
    const MsgResult shown = s.Modal([&] { return s.base_.messages.show(text, buttons, icon, title); });
    if (buttons != MsgButtons::YesNo) return s.recording() ? shown : MsgResult::OK;
    const bool yes = s.Answer(
        &ReplayStep::yesAnswers, [&] { return shown == MsgResult::Yes; },
        [&] {
            s.Problem("no answer recorded for \"" + ShownText(text) + "\"");
            return false;
        });
    return yes ? MsgResult::Yes : MsgResult::No;
}

std::string SessionInputs::Confined(const std::string& path) const {
    if (!options_.confinePaths || path.empty()) return path;
    const std::string name = FileName(path);
    if (!IsSavedGameName(name)) return "";
    return base_.files.dataDir() + "/" + name;
}

std::string SessionInputs::FileChooser::showSave(const FileDialogSetup& setup) {
    const std::string chosen = s.Modal([&] { return s.base_.fileDialogs.showSave(setup); });
    return s.Confined(s.Answer(
        &ReplayStep::savePaths, [&] { return chosen; }, [] { return std::string(); }));
}

std::string SessionInputs::FileChooser::showOpen(const FileDialogSetup& setup) {
    const std::string chosen = s.Modal([&] { return s.base_.fileDialogs.showOpen(setup); });
    return s.Confined(s.Answer(
        &ReplayStep::openPaths, [&] { return chosen; }, [] { return std::string(); }));
}

// ---- Files and settings --------------------------------------------------------------

// Playing, a script without an answer for the file finds the platform's files.
bool SessionInputs::Files::exists(const std::string& path) const {
    const auto ask = [&] { return std::pair{path, s.base_.files.exists(path)}; };
    return s.AnswerFor(&ReplayStep::lookups, path, ask, ask).second;
}

// A read the recording holds gives what the game read then, wherever the
// file is now; a script without one reads the platform's files.
Failure SessionInputs::Files::readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    Failure failure;
    bool live = false;
    const FileRead read = s.AnswerFor(
        &ReplayStep::reads, path,
        [&] {
            failure = s.base_.files.readAll(path, maxBytes, bytes);
            FileRead kept{path, {}, failure.number, failure ? failure.description : ""};
            if (!failure) kept.bytes = bytes;
            return kept;
        },
        [&] {
            live = true;
            failure = s.base_.files.readAll(path, maxBytes, bytes);
            return FileRead{};
        });
    if (s.recording() || live) return failure;
    if (read.error != 0) {
        if (!read.failure.empty()) return Failure{read.error, read.failure};
        return Failure{read.error, "cannot open " + path + ": " + std::strerror(read.error)};
    }
    // The game's cap holds for recorded content as for a file on disk.
    if (read.bytes.size() > maxBytes) return Failure{EFBIG, "cannot open " + path + ": " + std::strerror(EFBIG)};
    bytes = read.bytes;
    return {};
}

std::string SessionInputs::Settings::GetSetting(const std::string& section, const std::string& key,
                                                const std::string& defaultValue) {
    const std::string sectionKey = section + "/" + key;
    if (s.recording()) {
        const std::string value = s.base_.settings.GetSetting(section, key, defaultValue);
        if (known.insert(sectionKey).second && s.hooks.settingRead) s.hooks.settingRead(sectionKey, value);
        return value;
    }
    const auto value = values.find(sectionKey);
    if (value != values.end()) return value->second;
    return s.base_.settings.GetSetting(section, key, defaultValue);
}

void SessionInputs::Settings::SaveSetting(const std::string& section, const std::string& key,
                                          const std::string& value) {
    if (s.recording()) {
        known.insert(section + "/" + key);
    } else {
        values[section + "/" + key] = value;
    }
    s.base_.settings.SaveSetting(section, key, value);
}
