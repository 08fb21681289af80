// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/session_player.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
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

}  // namespace

SessionPlayer::SessionPlayer(Platform& base, const PlaybackOptions& options)
    : base_(base),
      options_(options),
      platform_(base.with({.window = &window_,
                           .messages = &boxes_,
                           .dialogs = &dialogs_,
                           .fileDialogs = &fileChooser_,
                           .events = &events_,
                           .random = &chance_,
                           .keyboard = &keys_,
                           .joystick = &stick_,
                           .files = &files_,
                           .settings = &settings_})) {}

// ---- Driving -------------------------------------------------------------------

void SessionPlayer::Prepare(const ReplayScript& script) {
    if (script.checks) {
        for (MenuItem item : kToggleItems) {
            const bool on = std::find(script.checks->begin(), script.checks->end(), item) != script.checks->end();
            base_.window.setChecked(item, on);
        }
    }
    for (const auto& [key, value] : script.settings) settings_.values[key] = value;
    script_ = script.steps;
    nextStep_ = 0;
    repeatsDone_ = 0;
    BeginPass(script.startup);
}

void SessionPlayer::BeginPass(const ReplayStep& step) {
    step_ = step;
    passKeys_.Begin(step);
    yields_ = 0;
    for (float draw : step.randoms) randoms_.push_back(draw);
    pending_.assign(step.actions.begin(), step.actions.end());
    savePaths_.assign(step.savePaths.begin(), step.savePaths.end());
    openPaths_.assign(step.openPaths.begin(), step.openPaths.end());
    answers_.assign(step.yesAnswers.begin(), step.yesAnswers.end());
    lookups_.assign(step.lookups.begin(), step.lookups.end());
    reads_.assign(step.reads.begin(), step.reads.end());
    modalMs_.assign(step.modalMs.begin(), step.modalMs.end());
    inPass_ = true;
}

// A pass that yielded fewer times than the recording says would lose its
// last commands; when the pass is over nothing of the game runs before the
// next one, so running them now changes nothing else.
void SessionPlayer::EndPass() {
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

void SessionPlayer::Problem(const std::string& what) {
    problems.push_back("line " + std::to_string(step_.line) + ": " + what);
    if (onProblem) onProblem(problems.back());
}

template <typename T>
bool SessionPlayer::Take(std::deque<T>& queue, T& value) {
    if (queue.empty()) return false;
    value = queue.front();
    queue.pop_front();
    return true;
}

// ---- Input -----------------------------------------------------------------------

uint32_t SessionPlayer::Stick::joyGetPosEx(unsigned, JOYINFOEX& info) {
    const JoystickReading reading = p.step_.joystick.value_or(JoystickReading{});
    info.dwXpos = reading.x;
    info.dwYpos = reading.y;
    info.dwButtons = reading.buttons;
    return p.step_.joystick ? 0 : kJoyUnplugged;
}

// Draws beyond the recording come from the platform's own generator.
float SessionPlayer::Chance::Rnd() {
    float draw = 0.0f;
    return p.Take(p.randoms_, draw) ? draw : p.base_.random.Rnd();
}

// ---- Yields: where menu commands and dialog presses come -------------------------

void SessionPlayer::AtYield() {
    ++yields_;
    while (!pending_.empty() && pending_.front().yield <= yields_) {
        const ReplayAction action = pending_.front();
        pending_.pop_front();
        RunAction(action);
    }
}

void SessionPlayer::Events::yield() {
    p.AtYield();
    p.base_.events.yield();
    if (p.onEveryYield) p.onEveryYield();
}

void SessionPlayer::Events::waitEvents(int milliSeconds) {
    p.AtYield();
    p.base_.events.waitEvents(milliSeconds);
    if (p.onEveryYield) p.onEveryYield();
}

void SessionPlayer::RunAction(const ReplayAction& action) {
    auto closed = [this](const char* which) {
        if (strict) Problem(std::string("the ") + which + " dialog is not open");
    };
    switch (action.kind) {
        case ReplayAction::Menu:
            // The game's own handler ignores a disabled item, as the menu does.
            if (game_) game_->MenuClick(action.item);
            break;
        case ReplayAction::HighScoreOk:
            if (!dialogs_.highScoreIsOpen) {
                closed("high-score");
                break;
            }
            {
                // The handler may replace itself (a new score while the box is
                // open); a name the game refuses leaves the dialog open.
                const std::function<bool(const std::string&)> handler = dialogs_.highScoreOk;
                if (handler(action.name)) dialogs_.highScoreIsOpen = false;
                break;
            }
        case ReplayAction::HighScoreClose:
            if (!dialogs_.highScoreIsOpen) closed("high-score");
            dialogs_.highScoreIsOpen = false;
            break;
        case ReplayAction::DifficultyOk:
            if (!dialogs_.difficultyIsOpen) {
                closed("difficulty");
                break;
            }
            dialogs_.difficultyIsOpen = false;
            dialogs_.difficultyOk(action.value);
            break;
        case ReplayAction::DifficultyCancel:
            if (!dialogs_.difficultyIsOpen) closed("difficulty");
            dialogs_.difficultyIsOpen = false;
            break;
    }
}

void SessionPlayer::Window::setEventHandler(MainWindowEvents* handler) {
    p.game_ = handler;
    p.base_.window.setEventHandler(&p.live_);
}

void SessionPlayer::LiveCommands::MenuClick(MenuItem item) {
    if (!p.options_.liveExit || item != MenuItem::Exit || !p.game_ || p.liveCommand_) return;
    p.liveCommand_ = true;
    p.game_->MenuClick(item);
    p.liveCommand_ = false;
}

// ---- Dialogs ---------------------------------------------------------------------

void SessionPlayer::Dialogs::showDifficulty(int, std::function<void(int)> onOk) {
    // Shown again while open, the dialog only comes to the front.
    if (difficultyIsOpen) return;
    ++difficultyShown;
    difficultyIsOpen = true;
    difficultyOk = std::move(onOk);
}

void SessionPlayer::Dialogs::showHighScore(std::function<bool(const std::string&)> onOk) {
    ++highScoreShown;
    highScoreIsOpen = true;
    highScoreOk = std::move(onOk);
}

// The box stood open as long as it did in the recording; the window goes on
// showing the game meanwhile.
void SessionPlayer::SpendModalTime() {
    int ms = 0;
    if (Take(modalMs_, ms) && ms > 0) base_.events.waitEvents(ms);
}

MsgResult SessionPlayer::Boxes::show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                     const std::string& title) {
    if (p.liveCommand_) return p.base_.messages.show(text, buttons, icon, title);
    p.SpendModalTime();
    if (p.options_.mirrorModals) p.base_.messages.show(text, buttons, icon, title);
    if (buttons == MsgButtons::OK) return MsgResult::OK;
    bool yes = false;
    if (!p.Take(p.answers_, yes)) p.Problem("no answer recorded for \"" + text + "\"");
    return yes ? MsgResult::Yes : MsgResult::No;
}

