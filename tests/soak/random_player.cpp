// SPDX-License-Identifier: GPL-2.0-or-later
#include "random_player.h"

#include "game/frm_main.h"
#include "platform/fake/fake_platform.h"

namespace {

// Joystick positions at and around the edges of the direction windows.
const std::vector<uint32_t> kAxisReadings = {0, 1, 5000, 10000, 10001, 32767, 55023, 55024, 60000, 65024, 65025, 65535};
// Held buttons: the top one makes the word negative, which is no press.
const std::vector<uint32_t> kButtons = {1, 2, 0x80000000u, 0x7FFFFFFFu};

// A menu command with its relative weight in the random pick; the weights add up to 70.
struct WeightedMenu {
    MenuItem item;
    int weight;
};
const WeightedMenu kMenus[] = {
    {MenuItem::NewGame, 10},  {MenuItem::Pause, 10},    {MenuItem::Joystick, 5},   {MenuItem::MIDI, 5},
    {MenuItem::Gradients, 5}, {MenuItem::Debug, 1},     {MenuItem::Difficulty, 8}, {MenuItem::Save, 8},
    {MenuItem::Load, 12},     {MenuItem::HowToPlay, 2}, {MenuItem::About, 2},      {MenuItem::Exit, 2},
};

// Names for the high score dialog: empty, only spaces, non-ASCII, with an inner space, and exactly
// ten characters.
const std::vector<std::string> kNames = {"", "Ace", "Zoë", "ÆØÅ", "名前", "ten chars!", "a b", "  "};

}  // namespace

// All randomness of the player comes from rng_, seeded here.
RandomPlayer::RandomPlayer(uint64_t seed, SoakFiles files) : rng_(seed), files_(std::move(files)) {}

// The draw lies in [0, 1), so a probability of 0 never passes and 1 always does.
bool RandomPlayer::Chance(double probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < probability;
}

template <typename T>
const T& RandomPlayer::Pick(const std::vector<T>& choices) {
    return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng_)];
}

// Picks one entry uniformly; AddJoystick calls it once per axis, so the two axes are drawn
// independently.
uint32_t RandomPlayer::AxisReading() { return Pick(kAxisReadings); }

ReplayStep RandomPlayer::Next(const frmMain& form, const FakePlatform& fp, const ModelessDialogs& dialogs) {
    ReplayStep step;
    // Piloting is decided once, on the step that first sees the jump screen, so a whole jump is
    // either steered or played with random keys.
    if (form.GameState == StateJump && lastState_ != StateJump) piloting_ = Chance(0.6);
    lastState_ = form.GameState;

    if (piloting_ && form.GameState == StateJump)
        AddPilotKeys(form, step);
    else
        AddKeys(form, step);
    AddJoystick(step);
    // A draw is queued on every intro step and on 1% of the others; it is one of seven values
    // picked uniformly, the fixed ones straddling 0.25 and approaching 1 from below, the last a
    // fresh uniform number.
    if (form.GameState == StateIntro || Chance(0.01)) {
        const float draws[] = {
            0.0f, 0.2499999f, 0.25f, 0.5f, 0.75f, 0.99999994f, std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_)};
        step.randoms.push_back(draws[std::uniform_int_distribution<int>(0, 6)(rng_)]);
    }
    AddDialogPresses(dialogs, step);
    AddMenuCommand(form, fp, step);
    return step;
}

// Each key is tried independently, so one step may hold several keys or none.
void RandomPlayer::AddKeys(const frmMain& form, ReplayStep& step) {
    struct KeyChance {
        int key;
        double select, other;
    };
    // Space rarely in the air, or nearly every jump would float down at 1 pixel a frame.
    const KeyChance chances[] = {{vbKeySpace, 0.15, 0.001}, {vbKeyLeft, 0.05, 0.15}, {vbKeyRight, 0.05, 0.15},
                                 {vbKeyUp, 0.2, 0.15},      {vbKeyDown, 0.2, 0.15},  {vbKeyTab, 0.15, 0.05}};
    const bool selecting = form.GameState == StateSelect;
    for (const KeyChance& chance : chances) {
        // For example Up and Down come at 20% on the select screen and at 15% elsewhere.
        double p = selecting ? chance.select : chance.other;
        // Space rises to 20% on the completion screen and after a landing, overriding both table
        // values.
        if (form.GameState == StateComplete && chance.key == vbKeySpace) p = 0.2;
        if (form.Landed == True && chance.key == vbKeySpace) p = 0.2;
        if (Chance(p)) step.keys.push_back(chance.key);
    }
}

