// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A recorded session: what the player did on each pass of the main loop.
// The same text is written by the program's --record, read by --replay and
// by the replay tests, and can be written by hand.
//
// One line per pass, plus set-up lines and comments ('#' to the end of a line):
//
//   version 1                        a recording: the format it is written in
//   game 2.6                         the game that made it (for the reader)
//   checks Music,Gradients           the menu marks at start-up: the toggles
//                                    named are checked, the others not
//   setting Bonus/Corvan True        the settings store before start-up
//   hiscore 1000 Zephyrmann          hiscore.dat before start-up
//   startup menu=NewGame@40          inputs during start-up, before pass 1
//   pass repeat=269 keys=right,down taps=space joy=0,32767,1 rnd=0.6 menu=NewGame,Pause@3
//        dialog=hiscore:Ace save=/game/a.spg open=/game/a.spg answer=yes
//        exists=/game/a.spg:1 read=/game/a.spg:0a00ff modal=1500,300 device=pad
//
// Everything a pass line names holds for that pass only: keys not named are
// released and the joystick is unplugged unless `joy=` gives its reading.
// `keys=` are down through the pass: a key down on the pass before too is
// held, one that was up is a fresh press. `taps=` were pressed and let go
// again before the pass polled them, so each counts as one press; a key in
// both was let go and pressed again.
// `rnd=` values are queued for the random draws. Menu commands and dialog
// presses run in the order written, each at the yield of the pass its `@N`
// names (the first without one). `save=` and `open=` are the paths the file
// dialogs return, in order (empty: cancelled); `answer=` the answers of the
// Yes/No boxes. `exists=` gives whether a file the game looked for was there
// (1) or not (0), `read=` the content the game read from a file (`:!N` a
// read that failed with system error N, in Linux's numbering whatever system
// recorded it), both in order; `modal=` how long each
// message box or file dialog of the pass stayed open, in milliseconds.
// `device=` the device the player used last, `pad` or `touch`: the texts that
// name a control name its; a pass without it was played on the keyboard.
//
// Texts (names, paths, setting values) escape a space, '%', '#', ',', ':',
// '@' and every byte outside printable ASCII as %XX. A failed read may carry
// the system's words after the number: `read=/game/a.spg:!2:cannot%20open...`.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/shown_text.h"

// The one version of the format this game reads and writes.
constexpr int kRecordingVersion = 1;

// The same caps wherever a recording is read, on the desktop and in the browser.
// The largest recording read: hours of play take a few megabytes.
constexpr size_t kLargestRecording = 8 * 1024 * 1024;
// The longest line: a pass's file reads of the largest file the game reads,
// as hex, with room to spare. Any longer line is no recording's.
constexpr size_t kLongestLine = 4 * 1024 * 1024;
// The most entries one field list of a pass holds (keys, draws, commands,
// file answers): a real pass has a handful.
constexpr size_t kMostPerPass = 4096;

// One thing the player does while the loop yields.
struct ReplayAction {
    enum Kind { Menu, HighScoreOk, HighScoreClose, DifficultyOk, DifficultyCancel } kind = Menu;
    MenuItem item = MenuItem::NewGame;  // Menu
    std::string name;                   // HighScoreOk
    int value = 0;                      // DifficultyOk
    int yield = 1;                      // the yield of the pass it comes at, from 1
};

struct JoystickReading {
    uint32_t x = 32767;
    uint32_t y = 32767;
    uint32_t buttons = 0;
};

// What one read of a file gave the game: its bytes, or a system error.
struct FileRead {
    std::string path;
    std::vector<uint8_t> bytes;
    int error = 0;        // the running system's number; the script holds Linux's
    std::string failure;  // the words of a failed read; none: the system's for `error`
};

// The inputs of one pass.
struct ReplayStep {
    std::vector<int> keys;                    // down through the pass
    std::vector<int> taps;                    // pressed and let go before the pass's polls
    std::optional<JoystickReading> joystick;  // none: unplugged
    std::vector<float> randoms;
    std::vector<ReplayAction> actions;
    std::vector<std::string> savePaths;
    std::vector<std::string> openPaths;
    std::vector<bool> yesAnswers;                       // true Yes, false No
    std::vector<std::pair<std::string, bool>> lookups;  // exists=
    std::vector<FileRead> reads;
    std::vector<int> modalMs;
    InputDevice device = InputDevice::Keyboard;  // the one used last
    int repeat = 1;
    int line = 0;  // where the step stands in its script
};

// The passes of a script, each kept as the checked text of its line and read
// again when it is asked for: a recording of a million short passes takes a
// few times its file's size, not a full step's worth of memory for each.
class ReplaySteps {
public:
    class const_iterator {
    public:
        const_iterator(const ReplaySteps& steps, size_t index) : steps_(&steps), index_(index) {}
        ReplayStep operator*() const { return (*steps_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        const ReplaySteps* steps_;
        size_t index_;
    };

    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    ReplayStep operator[](size_t index) const;
    void push_back(const ReplayStep& step);
    // A pass line's fields, already checked, from line `line` of the script.
    void AppendText(int line, std::string_view fields);
    void reserve(size_t steps, size_t textBytes);
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

private:
    std::string text_;
    std::vector<uint32_t> ends_;
    std::vector<uint32_t> lines_;
};

struct ReplayScript {
    int version = 0;  // 0: written by hand, without a version line
    std::string game;
    std::optional<std::vector<MenuItem>> checks;
    std::map<std::string, std::string> settings;  // "section/key" -> text
    std::optional<int16_t> highScore;
    std::string highScoreName;
    ReplayStep startup;
    ReplaySteps steps;
};

// Reads a script; throws std::runtime_error naming the line of a mistake
// (the text it quotes escaped, so a terminal shows it as it is). Every value
// is checked as the game's own dialogs and files would check it. A recording
// (with a version line) may end in a line cut short by a program that was
// killed while writing it: that line is left out.
ReplayScript ParseReplayScript(std::string_view text);
// One pass line's fields (without "pass"), checked.
ReplayStep ParseReplayStepText(int line, std::string_view fields);

// The lines a recording is written in, each without its line end.
std::string FormatReplayStep(const ReplayStep& step, const char* directive = "pass");
std::string FormatSettingLine(const std::string& sectionKey, const std::string& value);
std::string FormatChecksLine(const std::vector<MenuItem>& checked);

// The names the script uses, both ways.
std::optional<MenuItem> MenuItemByName(const std::string& name);
std::string MenuItemName(MenuItem item);
std::string KeyName(int virtualKey);

// The menu items that carry a check mark, as a recording's first line gives them.
inline constexpr auto& kToggleItems = kGameToggles;

std::string EscapeText(const std::string& text);
