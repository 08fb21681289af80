// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The state of the game after one pass, as a replay records it, and the
// trace a person reviews: one line per event that matters.
#include <cstdint>
#include <string>
#include <vector>

#include "game/frm_main.h"
#include "platform/dialogs.h"

struct TraceState {
    int pass = 0;
    int scriptLine = 0;  // the script line that drove the pass (not printed)
    int16_t drew = 0;    // the screen the pass drew: GameState at its start
    int16_t gameState = 0;
    int16_t level = 0;
    int16_t score = 0;
    int16_t scrollX = 0;
    int16_t scrollY = 0;
    int16_t mapWidth = 0;
    int16_t mapHeight = 0;
    bool chuteOpen = false;
    bool landed = false;
    int16_t warningSize = 0;
    int16_t fallerWidth = 0;
    int16_t highScore = 0;
    int16_t difficulty = 0;
    bool highScoreDialog = false;
    bool difficultyDialog = false;
    // What the pass did outside the game's own state, in the order it did it.
    std::vector<std::string> filesWritten;
    std::vector<std::string> boxesShown;
    std::vector<std::string> settingsSaved;  // "section/key=value"
    std::string verdict;                     // the landing judged in the pass, as its screen says
};

TraceState CaptureState(int pass, int16_t drew, const frmMain& form, const ModelessDialogs& dialogs);

// The whole state after one pass, e.g. "pass 12 drew=Jump state=Jump level=1 score=60 scroll=24,24
// map=110x110 chute=0 landed=0 warning=160 faller=64 hi=0 diff=1 dialogs=-".
std::string FormatTrace(const TraceState& state);

// The golden trace of a session. A line for every pass where an event
// happens: the screen, state or level changes, the faller reaches the
// ground, the parachute opens, the landing is judged (and how), the high score or
// difficulty changes, a dialog opens or closes, a message box shows, a file
// or setting is written; and the last pass. Each line names what changed and
// the score, scroll, course size, warning sign and faller at that pass. The
// passes between two such lines are kept as one line with their count and a
// digest of their whole states, so a change of any rule in between still
// shows, at the event that follows it.
std::vector<std::string> FormatEventTrace(const std::vector<TraceState>& states);

std::string StateName(int16_t gameState);