std::string SessionPlayer::Confined(const std::string& path) const {
    if (!options_.confinePaths || path.empty()) return path;
    const std::string name = FileName(path);
    if (!IsSavedGameName(name)) return "";
    return base_.files.dataDir() + "/" + name;
}

std::string SessionPlayer::FileChooser::showSave(const FileDialogSetup& setup) {
    p.SpendModalTime();
    if (p.options_.mirrorModals) p.base_.fileDialogs.showSave(setup);
    std::string path;
    p.Take(p.savePaths_, path);
    return p.Confined(path);
}

std::string SessionPlayer::FileChooser::showOpen(const FileDialogSetup& setup) {
    p.SpendModalTime();
    if (p.options_.mirrorModals) p.base_.fileDialogs.showOpen(setup);
    std::string path;
    p.Take(p.openPaths_, path);
    return p.Confined(path);
}

// ---- Files and settings ------------------------------------------------------------

namespace {

// Recorded paths name the recording player's folders: a file is known by
// its name, the first of the pass's answers for that name.
template <typename T, typename PathOf>
bool TakeForFile(std::deque<T>& queue, const std::string& path, PathOf pathOf, T& value) {
    const std::string name = FileName(path);
    const auto found =
        std::find_if(queue.begin(), queue.end(), [&](const T& entry) { return FileName(pathOf(entry)) == name; });
    if (found == queue.end()) return false;
    value = *found;
    queue.erase(found);
    return true;
}

}  // namespace

bool SessionPlayer::Files::exists(const std::string& path) const {
    std::pair<std::string, bool> lookup;
    const auto pathOf = [](const std::pair<std::string, bool>& entry) { return entry.first; };
    return TakeForFile(p.lookups_, path, pathOf, lookup) ? lookup.second : p.base_.files.exists(path);
}

// A read the recording holds gives what the game read then, wherever the
// file is now; a script without one reads the platform's files.
Failure SessionPlayer::Files::readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    FileRead read;
    if (!TakeForFile(
            p.reads_, path, [](const FileRead& entry) { return entry.path; }, read)) {
        return p.base_.files.readAll(path, maxBytes, bytes);
    }
    if (read.error != 0) {
        if (!read.failure.empty()) return Failure{read.error, read.failure};
        return Failure{read.error, "cannot open " + path + ": " + std::strerror(read.error)};
    }
    // The game's cap holds for recorded content as for a file on disk.
    if (read.bytes.size() > maxBytes) return Failure{EFBIG, "cannot open " + path + ": " + std::strerror(EFBIG)};
    bytes = read.bytes;
    return {};
}

std::string SessionPlayer::Settings::GetSetting(const std::string& section, const std::string& key,
                                                const std::string& defaultValue) {
    const auto value = values.find(section + "/" + key);
    if (value != values.end()) return value->second;
    return p.base_.settings.GetSetting(section, key, defaultValue);
}

void SessionPlayer::Settings::SaveSetting(const std::string& section, const std::string& key,
                                          const std::string& value) {
    values[section + "/" + key] = value;
    p.base_.settings.SaveSetting(section, key, value);
}
