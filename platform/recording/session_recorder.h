// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Records a session as it is played: stands between the game and the
// platform at every point where input enters (what each key poll finds,
// joystick readings, random draws, menu commands and dialog presses at the
// yield they come in, box answers, chosen file names, file reads, settings)
// and writes one line per pass, flushed as the pass ends, so a session that
// is killed still leaves its recording up to its last whole pass.
#include <algorithm>
#include <ostream>
#include <set>
#include <string>

#include "platform/platform.h"
#include "platform/recording/pass_keys.h"
#include "platform/recording/pass_through.h"
#include "platform/recording/session_script.h"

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
    Platform& platform() { return platform_; }

    // Ends the pass that ran (or the start-up) and begins the next.
    void BeginPass();
    // Writes the pass in progress; the program is about to end.
    void Finish();

private:
    struct Keys : Keyboard {
        explicit Keys(SessionRecorder& r) : r(r) {}
        KeyPoll pollKey(int virtualKey) override;
        void holdBack() override;
        SessionRecorder& r;
    };
    struct Stick : Joystick {
        explicit Stick(SessionRecorder& r) : r(r) {}
        uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) override;
        SessionRecorder& r;
    };
    struct Chance : RandomSource {
        explicit Chance(SessionRecorder& r) : r(r) {}
        float Rnd() override;
        void Randomize() override { r.base_.random.Randomize(); }
        SessionRecorder& r;
    };
    struct Events : EventPump {
        explicit Events(SessionRecorder& r) : r(r) {}
        void yield() override;
        void waitEvents(int milliSeconds) override;
        SessionRecorder& r;
    };
    struct Commands : MainWindowEvents {
        explicit Commands(SessionRecorder& r) : r(r) {}
        void MenuClick(MenuItem item) override;
        bool QueryUnload() override;
        void FocusLost() override;
        SessionRecorder& r;
        bool closing = false;
    };
    struct Window : PassThroughWindow {
        explicit Window(SessionRecorder& r) : PassThroughWindow(r.base_.window), r(r) {}
        void setEventHandler(MainWindowEvents* handler) override;
        SessionRecorder& r;
    };
    struct Boxes : MessageBoxes {
        explicit Boxes(SessionRecorder& r) : r(r) {}
        MsgResult show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;
        SessionRecorder& r;
    };
    struct FileChooser : FileDialogs {
        explicit FileChooser(SessionRecorder& r) : r(r) {}
        std::string showSave(const FileDialogSetup& setup) override;
        std::string showOpen(const FileDialogSetup& setup) override;
        SessionRecorder& r;
    };
    struct Dialogs : ModelessDialogs {
        explicit Dialogs(SessionRecorder& r) : r(r) {}
        void showDifficulty(int value, std::function<void(int)> onOk) override;
        bool difficultyOpen() const override { return r.base_.dialogs.difficultyOpen(); }
        void showHighScore(std::function<bool(const std::string&)> onOk) override;
        bool highScoreOpen() const override { return r.base_.dialogs.highScoreOpen(); }
        // A dialog closed without OK since the last look: a close press.
        void NoticeCloses();
        bool difficultySeenOpen = false;
        bool highScoreSeenOpen = false;
        SessionRecorder& r;
    };
    struct Files : PassThroughFiles {
        explicit Files(SessionRecorder& r) : PassThroughFiles(r.base_.files), r(r) {}
        bool exists(const std::string& path) const override;
        Failure readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) override;
        SessionRecorder& r;
    };
    // The first value read of each setting the session has not written itself.
    struct Settings : SettingsStore {
        explicit Settings(SessionRecorder& r) : r(r) {}
        std::string GetSetting(const std::string& section, const std::string& key,
                               const std::string& defaultValue) override;
        void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;
        std::set<std::string> known;
        SessionRecorder& r;
    };
    struct Ending : ProcessControl {
        explicit Ending(SessionRecorder& r) : r(r) {}
        [[noreturn]] void endProgram(int exitCode) override;
        SessionRecorder& r;
    };

    void Record(ReplayAction action);
    // Runs a box or file dialog and keeps how long it stood open.
    template <typename Show>
    auto TimeModal(Show show) {
        const int64_t start = base_.clock.nowMs();
        auto answer = show();
        step_.modalMs.push_back(static_cast<int>(std::max<int64_t>(base_.clock.nowMs() - start, 0)));
        return answer;
    }
    void WriteLine(const std::string& line);

    Platform& base_;
    std::ostream& out_;
    MainWindowEvents* game_ = nullptr;

    Keys keys_{*this};
    Stick stick_{*this};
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

    // The pass in progress; the start-up until the first pass begins.
    ReplayStep step_;
    bool inStartup_ = true;
    int yields_ = 0;
    PassKeysRecorder passKeys_;
    std::string fileName_;
    bool writeFailed_ = false;  // told once, in a box and in the log
};
