// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/colours.h"
#include "game/frm_main.h"
#include "game/level_captions.h"
#include "game/prompts.h"

const char* const kCopyrightLine = "(C) Skyplungers Team";
const char* const kWebAddress = "www.example.org/skyplungers";

namespace {

// The Tab hint has a row of its own, below the maker's lines.
constexpr int kTabHintRow = 360;

// This list is indexed by the draw in DrawIntroScreen. Rnd() is scaled by 4 and truncated, so a
// draw of 0.3 gives index 1 and the wind "ne". A result outside 0 to 3 is forced to index 0, "se".
const char* const kWindByDraw[] = {"se", "ne", "sw", "nw"};

}  // namespace

// The two lines sit at fixed rows 330 and 345, so the Tab hint on its own row at 360 stays clear
// of them.
void frmMain::DrawMakerLines() {
    dx_.DrawText(120, 330, kCopyrightLine);
    dx_.DrawText(100, 345, kWebAddress);
}

// The title tune is asked for again on every pass while MusicFinished answers True and the MIDI
// item is checked. A silent or refused tune counts as finished, so the request repeats, and Music
// avoids re-reading a refused file. The pass ends with a yield so window events are handled
// between passes.
void frmMain::DrawTitleScreen() {
    if (music_.MusicFinished() == True && Checked(MenuItem::MIDI)) PlayTune("s_plunge.mid");
    platform_.window.setEnabled(MenuItem::Difficulty, true);
    dx_.ClearPlayfield();
    // The first GradientFill argument follows the bonus-site choice here and on the select screen;
    // the intro and complete screens pass false.
    if (Checked(MenuItem::Gradients)) dx_.GradientFill(BonusSites != False, true, true);
    dx_.SetForeColor(kWhite);
    dx_.DrawText(130, 130, "Skyplungers v" + VersionText());
    DrawMakerLines();
    dx_.DrawText(95, 235, "High Score: " + HighScoreName + " - " + std::to_string(HighScore));
    // The prompt names the control of the device used last, for example "Press Start to play"
    // after pad input.
    dx_.DrawText(130, 220, PromptText(Prompt::Play, DeviceInUse));
    platform_.events.yield();
}

void frmMain::DrawSelectScreen() {
    dx_.ClearPlayfield();
    if (Checked(MenuItem::Gradients)) dx_.GradientFill(BonusSites != False, true, false);
    dx_.SetForeColor(kWhite);
    // The arrow marks one of the three rows, each 64 pixels lower than the last, so a cursor of 2
    // puts it at y 274. Any other cursor value draws no arrow.
    if (MenuCursor >= 0 && MenuCursor <= 2) {
        dx_.DrawImage(36, 146 + 64 * MenuCursor, 32, 32, "arrow", DDBLT_KEYSRC, 0);
    }
    dx_.DrawText(70, 80, "- Select a Skyplunger");
    const Faller* rows[] = {&Faller1, &Faller2, &Faller3};
    const char* portraits[] = {"corvan", "darragh", "khanh"};
    // Row k is shifted down by 64·k. Each bar is 20 pixels per point of the stat, so an Agility of
    // 5 draws 100 pixels, the full width of the "bar" picture.
    for (int k = 0; k < 3; ++k) {
        const int d = 64 * k;
        dx_.DrawImage(70, 130 + d, 64, 64, portraits[k], DDBLT_KEYSRC, 0);
        dx_.DrawText(138, 132 + d, "Name: " + rows[k]->Name);
        dx_.DrawText(138, 146 + d, "Agility ");
        dx_.DrawImage(188, 150 + d, 20 * rows[k]->Agility, 8, "bar", DDBLT_KEYSRC, -1);
        dx_.DrawText(138, 160 + d, "Weight ");
        dx_.DrawImage(188, 164 + d, 20 * rows[k]->Weight, 8, "bar", DDBLT_KEYSRC, -1);
    }
    // The Tab hint appears only once the bonus sites are open, and it offers whichever set is not
    // shown now.
    if (BonusOpen == True) {
        dx_.DrawText(70, kTabHintRow,
                     PromptText(BonusSites == False ? Prompt::ToBonusSites : Prompt::ToNormalSites, DeviceInUse));
    }
    DrawMakerLines();
    PollControls();
}

void frmMain::DrawIntroScreen() {
    // Bonus sites begin at jump 4, so a lower level is raised to 4 before the wind is drawn.
    if (BonusSites == True && Level < 4) Level = 4;
    platform_.random.Randomize();
    ChuteWidth = 0;
    ChuteHeight = 0;
    int draw = static_cast<int>(platform_.random.Rnd() * 4);
    if (draw < 0 || draw > 3) draw = 0;
    WindDirection = kWindByDraw[draw];
    dx_.ClearPlayfield();
    if (Checked(MenuItem::Gradients)) dx_.GradientFill(false, true, false);
    // CaptionOfLevel gives null outside levels 1 to 5. In that case neither the course picture nor
    // the place caption is drawn, but the jump number still is.
    const LevelCaption* caption = CaptionOfLevel(Level);
    if (caption) dx_.DrawImage(148, 95, 80, 80, CourseNames[Level], DDBLT_KEYSRC, 0);
    dx_.SetForeColor(kWhite);
    Player.Height = 64;
    Player.Width = 64;
    if (caption) dx_.DrawText(caption->x, 205, caption->text);
    dx_.DrawText(143, 70, "Land in Target!");
    dx_.DrawText(165, 190, "Jump " + std::to_string(Level));
    // The frame is presented twice, once before "Get Ready!" and once after it, with sleeps of 570
    // and 500 ms, so the second line appears after a pause.
    dx_.PresentFrame();
    platform_.clock.Sleep(570);
    dx_.DrawText(152, 220, "Get Ready!");
    dx_.PresentFrame();
    platform_.clock.Sleep(500);
    ++IntroCount;
    // IntroCount counts the calls to this screen. On the fifth call it returns to 0 and the state
    // moves to StateJump, so the intro takes five passes, or 5350 ms of sleeps.
    if (IntroCount == 5) {
        IntroCount = 0;
        GameState = StateJump;
    }
}

void frmMain::DrawCompleteScreen() {
    CheckHighScore();  // winning a session can set the record too
    dx_.ClearPlayfield();
    if (Checked(MenuItem::Gradients)) dx_.GradientFill(false, true, false);
    dx_.SetForeColor(kWhite);
    dx_.DrawText(70, 80, "Skyplunger Extraordinaire");
    dx_.DrawImage(65, 154, 64, 64, Player.Sprite, DDBLT_KEYSRC, 0);
    dx_.DrawText(140, 164, Player.Name);
    dx_.DrawText(140, 179, Player.Country);
    dx_.DrawText(140, 194, "Session Score - " + std::to_string(Score));
    dx_.DrawText(140, 224, PromptText(Prompt::Continue, DeviceInUse));
    DrawMakerLines();
    PollControls();
    // After the screen is drawn, the map size is set back to kGroundSize in both directions and
    // the chute is marked closed.
    MapWidth = kGroundSize;
    MapHeight = kGroundSize;
    ChuteOpen = False;
}
