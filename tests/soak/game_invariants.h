// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What must hold after every pass, whatever the player did.
//
// Pictures: every key the screens draw is either a fixed name (checked once,
// after start-up, by CheckPicturesLoaded) or comes from the state: the course
// CourseNames[Level] on the introduction and jump screens, and Player.Sprite
// on the jump and completion screens. So "no picture asked for that is not
// loaded" comes down to Level being 1 to 5 whenever the next pass may draw a
// course, and Player.Sprite naming a loaded picture whenever it may draw the
// faller. The state can only change at a yield (menus, dialogs) or in the
// polling; CheckSpriteLoaded runs at every yield as well as after the pass.
#include <string>
#include <vector>

#include "game/frm_main.h"

// Violations found after a pass; empty when all is well.
std::vector<std::string> CheckInvariants(frmMain& form);

// At a yield inside a pass that draws `drawing`: the faller's picture, if that
// screen draws it, is loaded.
std::vector<std::string> CheckSpriteLoaded(frmMain& form, int16_t drawing);

// Every fixed picture key of the screens, and every course, is loaded.
std::vector<std::string> CheckPicturesLoaded(frmMain& form);
