// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Plays a recorded session into the game: every service where input enters
// (keys, joystick, chance, menu commands, dialogs, boxes, file dialogs, file
// reads, settings) answers from the recording; the rest is the platform
// underneath (window, drawing, time, sound, file writes). Over the real
// platform this is --replay; over the stand-in platform, the replay tests.
#include <deque>
#include <functional>
#include <map>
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

class SessionPlayer {
public:
    SessionPlayer(Platform& base, const PlaybackOptions& options);
    SessionPlayer(const SessionPlayer&) = delete;
    SessionPlayer& operator=(const SessionPlayer&) = delete;

    // The services the game is given.
    Platform& platform() { return platform_; }

    // Before start-up: the recorded menu marks and settings, and the inputs
    // of the start-up.
    void Prepare(const ReplayScript& script);
    // The inputs of the pass that begins; EndPass() after it.
    void BeginPass(const ReplayStep& step);
    void EndPass();
    // For the program's loop: ends the pass that ran and begins the next one
    // of the prepared script; false when the recording has no more passes.
    bool NextRecordedPass();

    // Mismatches between the recording and the game, with their lines. A
    // player that presses at random clears `strict`: a press on a closed
    // dialog is then no mismatch.
    std::vector<std::string> problems;
    bool strict = true;
    // Told of each problem as it is found.
    std::function<void(const std::string&)> onProblem;
    // Called at every yield after the actions due there.
    std::function<void()> onEveryYield;
    // Random draws not used yet.
    std::deque<float>& queuedRandoms() { return randoms_; }
    const ModelessDialogs& dialogs() const { return dialogs_; }
    int highScoreShown() const { return dialogs_.highScoreShown; }
    int difficultyShown() const { return dialogs_.difficultyShown; }

private:
    struct Keys : Keyboard {
        explicit Keys(SessionPlayer& p) : p(p) {}
        KeyPoll pollKey(int virtualKey) override { return p.passKeys_.Poll(virtualKey); }
        void holdBack() override { p.passKeys_.HoldBack(); }
        SessionPlayer& p;
    };
    struct Stick : Joystick {
        explicit Stick(SessionPlayer& p) : p(p) {}
        uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) override;
        SessionPlayer& p;
    };
    struct Chance : RandomSource {
        explicit Chance(SessionPlayer& p) : p(p) {}
        float Rnd() override;
        void Randomize() override { p.base_.random.Randomize(); }
        SessionPlayer& p;
    };
    struct Events : EventPump {
        explicit Events(SessionPlayer& p) : p(p) {}
        void yield() override;
        void waitEvents(int milliSeconds) override;
        SessionPlayer& p;
    };
    // The live window's commands reach the game only through here.
    struct LiveCommands : MainWindowEvents {
        explicit LiveCommands(SessionPlayer& p) : p(p) {}
        void MenuClick(MenuItem item) override;
        // The close box works as the live Exit does; the rest is the recording's.
        bool QueryUnload() override {
            MenuClick(MenuItem::Exit);
            return true;
        }
        void FocusLost() override {}
        SessionPlayer& p;
    };
    struct Window : PassThroughWindow {
        explicit Window(SessionPlayer& p) : PassThroughWindow(p.base_.window), p(p) {}
        void setEventHandler(MainWindowEvents* handler) override;
        SessionPlayer& p;
    };
    struct Boxes : MessageBoxes {
        explicit Boxes(SessionPlayer& p) : p(p) {}
        MsgResult show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;
        SessionPlayer& p;
    };
    struct FileChooser : FileDialogs {
        explicit FileChooser(SessionPlayer& p) : p(p) {}
        std::string showSave(const FileDialogSetup& setup) override;
        std::string showOpen(const FileDialogSetup& setup) override;
        SessionPlayer& p;
    };
    // The dialogs as the recording opens and answers them, never shown.
    struct Dialogs : ModelessDialogs {
        void showDifficulty(int value, std::function<void(int)> onOk) override;
        bool difficultyOpen() const override { return difficultyIsOpen; }
        void showHighScore(std::function<bool(const std::string&)> onOk) override;
        bool highScoreOpen() const override { return highScoreIsOpen; }
        bool difficultyIsOpen = false;
        bool highScoreIsOpen = false;
        std::function<void(int)> difficultyOk;
        std::function<bool(const std::string&)> highScoreOk;
        int difficultyShown = 0;
        int highScoreShown = 0;
    };
    struct Files : PassThroughFiles {
        explicit Files(SessionPlayer& p) : PassThroughFiles(p.base_.files), p(p) {}
        bool exists(const std::string& path) const override;
        Failure readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) override;
        SessionPlayer& p;
    };
    // Recorded values first, then what the session itself saved; saves also
    // reach the store underneath, as they did when the session was played.
    struct Settings : SettingsStore {
        explicit Settings(SessionPlayer& p) : p(p) {}
        std::string GetSetting(const std::string& section, const std::string& key,
                               const std::string& defaultValue) override;
        void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;
        std::map<std::string, std::string> values;
        SessionPlayer& p;
    };

    void AtYield();
    void RunAction(const ReplayAction& action);
    void SpendModalTime();
    void Problem(const std::string& what);
    std::string Confined(const std::string& path) const;
    template <typename T>
    bool Take(std::deque<T>& queue, T& value);

    Platform& base_;
    PlaybackOptions options_;
    MainWindowEvents* game_ = nullptr;
    bool liveCommand_ = false;

    Keys keys_{*this};
    Stick stick_{*this};
    Chance chance_{*this};
    Events events_{*this};
    LiveCommands live_{*this};
    Window window_{*this};
    Boxes boxes_{*this};
    FileChooser fileChooser_{*this};
    Dialogs dialogs_;
    Files files_{*this};
    Settings settings_{*this};
    Platform platform_;

    // The pass being played.
    ReplayStep step_;
    PassKeys passKeys_;
    int yields_ = 0;
    std::deque<float> randoms_;
    std::deque<ReplayAction> pending_;
    std::deque<std::string> savePaths_;
    std::deque<std::string> openPaths_;
    std::deque<bool> answers_;
    std::deque<std::pair<std::string, bool>> lookups_;
    std::deque<FileRead> reads_;
    std::deque<int> modalMs_;

    // The prepared script, for NextRecordedPass().
    ReplaySteps script_;
    ReplayStep current_;
    size_t nextStep_ = 0;
    int repeatsDone_ = 0;
    bool inPass_ = false;
};
