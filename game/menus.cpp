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
        case MenuItem::Joystick:
        case MenuItem::Gradients:
        case MenuItem::Debug: ToggleCheck(item); break;
        case MenuItem::MIDI: mnuMIDI_Click(); break;
        case MenuItem::Save: SaveGame(); break;
        case MenuItem::Load: LoadGame(); break;
        case MenuItem::Exit: mnuExit_Click(); break;
        case MenuItem::Difficulty: mnuDifficulty_Click(); break;
        case MenuItem::HowToPlay: mnuHowToPlay_Click(); break;
        case MenuItem::About: mnuAbout_Click(); break;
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

void frmMain::mnuExit_Click() {
    const MsgResult answer =
        platform_.messages.show("Are you sure you want to exit Skyplungers?", MsgButtons::YesNo, MsgIcon::None, "");
    if (answer != MsgResult::Yes) return;
    ExitRequested = True;
    music_.CloseMusic();
    dx_.ReleaseDisplayObjects();
    platform_.process.endProgram(0);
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