// Steers towards the centre of the level's target zone with a dead band of 4 either side: for MinX
// 100 and MaxX 140 the centre is 120, Left is pressed below 116, Right above 124, neither in
// between.
void RandomPlayer::AddPilotKeys(const frmMain& form, ReplayStep& step) {
    if (form.Landed == True) {
        if (Chance(0.3)) step.keys.push_back(vbKeySpace);
        return;
    }
    // Keeps the Targets index within 1 to 5.
    if (form.Level < 1 || form.Level > 5) return;
    const TargetZone& zone = form.Targets[form.Level];
    const int centreX = (zone.MinX + zone.MaxX) / 2;
    const int centreY = (zone.MinY + zone.MaxY) / 2;
    if (form.ScrollX < centreX - 4) step.keys.push_back(vbKeyLeft);
    if (form.ScrollX > centreX + 4) step.keys.push_back(vbKeyRight);
    if (form.ScrollY < centreY - 4) step.keys.push_back(vbKeyUp);
    if (form.ScrollY > centreY + 4) step.keys.push_back(vbKeyDown);
    // Space is pressed on every step while MapWidth exceeds 1250 and the chute is closed.
    if (form.MapWidth > 1250 && form.ChuteOpen == False) step.keys.push_back(vbKeySpace);
}

void RandomPlayer::AddJoystick(ReplayStep& step) {
    if (!Chance(0.3)) return;
    // 30% of steps carry a reading; 3% of those hold a button word from kButtons, the rest hold 0.
    step.joystick = JoystickReading{AxisReading(), AxisReading(), Chance(0.03) ? Pick(kButtons) : 0};
}

void RandomPlayer::AddDialogPresses(const ModelessDialogs& dialogs, ReplayStep& step) {
    // Presses also come when no dialog is open: they must do nothing then.
    if (dialogs.highScoreOpen() ? Chance(0.1) : Chance(0.002)) {
        // A press comes on 10% of steps while the dialog is open and on 0.2% otherwise; of those,
        // 80% confirm with a random name and 20% close.
        if (Chance(0.8))
            step.actions.push_back({ReplayAction::HighScoreOk, MenuItem::NewGame, RandomName(), 0});
        else
            step.actions.push_back({ReplayAction::HighScoreClose, MenuItem::NewGame, "", 0});
    }
    if (dialogs.difficultyOpen() ? Chance(0.1) : Chance(0.002)) {
        if (Chance(0.8)) {
            // Difficulty values are drawn uniformly from 1 to 5.
            const int value = std::uniform_int_distribution<int>(1, 5)(rng_);
            step.actions.push_back({ReplayAction::DifficultyOk, MenuItem::NewGame, "", value});
        } else {
            step.actions.push_back({ReplayAction::DifficultyCancel, MenuItem::NewGame, "", 0});
        }
    }
}

void RandomPlayer::AddMenuCommand(const frmMain& form, const FakePlatform& fp, ReplayStep& step) {
    // The title screen waits for F2; a pause is lifted again after a while.
    if (form.GameState == StateTitle && Chance(0.15)) {
        step.actions.push_back({ReplayAction::Menu, MenuItem::NewGame, "", 0});
        return;
    }
    if (form.GameState == StateJump && fp.window.checked(MenuItem::Pause) && Chance(0.05)) {
        step.actions.push_back({ReplayAction::Menu, MenuItem::Pause, "", 0});
        return;
    }
    // Apart from the two cases above, only 1.2% of steps issue a menu command.
    if (!Chance(0.012)) return;
    int total = 0;
    for (const WeightedMenu& menu : kMenus) total += menu.weight;
    // The roll lies in 0 to 69 and each weight is subtracted in turn: roll 22 passes NewGame (10)
    // and Pause (10), leaving 2, which falls within Joystick's 5.
    int roll = std::uniform_int_distribution<int>(0, total - 1)(rng_);
    MenuItem item = MenuItem::NewGame;
    for (const WeightedMenu& menu : kMenus) {
        if (roll < menu.weight) {
            item = menu.item;
            break;
        }
        roll -= menu.weight;
    }
    // Save and Load queue the path for their file dialog in the same step as the command itself.
    if (item == MenuItem::Save) step.savePaths.push_back(Pick(files_.savePaths));
    if (item == MenuItem::Load) {
        // Loads split 50% known good files, 35% bad files and 15% a save path.
        const double kind = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
        if (kind < 0.5)
            step.openPaths.push_back(Pick(files_.goodLoads));
        else if (kind < 0.85)
            step.openPaths.push_back(Pick(files_.badLoads));
        else
            step.openPaths.push_back(Pick(files_.savePaths));  // whatever the soak saved there, if anything
    }
    // Exit comes with a false entry in yesAnswers.
    if (item == MenuItem::Exit) step.yesAnswers.push_back(false);
    step.actions.push_back({ReplayAction::Menu, item, "", 0});
}

// Uniform among kNames.
std::string RandomPlayer::RandomName() { return Pick(kNames); }
