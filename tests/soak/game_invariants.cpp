// SPDX-License-Identifier: GPL-2.0-or-later
#include "game_invariants.h"

#include "game/picture_keys.h"

namespace {

// The screens whose drawing reads CourseNames[Level].
bool DrawsCourse(int16_t state) { return state == StateJump || state == StateIntro; }
// The screens whose drawing reads Player.Sprite.
bool DrawsFaller(int16_t state) { return state == StateJump || state == StateComplete; }

bool Loaded(frmMain& form, const std::string& key) { return form.Graphics().Images().Contains(key); }

}  // namespace

// Runs every check and collects each failing one as a message, so one pass can report several
// violations at once.
std::vector<std::string> CheckInvariants(frmMain& form) {
    std::vector<std::string> broken;
    auto expect = [&](bool holds, const std::string& what) {
        if (!holds) broken.push_back(what);
    };
    const int state = form.GameState;
    expect(state == StateTitle || state == StateJump || state == StateComplete || state == StateIntro ||
               state == StateSelect,
           "GameState " + std::to_string(state) + " is no screen");
    // Accepts only multiples of 8 from 32 to 128: 32, 40 and so on up to 128; 36 or 136 fail.
    expect(form.WarningSize % 8 == 0 && form.WarningSize >= 32 && form.WarningSize <= 128,
           "WarningSize " + std::to_string(form.WarningSize));
    expect(form.MenuCursor >= 0 && form.MenuCursor <= 2, "MenuCursor " + std::to_string(form.MenuCursor));
    expect(form.Score >= 0, "Score " + std::to_string(form.Score));
    expect(form.Difficulty >= 1 && form.Difficulty <= 5, "Difficulty " + std::to_string(form.Difficulty));
    // Only requires a square course, whatever its size.
    expect(form.MapWidth == form.MapHeight,
           "map " + std::to_string(form.MapWidth) + "x" + std::to_string(form.MapHeight));
    // Level is checked only where a course will be drawn; on the other screens it may lie outside
    // 1 to 5.
    if (DrawsCourse(form.GameState)) {
        expect(form.Level >= 1 && form.Level <= 5, "Level " + std::to_string(form.Level) + " with a course to draw");
    }
    // Uses the state the pass left, which is the screen the next pass will draw.
    for (const std::string& problem : CheckSpriteLoaded(form, form.GameState)) broken.push_back(problem);
    return broken;
}

std::vector<std::string> CheckSpriteLoaded(frmMain& form, int16_t drawing) {
    // Empty when the screen does not draw the faller or its picture key is present.
    if (!DrawsFaller(drawing) || Loaded(form, form.Player.Sprite)) return {};
    return {"the faller's picture \"" + form.Player.Sprite + "\" is not loaded"};
}

std::vector<std::string> CheckPicturesLoaded(frmMain& form) {
    std::vector<std::string> missing;
    for (const GamePicture& picture : kGamePictures) {
        if (!Loaded(form, picture.key)) missing.push_back(picture.key);
    }
    // Only levels 1 to 5 of CourseNames are checked; index 0 is not.
    for (int level = 1; level <= 5; ++level) {
        if (!Loaded(form, form.CourseNames[level])) missing.push_back(form.CourseNames[level]);
    }
    // Each missing key is listed by name, in the order checked.
    for (const Faller* faller : {&form.Faller1, &form.Faller2, &form.Faller3}) {
        if (!Loaded(form, faller->Sprite)) missing.push_back(faller->Sprite);
    }
    return missing;
}
