#include "session_trace.h"

#include <sstream>

std::string StateName(int16_t gameState) {
    switch (gameState) {
        case StateTitle: return "Title";
        case StateJump: return "Jump";
        case StateComplete: return "Complete";
        case StateIntro: return "Intro";
        case StateSelect: return "Select";
        default: return "State" + std::to_string(gameState);
    }
}

TraceState CaptureState(int pass, int16_t drew, const frmMain& form, const ModelessDialogs& dialogs) {
    TraceState state;
    state.pass = pass;
    state.drew = drew;
    state.gameState = form.GameState;
    state.level = form.Level;
    state.score = form.Score;
    state.scrollX = form.ScrollX;
    state.scrollY = form.ScrollY;
    state.mapWidth = form.MapWidth;
    state.mapHeight = form.MapHeight;
    state.chuteOpen = form.ChuteOpen == True;
    state.landed = form.Landed == True;
    state.warningSize = form.WarningSize;
    state.fallerWidth = form.Player.Width;
    state.highScore = form.HighScore;
    state.difficulty = form.Difficulty;
    state.highScoreDialog = dialogs.highScoreOpen();
    state.difficultyDialog = dialogs.difficultyOpen();
    return state;
}

std::string FormatTrace(const TraceState& s) {
    std::ostringstream line;
    line << "pass " << s.pass << " drew=" << StateName(s.drew) << " state=" << StateName(s.gameState)
         << " level=" << s.level << " score=" << s.score << " scroll=" << s.scrollX << "," << s.scrollY
         << " map=" << s.mapWidth << "x" << s.mapHeight << " chute=" << s.chuteOpen << " landed=" << s.landed
         << " warning=" << s.warningSize << " faller=" << s.fallerWidth << " hi=" << s.highScore
         << " diff=" << s.difficulty << " dialogs=";
    if (!s.highScoreDialog && !s.difficultyDialog) line << "-";
    if (s.highScoreDialog) line << "hiscore";
    if (s.highScoreDialog && s.difficultyDialog) line << ",";
    if (s.difficultyDialog) line << "difficulty";
    return line.str();
}
