#pragma once
// The state of the game after one pass, as a replay records it.
#include <cstdint>
#include <string>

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
};

TraceState CaptureState(int pass, int16_t drew, const frmMain& form, const ModelessDialogs& dialogs);

// One line, e.g. "pass 12 drew=Jump state=Jump level=1 score=60 scroll=24,24 map=110x110 chute=0
// landed=0 warning=160 faller=64 hi=0 diff=1 dialogs=-".
std::string FormatTrace(const TraceState& state);

std::string StateName(int16_t gameState);
