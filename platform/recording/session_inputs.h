// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every point where input enters the game, written once for the recorder and
// the player. Each adapter stands in for one service of the platform
// underneath: recording, it asks that service and keeps the answer in the
// pass; playing, it gives the answer the pass holds. A new input is a field
// of `ReplayStep` (session_script.h) and the few lines of its adapter here,
// both ways side by side (HACKING.md, "Adding an input").
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/recording/pass_keys.h"
#include "platform/recording/pass_through.h"
#include "platform/recording/session_script.h"

struct PlaybackOptions {
    // Hand every box and file dialog to the platform underneath as well, its
    // answer unused: the stand-in platform keeps a log of them; a real one
    // would wait for the viewer.
    bool mirrorModals = false;
    // Paths from the recording name only a saved game (*.spg) in the data
    // folder; any other name counts as a cancelled dialog. A recording sent
    // by someone else must not write over other files, the program's own or
    // hiscore.dat among them, and no question stands before a replace.
    bool confinePaths = false;
    // Exit Game from the live window still works (Ctrl+X), with its
    // question asked live; every other live command is ignored.
    bool liveExit = false;
    // Actions left over when a pass ends (it yielded fewer times than when it
    // was recorded) run then instead of counting as a problem.
    bool lenient = false;
};

class SessionInputs {
public:
    enum class Mode { Record, Play };
    // What the owner is told; each may be left empty.
    struct Hooks {
        // Playing: an answer the game asked for that the pass lacks.
        std::function<void(const std::string&)> problem;
        // Playing: after the actions due at each yield.
        std::function<void()> everyYield;
        // Recording: the first value read of a setting the session has not written.
        std::function<void(const std::string& sectionKey, const std::string& value)> settingRead;
        // The game is about to end the program with `exitCode`.
        std::function<void(int exitCode)> beforeEnd;
    };

    SessionInputs(Platform& base, Mode mode, const PlaybackOptions& options = {});
    SessionInputs(const SessionInputs&) = delete;
    SessionInputs& operator=(const SessionInputs&) = delete;

    // The services the game is given.
    Platform& platform() { return platform_; }
    Hooks hooks;
    // Playing: a press on a closed dialog is a problem (cleared by a player
    // that presses at random).
    bool strict = true;

    // Recording: the pass now over, with everything it kept; the next begins empty.
    ReplayStep TakePass();
    // Playing: the answers of the pass that begins, and its end (commands it
    // never reached run then, or count as a problem).
    void BeginPass(const ReplayStep& step);
    void EndPass();
    // Playing: the recorded values of settings, before start-up.
    void PresetSettings(const std::map<std::string, std::string>& values);

    // Playing: random draws not used yet, at most one pass's worth.
    std::deque<float>& queuedRandoms() { return randoms_; }
    const ModelessDialogs& dialogs() const { return dialogs_; }
    int highScoreShown() const { return dialogs_.highScoreShown; }
    int difficultyShown() const { return dialogs_.difficultyShown; }
    // Playing: the text of the last box the game showed, answered unseen.
    const std::string& lastMessage() const { return lastMessage_; }

private:
    bool recording() const { return mode_ == Mode::Record; }

