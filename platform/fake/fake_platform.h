// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A complete stand-in platform: the whole game runs on it with no window, no
// sound and no disk, on a virtual clock. Tests and benchmarks drive it.
#include <cerrno>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fake_midi_synth.h"
#include "platform/keys/key_tracker.h"
#include "platform/platform.h"

// Thrown by FakeProcess where the real program would end.
struct ProgramEnded {
    int exitCode;
};

class FakeWindow : public MainWindow {
public:
    FakeWindow();
    void setEventHandler(MainWindowEvents* handler) override { handler_ = handler; }
    void show() override { shown = true; }
    bool checked(MenuItem item) const override { return checked_.at(item); }
    void setChecked(MenuItem item, bool on) override { checked_[item] = on; }
    bool enabled(MenuItem item) const override { return enabled_.at(item); }
    void setEnabled(MenuItem item, bool on) override { enabled_[item] = on; }
    void printText(int x, int y, const std::string& text) override;
    void refresh() override {}
    void clearText() override { lines.clear(); }
    void present(const BackBufferSurface& backBuffer, const Rect& source) override;

    // Clicks a menu item as the player would; a disabled item does nothing.
    void click(MenuItem item);
    // The close box; true when the game refused to let the window close.
    bool requestClose() { return handler_ && handler_->QueryUnload(); }
    // The player turns to another program or minimises the window.
    void loseFocus() {
        if (handler_) handler_->FocusLost();
    }

    struct Line {
        int x, y;
        std::string text;
    };
    bool shown = false;
    int presents = 0;
    Rect lastSource{};
    std::vector<Line> lines;
    std::vector<Line> printed;  // every line ever written, cleared or not

private:
    MainWindowEvents* handler_ = nullptr;
    std::map<MenuItem, bool> checked_;
    std::map<MenuItem, bool> enabled_;
};

class FakeMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
        std::string title;
    };
    MsgResult show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;
    std::vector<Shown> shown;
    // Answers for Yes/No boxes, used in order; No when none is left.
    std::deque<MsgResult> answers;
    // Runs while a box stands open, as the window's events do under a real one.
    std::function<void()> onShow;
};

class FakeDialogs : public ModelessDialogs {
public:
    void showDifficulty(int value, std::function<void(int)> onOk) override;
    bool difficultyOpen() const override { return difficultyOpen_; }
    void showHighScore(std::function<bool(const std::string&)> onOk) override;
    bool highScoreOpen() const override { return highScoreOpen_; }

    // The player's side of the dialogs.
    void pressDifficultyOk(int value);
    void closeDifficulty() { difficultyOpen_ = false; }
    // OK with a typed name; the dialog stays open when the game does not take it.
    void pressHighScoreOk(const std::string& name);
    void closeHighScore() { highScoreOpen_ = false; }

    int difficultyShown = 0;
    int difficultyValueShown = 0;
    int highScoreShown = 0;

private:
    bool difficultyOpen_ = false;
    bool highScoreOpen_ = false;
    std::function<void(int)> difficultyOk_;
    std::function<bool(const std::string&)> highScoreOk_;
};

class FakeFileDialogs : public FileDialogs {
public:
    std::string showSave(const FileDialogSetup& setup) override;
    std::string showOpen(const FileDialogSetup& setup) override;
    std::string nextSavePath;
    std::string nextOpenPath;
    std::vector<FileDialogSetup> setups;
    int saveShown = 0;
    int openShown = 0;
};

// Time moves only when the game sleeps or waits.
class VirtualClock : public Clock {
public:
    void Sleep(int milliSeconds) override;
    int64_t nowMs() override { return now; }
    int64_t now = 1000;
    std::vector<int> sleeps;
};

class FakeEventPump : public EventPump {
public:
    explicit FakeEventPump(VirtualClock& clock) : clock_(clock) {}
    void yield() override;
    void waitEvents(int milliSeconds) override;
    // Runs at every yield and wait: where menu commands and dialogs act.
    std::function<void()> onYield;
    int yields = 0;
    int waits = 0;

private:
    VirtualClock& clock_;
};

class FakeRandom : public RandomSource {
public:
    float Rnd() override;
    void Randomize() override { ++reseeds; }
    // Values handed out in order; `fallback` once they are used up.
    std::deque<float> values;
    float fallback = 0.0f;
    int reseeds = 0;
    int draws = 0;
};

class FakeDisplay : public DisplayInfo {
public:
    int bitsPerPixel() override { return bits; }
    int bits = 16;
};

class FakeProcess : public ProcessControl {
public:
    [[noreturn]] void endProgram(int exitCode) override { throw ProgramEnded{exitCode}; }
};

// The keys a test holds. A test may set `held` between passes, and the next
// poll takes the difference as presses and releases; `press`, `release` and
// `tap` reach the keyboard at once, as events do between two polls.
class FakeKeyboard : public Keyboard {
public:
    KeyPoll pollKey(int virtualKey) override;
    void holdBack() override;

    void press(int key);
    void release(int key);
    // A key pressed and released again before the next poll.
    void tap(int key);

    std::set<int> held;

private:
    void syncHeld();
    KeyTracker tracker_;
    std::set<int> synced_;
};

class FakeJoystick : public Joystick {
public:
    uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) override;
    // The reading a call leaves; a failed reading leaves the stick centred.
    bool attached = false;
    uint32_t x = 32767;
    uint32_t y = 32767;
    uint32_t buttons = 0;
    int readings = 0;
};

