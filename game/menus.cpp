// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstdlib>

#include "game/colours.h"
#include "game/frm_main.h"
#include "storage/stored_options.h"

namespace {

std::string JoinLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty() || &line != lines.begin()) text += "\r\n";
        text += line;
    }
    return text;
}

}  // namespace

void frmMain::MenuClick(MenuItem item) {
    // A disabled item ignores its click and its shortcut.
    if (!platform_.window.enabled(item)) return;
    switch (item) {
        case MenuItem::NewGame: mnuNewGame_Click(); break;
        case MenuItem::Pause:
        case MenuItem::Gradients:
        case MenuItem::Debug: ToggleCheck(item); break;
        case MenuItem::Joystick: mnuJoystick_Click(); break;
        case MenuItem::MIDI: mnuMIDI_Click(); break;
        case MenuItem::Save: SaveGame(); break;
        case MenuItem::Load: LoadGame(); break;
        case MenuItem::Exit: mnuExit_Click(); break;
        case MenuItem::Difficulty: mnuDifficulty_Click(); break;
        case MenuItem::HowToPlay: mnuHowToPlay_Click(); break;
        case MenuItem::About: mnuAbout_Click(); break;
        // The window's own: it answers them itself and never hands them on.
        case MenuItem::RecordSession:
        case MenuItem::SaveRecording:
        case MenuItem::ReplayRecording:
        case MenuItem::WholeMultiplesOnly:
        case MenuItem::Keys:
        case MenuItem::ShareSession: break;
    }
    WatchScreenChange();
}

// The Options items' marks are the player's settings, kept for the next run.
void frmMain::ToggleCheck(MenuItem item) {
    platform_.window.setChecked(item, !Checked(item));
    StoreOptionMark(platform_.settings, item, Checked(item));
}

void frmMain::mnuNewGame_Click() {
    CheckIfBonusOpen();
    dx_.SetForeColor(kPureBlue);
    ChoosingFaller = True;
    ResetJumpState();
    Score = 0;
    Level = 1;
    GameState = StateSelect;
    ++gamesBegun_;
}

// Switched on with nothing plugged in, the player hears of it once a session.
// The answer comes from the joystick reading itself, so a replay of the
// session shows the same box.
void frmMain::mnuJoystick_Click() {
    ToggleCheck(MenuItem::Joystick);
    if (!Checked(MenuItem::Joystick) || noPadTold_) return;
    JOYINFOEX reading{};
    reading.dwSize = sizeof(JOYINFOEX);
    reading.dwFlags = 255;
    if (platform_.joystick.joyGetPosEx(0, reading) == 0) return;
    noPadTold_ = true;
    platform_.messages.show(
        "No gamepad or joystick was found.\r\n\r\nOne plugged in later will be used as soon as it is found.",
        MsgButtons::OK, MsgIcon::Information, "Joystick / Gamepad");
}

void frmMain::mnuMIDI_Click() {
    ToggleCheck(MenuItem::MIDI);
    if (!Checked(MenuItem::MIDI)) music_.StopMidi();
}

void frmMain::mnuDifficulty_Click() {
    if (platform_.dialogs.difficultyOpen()) return;
    platform_.dialogs.showDifficulty(Difficulty, [this](int value) {
        Difficulty = static_cast<int16_t>(value);
        StoreDifficulty(platform_.settings, Difficulty);
    });
}

bool frmMain::QueryUnload() {
    MenuClick(MenuItem::Exit);
    return true;
}

void frmMain::FocusLost() {
    if (GameState == StateJump && !Checked(MenuItem::Pause)) MenuClick(MenuItem::Pause);
}

// Asked once at a time: a close request while the question stands adds nothing.
void frmMain::mnuExit_Click() {
    if (exitQuestionOpen_) return;
    exitQuestionOpen_ = true;
    const MsgResult answer =
        platform_.messages.show("Are you sure you want to exit Skyplungers?", MsgButtons::YesNo, MsgIcon::None, "");
    exitQuestionOpen_ = false;
    if (answer != MsgResult::Yes) return;
    ExitGame();
}

void frmMain::ExitGame() {
    ExitRequested = True;
    music_.CloseMusic();
    dx_.ReleaseDisplayObjects();
    platform_.process.endProgram(0);
    std::abort();  // not reached: said for compilers that lose [[noreturn]] through a virtual call
}

void frmMain::mnuHowToPlay_Click() {
    const std::string text = JoinLines({
        "Skyplungers v" + VersionText(),
        "",
        "Land in the target of each map, avoid",
        "getting blown off course by the wind",
        "and always remember to open your",
        "parachute.",
        "",
        "Your score will grow much higher while",
        "your parachute isn't open. Once you",
        "lower than 500 feet, you will be warned",
        "about opening your parachute.",
    });
    platform_.messages.show(text, MsgButtons::OK, MsgIcon::Information, "How To Play...");
}

void frmMain::mnuAbout_Click() {
    const std::string text = JoinLines({
        "Skyplungers " + VersionText(),
        kCopyrightLine,
        "",
        "Programming: Skyplungers Team",
        "Graphics: Skyplungers Team",
        "Music: Skyplungers Team",
        "",
        kWebAddress,
    });
    platform_.messages.show(text, MsgButtons::OK, MsgIcon::Information, "About...");
}
