// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A seeded random player: held keys, joystick readings, menu commands and
// dialog presses for each pass. Half of the jumps it steers toward the target
// and opens the parachute near the ground, so that sessions go on to the
// later levels, the completion screen and the bonus sites instead of ending
// in the first jump.
#include <cstdint>
#include <random>

#include "platform/dialogs.h"
#include "platform/recording/session_script.h"
#include "saved_game_files.h"

class frmMain;
struct FakePlatform;

class RandomPlayer {
public:
    RandomPlayer(uint64_t seed, SoakFiles files);

    // The inputs of the next pass, seeing the game as a player sees the screen.
    ReplayStep Next(const frmMain& form, const FakePlatform& fp, const ModelessDialogs& dialogs);

private:
    bool Chance(double probability);
    template <typename T>
    const T& Pick(const std::vector<T>& choices);
    uint32_t AxisReading();
    void AddKeys(const frmMain& form, ReplayStep& step);
    void AddPilotKeys(const frmMain& form, ReplayStep& step);
    void AddJoystick(ReplayStep& step);
    void AddMenuCommand(const frmMain& form, const FakePlatform& fp, ReplayStep& step);
    void AddDialogPresses(const ModelessDialogs& dialogs, ReplayStep& step);
    std::string RandomName();

    std::mt19937_64 rng_;
    SoakFiles files_;
    bool piloting_ = false;
    int16_t lastState_ = -1;
};
