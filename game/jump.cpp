// SPDX-License-Identifier: GPL-2.0-or-later
#include <cctype>

#include "game/colours.h"
#include "game/course_ahead.h"
#include "game/frm_main.h"
#include "game/game_math.h"
#include "game/prompts.h"

namespace {

// The sign shows only while MapWidth is above this, which the altitude line (1460 - MapWidth)
// reads as below 560 feet.
constexpr int16_t kWarningBelowWidth = 900;

// Each char goes through unsigned char because std::toupper is undefined for negative values other
// than EOF.
std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// MainLoopPass takes true to mean the pass still needs its minimum wait; every false return,
// including the early ones after a replaced game, counts as having slept already.
bool frmMain::JumpStep() {
    const int game = gamesBegun_;
    platform_.window.setEnabled(MenuItem::Pause, true);
    // While paused nothing moves or scores; the frame is only the pause text.
    if (Checked(MenuItem::Pause)) {
        dx_.ClearPlayfield();
        if (Checked(MenuItem::Gradients)) dx_.GradientFill(false, true, true);
        dx_.SetForeColor(kWhite);
        dx_.DrawText(160, 160, "PAUSED");
        return true;
    }

    dx_.ClearPlayfield();
    // The ground goes down first so the course picture, drawn with its colour key, lies over it.
    dx_.DrawImage(1, 1, 390, 380, GroundOf(Level), DDBLT_KEYSRC, -1);
    const std::string course = (Level >= 1 && Level <= 5) ? CourseNames[Level] : std::string();
    // The map is centred on (195, 190) and moved by the scroll: MapWidth 51 with ScrollX 0 gives
    // 169.5, which rounds to the even 170.
    const int32_t courseX = RoundHalfEven(195.0 + ScrollX - MapWidth / 2.0);
    const int32_t courseY = RoundHalfEven(190.0 + ScrollY - MapHeight / 2.0);
    dx_.DrawImage(courseX, courseY, MapWidth, MapHeight, course, DDBLT_KEYSRC, -1);

    // Reading the controls lets menu commands run, so the game may already be a different one on
    // return.
    PollControls();
    if (GameReplacedSince(game)) return false;

    const int16_t W = Player.Width;
    const int16_t H = Player.Height;
    if (ChuteOpen == False) {
        // Free fall grows the map fastest: Difficulty 2 and Weight 5 give 6 + 2 = 8 pixels a
        // frame, clamped so the size never wraps.
        const int growth = 3 * Difficulty + IntDiv(Player.Weight, 2);
        if (MapWidth < kGroundSize) AddClamped(MapWidth, growth);
        if (MapHeight < kGroundSize) AddClamped(MapHeight, growth);
        int16_t distance = 4;
        BlowWind(distance);
        // At full width 64 the extra term is zero; as TouchDown shrinks the sprite, the term
        // pushes it right.
        dx_.DrawImage(195 - IntDiv(W, 2) + (64 - W), 190 - IntDiv(H, 2), W, H, Player.Sprite, DDBLT_KEYSRC, 0);
        if (GameReplacedSince(game)) return false;
        ScoreFrame(5);
    } else {
        // With the chute open the same faller grows the map only 2 + 1 = 3 pixels a frame.
        const int growth = Difficulty + IntDiv(Player.Weight, 5);
        if (MapWidth < kGroundSize) AddClamped(MapWidth, growth);
        if (MapHeight < kGroundSize) AddClamped(MapHeight, growth);
        int16_t distance = 5;
        BlowWind(distance);
        // Starting from 0, the canopy unfolds over four frames, 16, 32, 48 and 64, and only while
        // the faller is still full size.
        if (ChuteWidth < 64 && Player.Width == 64) {
            ChuteWidth = static_cast<int16_t>(ChuteWidth + 16);
            ChuteHeight = static_cast<int16_t>(ChuteHeight + 16);
        }
        dx_.DrawImage(195 - IntDiv(W, 2), 190 - IntDiv(H, 2), W, H, Player.Sprite, DDBLT_KEYSRC, 0);
        // Shrunk to nothing at touchdown: a size of 0 would draw it at full size.
        if (ChuteWidth > 0 && ChuteHeight > 0) {
            dx_.DrawImage(195 - IntDiv(ChuteWidth, 2), 190 - IntDiv(ChuteHeight, 2) + 4, ChuteWidth, ChuteHeight,
                          "chute", DDBLT_KEYSRC, 0);
        }
        if (GameReplacedSince(game)) return false;
        ScoreFrame(1);
    }

    dx_.SetForeColor(kPureBlue);
    // The jump starts at MapWidth 50, which reads 1410 feet.
    dx_.DrawText(10, 45, "Altitude - " + std::to_string(1460 - MapWidth) + " Feet");
    dx_.DrawText(10, 60, "Wind - " + UpperCase(WindDirection));
    dx_.DrawText(10, 75, "Score - " + std::to_string(Score));

    // Once the map has reached ground size, the faller shrinks one pixel a frame from 64 to 4,
    // sixty frames, before the landing is judged.
    const bool inTheAir = MapHeight < kGroundSize && MapWidth != 0;
    if (inTheAir) {
        DrawWarningSign();
    } else if (Player.Width > 4) {
        TouchDown();
    } else {
        JudgeLanding();
    }

    // These are the pass's own pacing, about 35 ms a frame, which is why the loop adds no wait
    // after it.
    platform_.events.yield();
    platform_.clock.Sleep(35);
    platform_.events.yield();
    return false;
}

// Each picture drawn lets the window's events in, and a menu command among
// them may replace the game (Load Game, New Game): the rest of the pass must
// not score or move the game that took its place. The game's own changes of
// screen during a pass (a landing judged, Space on the ground) are not that.
bool frmMain::GameReplacedSince(int game) const { return gamesBegun_ != game; }

// The session's score is what it was when the landing was judged: waiting on
// the verdict earns nothing.
void frmMain::ScoreFrame(int points) {
    if (Landed == False) AddClamped(Score, points);
}

void frmMain::DrawWarningSign() {
    if (MapWidth > kWarningBelowWidth && ChuteOpen == False) {
        // The 256-wide sign at x 67 is centred on x 195, and its pulsing height is centred on y
        // 190.
        dx_.DrawImage(67, 190 - IntDiv(WarningSize, 2), 256, WarningSize, "warning", DDBLT_KEYSRC, 0);
    }
    // Each extreme is held for two frames: a full pulse takes 26 frames.
    if (WarningShrinking == False) {
        if (WarningSize >= 128)
            WarningShrinking = True;
        else
            WarningSize = static_cast<int16_t>(WarningSize + 8);
    } else {
        if (WarningSize <= 32)
            WarningShrinking = False;
        else
            WarningSize = static_cast<int16_t>(WarningSize - 8);
    }
}

void frmMain::TouchDown() {
    // The ending tune starts on the first touchdown frame only, while the width is still 64.
    if (Player.Width == 64 && Checked(MenuItem::MIDI)) PlayTune("end.mid");
    --Player.Width;
    --Player.Height;
    --ChuteHeight;
    --ChuteWidth;
}

// Only a failed landing checks the high score; a good one keeps the score for the next course.
void frmMain::JudgeLanding() {
    if (ChuteOpen == False) {
        ClearToVerdict(true);
        Landed = True;
        CheckHighScore();
        DrawGameOver("REMEMBER TO OPEN PARACHUTE!");
    } else if (InTarget()) {
        Landed = True;
        ClearToVerdict(false);
        dx_.DrawText(110, 200, "LANDING SUCCESSFUL!");
        dx_.DrawText(140, 220, PromptText(Prompt::PressSpace, DeviceInUse));
    } else {
        CheckHighScore();
        Landed = True;
        ClearToVerdict(true);
        DrawGameOver("NOT IN TARGETED LANDING AREA!");
    }
}

// The verdict wipes the scene: red for a failed landing, blue for a good one.
void frmMain::ClearToVerdict(bool failed) {
    dx_.ClearPlayfield();
    if (Checked(MenuItem::Gradients)) dx_.GradientFill(failed, !failed, true);
    dx_.SetForeColor(kWhite);
}

void frmMain::DrawGameOver(const char* reason) {
    dx_.DrawText(145, 180, "GAME OVER");
    dx_.DrawText(80, 200, reason);
    dx_.DrawText(140, 220, PromptText(Prompt::PressSpace, DeviceInUse));
}

void frmMain::ResetJumpState() {
    Landed = False;
    ScrollX = 0;
    ScrollY = 0;
    // The map starts 50 pixels square and grows from there.
    MapWidth = 50;
    MapHeight = 50;
    ChuteOpen = False;
}

bool frmMain::InTarget() const {
    if (Level < 1 || Level > 5) return false;
    const TargetZone& zone = Targets[Level];
    // The bounds are strict: a scroll value equal to one of them misses the target.
    return ScrollX > zone.MinX && ScrollY > zone.MinY && ScrollX < zone.MaxX && ScrollY < zone.MaxY;
}

void frmMain::BlowWind(int16_t& iDistance) {
    // There is no drift during touchdown or after landing; otherwise the weight cuts it, as 4 -
    // IntDiv(3, 2) = 3 for weight 3.
    if (Player.Width != 64 || Landed == True) return;
    iDistance = static_cast<int16_t>(iDistance - IntDiv(Player.Weight, 2));
    const int16_t d = iDistance;
    if (WindDirection == "sw") {
        AddClamped(ScrollX, d);
        AddClamped(ScrollY, -d);
    } else if (WindDirection == "nw") {
        AddClamped(ScrollX, d);
        AddClamped(ScrollY, d);
    } else if (WindDirection == "se") {
        AddClamped(ScrollX, -d);
        AddClamped(ScrollY, -d);
    } else if (WindDirection == "ne") {
        AddClamped(ScrollX, -d);
        AddClamped(ScrollY, d);
    }
}
