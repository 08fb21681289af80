// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/frm_main.h"
#include "storage/high_score_file.h"

namespace {

const char* const kDepthRefused = "Your display must be set for 16-bit color to play Skyplungers!";

}  // namespace

// The platform's bits per pixel are mapped to a word. A negative value gives "Error", 4 or 8 give
// "no", 16 gives the full description, 24 or 32 give "too high", and any other depth gives an
// empty string. Only "no" stops StartUp.
std::string frmMain::DisplayColorDepth() {
    const int bits = platform_.display.bitsPerPixel();
    if (bits < 0) return "Error";
    switch (static_cast<int16_t>(bits)) {
        case 4:
        case 8: return "no";
        case 16: return "16 Bit, 65536 Colors";
        case 24:
        case 32: return "too high";
        default: return "";
    }
}

// StartUp runs to completion, including any early exit, before GameLoop is entered.
void frmMain::Form_Load() {
    StartUp();
    GameLoop();
}

void frmMain::StartUp() {
    // Only the "no" answer shows a critical box and ends the program with code 1. "Error", "too
    // high" and empty answers carry on.
    if (DisplayColorDepth() == "no") {
        platform_.messages.show(kDepthRefused, MsgButtons::OK, MsgIcon::Critical, "Error");
        platform_.process.endProgram(1);
    }
    // 24 and 32 bits need no word: the picture is exact at every depth.
    platform_.window.show();
    platform_.window.printText(10, 10, "Loading Skyplungers v" + VersionText() + "...");
    platform_.window.refresh();

    const std::string debugLog = ProgramPath("debug.log");
    if (platform_.files.exists(debugLog)) {
        // A stale log that will not go away harms nothing: say so and go on.
        if (Failure error = platform_.files.remove(debugLog)) {
            platform_.log.write("skyplunge: cannot delete " + debugLog + ": " + error.description);
        }
    }
    if (Failure failure = SeedHighScoreFile(platform_.files, ProgramPath("hiscore.dat"), HighScorePath())) {
        // The game then starts from the default high score, as on a first run.
        platform_.log.write("skyplunge: cannot copy the high score beside the program: " + failure.description);
    }
    // If no file exists even after seeding, the defaults are written. A failure to create the file
    // ends the program, because the read below depends on the file being there.
    if (!platform_.files.exists(HighScorePath())) {
        HighScoreName = kDefaultHighScore.name;
        HighScore = kDefaultHighScore.score;
        if (Failure error = WriteHighScoreFile(platform_.files, HighScorePath(), kDefaultHighScore)) {
            ReportFileFailure(HighScorePath(), error, "create the high score file");
            platform_.process.endProgram(1);
        }
    }
    // Difficulty starts at 1 here, and the value stays unless RestoreOptions sets another.
    Difficulty = 1;
    RestoreOptions();
    HighScoreEntry entry;
    // A failed read ends the program. A successful read replaces the default name and score set
    // above with the file's entry.
    if (Failure error = ReadHighScoreFile(platform_.files, HighScorePath(), entry)) {
        ReportFileFailure(HighScorePath(), error, "read the high score file");
        platform_.process.endProgram(1);
    }
    HighScore = entry.score;
    HighScoreName = entry.name;

    dx_.InitDirectDraw();
    platform_.window.printText(10, 25, "DirectDraw Initialized");
    platform_.window.refresh();
    dx_.LoadGraphics();
    platform_.window.printText(10, 40, "Graphics Loaded");
    platform_.window.refresh();
    platform_.window.clearText();
    CheckIfBonusOpen();
    Define_Levels();
    Define_Fallers();
}