// Files in memory, with failures a test can inject.
class MemoryFileSystem : public FileSystem {
public:
    std::string programDir() const override { return dir; }
    std::string dataDir() const override { return dataFolder.empty() ? dir : dataFolder; }
    bool exists(const std::string& path) const override { return files.count(path) != 0; }
    Failure remove(const std::string& path) override;
    Failure listFiles(const std::string& folder, const std::string& extension,
                      std::vector<std::string>& names) override;
    // Refuses what the real one refuses: a folder, and a file above `maxBytes`.
    Failure readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) override;
    Failure writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
    // One game alone: the body runs at once; `locks` counts the calls.
    Failure holdingLock(const std::string&, const std::function<Failure()>& body) override {
        ++locks;
        return body();
    }

    std::string dir = "/game";
    std::string dataFolder;  // empty: the program's folder
    std::map<std::string, std::vector<uint8_t>> files;
    std::set<std::string> folders{"/game"};
    // Paths whose reads or writes fail with the given error number.
    std::map<std::string, int> failReads;
    std::map<std::string, int> failWrites;
    int writes = 0;
    int locks = 0;
    std::vector<std::string> written;  // the path of every write, in order
};

class MemorySettings : public SettingsStore {
public:
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;
    std::map<std::string, std::string> values;  // "section/key" -> text
    int reads = 0;
    int saves = 0;
    std::vector<std::string> saved;  // "section/key=text" of every save, in order
};

// Surfaces that remember what was drawn on them instead of drawing.
class RecordingImage : public ImageSurface {
public:
    RecordingImage(std::string name, int width, int height) : name(std::move(name)), w(width), h(height) {}
    int width() const override { return w; }
    int height() const override { return h; }
    void setColorKey(uint32_t pixel) override {
        key = pixel;
        keyed = true;
    }
    bool hasColorKey() const override { return keyed; }
    bool coversWhenKeyed() const override { return !keyed; }
    std::string name;
    int w, h;
    uint32_t key = 0;
    bool keyed = false;
};

struct DrawOp {
    enum Kind { Fill, Blit, Text, Line, ForeColor, Font } kind;
    Rect rect{};
    std::string image;  // Blit: the picture's file name; Text: the text
    bool keyed = false;
    Color color = 0;
};

class RecordingBackBuffer : public BackBufferSurface {
public:
    int width() const override { return 640; }
    int height() const override { return 480; }
    void setClipRect(const Rect& clip) override { this->clip = clip; }
    bool colorFill(const Rect& area, uint32_t pixel) override;
    bool blit(const Rect& dest, const ImageSurface& image, bool useColorKey) override;
    void setForeColor(Color color) override;
    Color foreColor() const override { return color_; }
    void setFont(const FontSpec& font) override;
    void drawText(int x, int y, const std::string& text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;

    // The texts drawn since the last clear(), in order.
    std::vector<std::string> texts() const;
    // Where a text drawn at (x, y) can set pixels, in the game's font: its
    // advances, a pixel of overhang on each side and the full line height.
    static Rect textBox(int x, int y, const std::string& text);
    const DrawOp* findText(const std::string& text) const;
    std::vector<DrawOp> blits() const;
    void clear() { ops.clear(); }

    std::vector<DrawOp> ops;
    Rect clip{};
    FontSpec font;

private:
    Color color_ = 0;
};

class RecordingGraphics : public GraphicsDevice {
public:
    explicit RecordingGraphics(MemoryFileSystem& files) : files_(files) {}
    Failure createBackBuffer(int width, int height, std::unique_ptr<BackBufferSurface>& buffer) override;
    Failure loadBitmap(const std::string& path, std::unique_ptr<ImageSurface>& image) override;
    void expectBitmap(const std::string& path) override { expected.push_back(path); }
    uint32_t transparentColor() const override { return 0xFF00FF; }

    RecordingBackBuffer* backBuffer = nullptr;
    // Every picture the game said it draws soon, in order.
    std::vector<std::string> expected;
    bool failBackBuffer = false;
    // Size of each picture file by path; a file without one is not a picture.
    std::map<std::string, std::pair<int, int>> sizes;

private:
    MemoryFileSystem& files_;
};

// The log, kept as lines for the test to read.
class CapturedLog : public Log {
public:
    void write(const std::string& line) override {
        const std::lock_guard<std::mutex> hold(mutex_);
        lines.push_back(line);
    }
    // Read once the threads that log have ended.
    std::vector<std::string> lines;

private:
    std::mutex mutex_;
};

// Every fake in one place, bundled as the game expects. A test that needs one
// real service puts it in with `platform.with({.files = &real})`.
struct FakePlatform {
    FakePlatform();
    // Adds a picture file graphics/<name> of the given size.
    void addBitmap(const std::string& name, int width, int height);
    // Adds every picture the screens draw.
    void addGamePictures();

    FakeWindow window;
    FakeMessageBoxes messages;
    FakeDialogs dialogs;
    FakeFileDialogs fileDialogs;
    VirtualClock clock;
    FakeEventPump events{clock};
    FakeRandom random;
    FakeDisplay display;
    FakeProcess process;
    FakeKeyboard keyboard;
    FakeJoystick joystick;
    LastInputDevice inputDevices;  // the keyboard until a test notes another
    MemoryFileSystem files;
    MemorySettings settings;
    RecordingGraphics graphics{files};
    FakeMidiSynth midi;
    CapturedLog log;
    Platform platform;
};