    struct Keys : Keyboard {
        explicit Keys(SessionInputs& s) : s(s) {}
        KeyPoll pollKey(int virtualKey) override;
        void holdBack() override;
        SessionInputs& s;
    };
    struct Stick : Joystick {
        explicit Stick(SessionInputs& s) : s(s) {}
        uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) override;
        SessionInputs& s;
    };
    struct Devices : InputDevices {
        explicit Devices(SessionInputs& s) : s(s) {}
        InputDevice lastUsed() override;
        SessionInputs& s;
    };
    struct Chance : RandomSource {
        explicit Chance(SessionInputs& s) : s(s) {}
        float Rnd() override;
        void Randomize() override { s.base_.random.Randomize(); }
        SessionInputs& s;
    };
    struct Events : EventPump {
        explicit Events(SessionInputs& s) : s(s) {}
        void yield() override;
        void waitEvents(int milliSeconds) override;
        SessionInputs& s;
    };
    // The window's commands: recording, kept and passed on; playing, only a
    // live Exit Game reaches the game, the rest is the recording's.
    struct Commands : MainWindowEvents {
        explicit Commands(SessionInputs& s) : s(s) {}
        void MenuClick(MenuItem item) override;
        bool QueryUnload() override;
        void FocusLost() override;
        SessionInputs& s;
        bool closing = false;
    };
    struct Window : PassThroughWindow {
        explicit Window(SessionInputs& s) : PassThroughWindow(s.base_.window), s(s) {}
        void setEventHandler(MainWindowEvents* handler) override;
        SessionInputs& s;
    };
    struct Boxes : MessageBoxes {
        explicit Boxes(SessionInputs& s) : s(s) {}
        MsgResult show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;
        SessionInputs& s;
    };
    struct FileChooser : FileDialogs {
        explicit FileChooser(SessionInputs& s) : s(s) {}
        std::string showSave(const FileDialogSetup& setup) override;
        std::string showOpen(const FileDialogSetup& setup) override;
        SessionInputs& s;
    };
    // Recording: the real dialogs, their presses kept. Playing: the dialogs
    // as the recording opens and answers them, never shown.
    struct Dialogs : ModelessDialogs {
        explicit Dialogs(SessionInputs& s) : s(s) {}
        void showDifficulty(int value, std::function<void(int)> onOk) override;
        bool difficultyOpen() const override;
        void showHighScore(std::function<bool(const std::string&)> onOk) override;
        bool highScoreOpen() const override;
        // Recording: a dialog closed without OK since the last look, kept as a close press.
        void NoticeCloses();
        // Playing: one recorded press.
        void Press(const ReplayAction& action);
        SessionInputs& s;
        bool difficultyIsOpen = false;  // recording: seen open at the last look
        bool highScoreIsOpen = false;
        std::function<void(int)> difficultyOk;
        std::function<bool(const std::string&)> highScoreOk;
        int difficultyShown = 0;
        int highScoreShown = 0;
    };
    struct Files : PassThroughFiles {
        explicit Files(SessionInputs& s) : PassThroughFiles(s.base_.files), s(s) {}
        bool exists(const std::string& path) const override;
        Failure readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) override;
        SessionInputs& s;
    };
    // Recording: what the player's store holds. Playing: the recorded values
    // first, then what the session itself saved; saves also reach the store
    // underneath, as they did when the session was played.
    struct Settings : SettingsStore {
        explicit Settings(SessionInputs& s) : s(s) {}
        std::string GetSetting(const std::string& section, const std::string& key,
                               const std::string& defaultValue) override;
        void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;
        SessionInputs& s;
        std::set<std::string> known;                // recording
        std::map<std::string, std::string> values;  // playing
    };
    struct Ending : ProcessControl {
        explicit Ending(SessionInputs& s) : s(s) {}
        [[noreturn]] void endProgram(int exitCode) override;
        SessionInputs& s;
    };

    // One answer of a kind the pass keeps in a list (`field`): recording,
    // `ask` gives it and the pass keeps it; playing, the pass's next one, or
    // `missing` when it holds no more.
    template <typename T, typename Ask, typename Missing>
    T Answer(std::vector<T> ReplayStep::*field, Ask ask, Missing missing);
    // The same for answers about a file: playing, the pass's first for a file of that name.
    template <typename T, typename Ask, typename Missing>
    T AnswerFor(std::vector<T> ReplayStep::*field, const std::string& path, Ask ask, Missing missing);
    // A box or file dialog: recording, shown and timed; playing, the time it
    // stood open spent, and shown only when mirrored. Gives the live answer.
    template <typename Show>
    auto Modal(Show show) -> decltype(show());
    void Keep(ReplayAction action);
    void AtYield();
    void RunAction(const ReplayAction& action);
    void Problem(const std::string& what);
    std::string Confined(const std::string& path) const;

    Platform& base_;
    Mode mode_;
    PlaybackOptions options_;
    MainWindowEvents* game_ = nullptr;
    bool liveCommand_ = false;

    Keys keys_{*this};
    Stick stick_{*this};
    Devices devices_{*this};
    Chance chance_{*this};
    Events events_{*this};
    Commands commands_{*this};
    Window window_{*this};
    Boxes boxes_{*this};
    FileChooser fileChooser_{*this};
    Dialogs dialogs_{*this};
    Files files_{*this};
    Settings settings_{*this};
    Ending ending_{*this};
    Platform platform_;

    // The pass: recording, what it has kept so far; playing, the answers it
    // has not given yet.
    ReplayStep step_;
    int yields_ = 0;
    bool inPass_ = false;
    PassKeysRecorder keysKept_;
    PassKeys keysPlayed_;
    std::deque<ReplayAction> pending_;
    std::deque<float> randoms_;
    std::string lastMessage_;
};
