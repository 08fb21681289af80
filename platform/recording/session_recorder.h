#pragma once
// Records a session as it is played: stands between the game and the
// platform at every point where input enters (what each key poll finds,
// joystick readings, random draws, menu commands and dialog presses at the
// yield they come in, box answers, chosen file names, file reads, settings)
// and writes one line per pass, flushed as the pass ends, so a session that
// is killed still leaves its recording up to its last whole pass.
#include <ostream>
#include <set>
#include <string>

#include "platform/platform.h"
#include "platform/recording/pass_keys.h"
#include "platform/recording/session_script.h"

class SessionRecorder {
public:
    // Writes the head of the recording at once: the format, the game's
    // version and the menu marks the game starts with.
    SessionRecorder(Platform& base, std::ostream& out, const std::string& gameVersion);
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
        KeyPoll PollKey(int virtualKey) override;
        void HoldBack() override;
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
        bool QueryUnload() override { return !r.game_ || r.game_->QueryUnload(); }
        SessionRecorder& r;
    };
    struct Window : MainWindow {
        explicit Window(SessionRecorder& r) : r(r) {}
        void setEventHandler(MainWindowEvents* handler) override;
        void show() override { r.base_.window.show(); }
        bool checked(MenuItem item) const override { return r.base_.window.checked(item); }
        void setChecked(MenuItem item, bool on) override { r.base_.window.setChecked(item, on); }
        bool enabled(MenuItem item) const override { return r.base_.window.enabled(item); }
        void setEnabled(MenuItem item, bool on) override { r.base_.window.setEnabled(item, on); }
        void printText(int x, int y, const std::string& text) override { r.base_.window.printText(x, y, text); }
        void refresh() override { r.base_.window.refresh(); }
        void clearText() override { r.base_.window.clearText(); }
        void present(const BackBufferSurface& backBuffer, const Rect& source) override {
            r.base_.window.present(backBuffer, source);
        }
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
    struct Files : FileSystem {
        explicit Files(SessionRecorder& r) : r(r) {}
        std::string programDir() const override { return r.base_.files.programDir(); }
        std::string dataDir() const override { return r.base_.files.dataDir(); }
        bool exists(const std::string& path) const override;
        Failure remove(const std::string& path) override { return r.base_.files.remove(path); }
        Failure listFiles(const std::string& dir, const std::string& extension,
                          std::vector<std::string>& names) override {
            return r.base_.files.listFiles(dir, extension, names);
        }
        Failure readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) override;
        Failure writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override {
            return r.base_.files.writeAtomic(path, bytes);
        }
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
    int ModalSince(int64_t startMs);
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
};
