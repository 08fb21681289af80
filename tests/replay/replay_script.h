#pragma once
// A recorded session: what the player did on each pass of the main loop.
//
// One line per pass, plus set-up lines and comments ('#' to the end of a line):
//
//   setting Bonus/Corvan True        the settings store before start-up
//   hiscore 1000 Zephyrmann          hiscore.dat before start-up
//   pass repeat=269 keys=right,down joy=0,32767,1 rnd=0.6 menu=NewGame,Pause
//        dialog=hiscore:Ace save=/game/a.spg open=/game/a.spg answer=yes
//
// Everything a pass line names holds for that pass only: keys not named are
// released and the joystick is unplugged unless `joy=` gives its reading.
// `rnd=` values are queued for the random draws; menu commands and dialog
// presses run in the order written at the first yield of the pass; `save=`
// and `open=` are the paths the file dialogs will return; `answer=` queues the
// answer of a Yes/No box.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/main_window.h"

// One thing the player does while the loop yields.
struct ReplayAction {
    enum Kind { Menu, HighScoreOk, HighScoreClose, DifficultyOk, DifficultyCancel } kind = Menu;
    MenuItem item = MenuItem::NewGame;  // Menu
    std::string name;                   // HighScoreOk
    int value = 0;                      // DifficultyOk
};

struct JoystickReading {
    uint32_t x = 32767;
    uint32_t y = 32767;
    uint32_t buttons = 0;
};

// The inputs of one pass.
struct ReplayStep {
    std::vector<int> keys;
    std::optional<JoystickReading> joystick;  // none: unplugged
    std::vector<float> randoms;
    std::vector<ReplayAction> actions;
    std::optional<std::string> savePath;
    std::optional<std::string> openPath;
    std::vector<bool> yesAnswers;  // true Yes, false No
    int repeat = 1;
    int line = 0;  // where the step stands in its script
};

struct ReplayScript {
    std::map<std::string, std::string> settings;  // "section/key" -> text
    std::optional<int16_t> highScore;
    std::string highScoreName;
    std::vector<ReplayStep> steps;
};

// Reads a script; throws std::runtime_error naming the line of a mistake.
ReplayScript ParseReplayScript(const std::string& text);

// The names the script uses, both ways.
std::optional<MenuItem> MenuItemByName(const std::string& name);
std::string MenuItemName(MenuItem item);
