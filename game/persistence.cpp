// SPDX-License-Identifier: GPL-2.0-or-later
#include <cctype>

#include "game/frm_main.h"
#include "platform/settings/setting_keys.h"
#include "storage/high_score_file.h"
#include "storage/saved_game.h"
#include "storage/stored_options.h"

namespace {

const char* const kSavedGameFilter = "Skyplungers Saved Games (*.spg) |*.spg";
const char* const kHighScoreKeptInMemory =
    "Press OK in the name box to try again. If you close the name box, the high score is kept only until the "
    "game ends.";

FileDialogSetup SavedGameDialog(const std::string& folder) { return {folder, kSavedGameFilter, 1}; }

bool IsBlank(const std::string& text) {
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Spaces around a name are what the player typed for the game, not part of it.
std::string WithoutOuterSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void frmMain::CheckIfBonusOpen() {
    auto read = [this](const SettingKey& key) { return ToBoolean(readFlag(platform_.settings, key)); };
    UnlockedKhanh = read(Setting::UnlockedKhanh);
    UnlockedCorvan = read(Setting::UnlockedCorvan);
    UnlockedDarragh = read(Setting::UnlockedDarragh);
    if (UnlockedDarragh == True && UnlockedCorvan == True && UnlockedKhanh == True) BonusOpen = True;
}

void frmMain::RestoreOptions() {
    const StoredOptions options = ReadStoredOptions(platform_.settings);
    Difficulty = options.difficulty;
    platform_.window.setChecked(MenuItem::Joystick, options.joystick);
    platform_.window.setChecked(MenuItem::MIDI, options.music);
    platform_.window.setChecked(MenuItem::Gradients, options.gradients);
}

void frmMain::UnlockFallerInPlay() {
    const std::string name = Player.Name;
    struct Unlock {
        const Faller& faller;
        Boolean& flag;
        const SettingKey& key;
    };
    const Unlock unlocks[] = {{Faller3, UnlockedKhanh, Setting::UnlockedKhanh},
                              {Faller2, UnlockedDarragh, Setting::UnlockedDarragh},
                              {Faller1, UnlockedCorvan, Setting::UnlockedCorvan}};
    for (const Unlock& unlock : unlocks) {
        if (name == unlock.faller.Name) {
            unlock.flag = True;
            saveFlag(platform_.settings, unlock.key, true);
            return;
        }
    }
}

void frmMain::CheckHighScore() {
    // A name given by OK during this very frame stands: the frame's own
    // judgement must not open an empty dialog again, which would lose it.
    if (highScoreNamedThisPass_) return;
    if (Score <= HighScore) return;
    HighScore = Score;
    WatchScreenChange();
    nameBoxScreen_ = screenVisit_;
    platform_.dialogs.showHighScore([this](const std::string& name) { return HighScoreOk(name); });
}

bool frmMain::HighScoreOk(const std::string& typed) {
    const std::string name = WithoutOuterSpaces(typed);
    HighScoreName = name;
    HighScoreEntry kept;
    if (Failure error = KeepBetterHighScore(platform_.files, HighScorePath(), {HighScore, name}, kept)) {
        // The name dialog stays open with the name typed, so a write that
        // failed for a passing reason (a full disk, a folder made read-only)
        // can be tried again; the game holds the score meanwhile.
        ReportFileFailure(HighScorePath(), error, "save the high score to", kHighScoreKeptInMemory);
        return false;
    }
    if (kept.score != HighScore || kept.name != name) {
        // Another game running at the same time reached this score or more first.
        platform_.messages.show("A game running at the same time has already set the high score: " +
                                    std::to_string(kept.score) + " by " + kept.name + ".",
                                MsgButtons::OK, MsgIcon::Information, "Skyplungers");
        HighScore = kept.score;
        HighScoreName = kept.name;
    }
    highScoreNamedThisPass_ = true;
    // The box stays open while the game goes on: once the player has left
    // the screen it opened on (Space, a new game, a loaded one), its OK only
    // stores the name and never ends what is on the screen now.
    WatchScreenChange();
    if (screenVisit_ != nameBoxScreen_) return true;
    GameState = StateTitle;
    WatchScreenChange();
    return true;
}

void frmMain::SaveGame() {
    const std::string path = platform_.fileDialogs.showSave(SavedGameDialog(platform_.files.dataDir()));
    if (IsBlank(path)) return;
    const SavedGame game{Player.Agility, Player.Weight, Player.Sprite, Player.Name, Level, Player.Country, Score};
    if (Failure error = WriteSavedGame(platform_.files, path, game)) {
        ReportFileFailure(path, error, "save the game to");
    }
}

void frmMain::LoadGame() {
    music_.StopMidi();
    const std::string path = platform_.fileDialogs.showOpen(SavedGameDialog(platform_.files.dataDir()));
    if (IsBlank(path)) return;
    SavedGame game;
    std::string problem;
    auto imageExists = [this](const std::string& key) { return dx_.Images().Contains(key); };
    if (Failure error = ReadSavedGame(platform_.files, path, imageExists, game, problem)) {
        ReportFileFailure(path, error, "load the saved game");
        return;
    }
    if (!problem.empty()) {
        platform_.messages.show(path + "\r\nis not a usable saved game: " + problem + ".", MsgButtons::OK,
                                MsgIcon::Critical, "Skyplungers");
        return;
    }
    Player.Agility = game.Agility;
    Player.Weight = game.Weight;
    Player.Sprite = game.Sprite;
    Player.Name = game.Name;
    Level = game.Level;
    Player.Country = game.Country;
    Score = game.Score;
    ResetJumpState();
    GameState = StateIntro;
    ++gamesBegun_;
}

void frmMain::ReportFileFailure(const std::string& path, const Failure& error, const std::string& action,
                                const std::string& afterwards) {
    platform_.log.write("skyplunge: cannot " + action + " " + path + ": " + error.description);
    std::string text = "Skyplungers cannot " + action + "\r\n" + path + "\r\n\r\n" + error.description;
    if (!afterwards.empty()) text += "\r\n\r\n" + afterwards;
    platform_.messages.show(text, MsgButtons::OK, MsgIcon::Critical, "Skyplungers");
}
