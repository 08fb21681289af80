#pragma once
#include "game/frm_main.h"

// The state start-up leaves the game in, without its logo animation: the back
// buffer made, every picture loaded, the courses and the roster defined, the
// easiest difficulty. Game tests, the gamepad tests and the Load Game fuzz
// target all start from here.
inline void BootWithoutLogo(frmMain& form) {
    form.Difficulty = 1;
    form.Graphics().InitDirectDraw();
    form.Graphics().LoadGraphics();
    form.Define_Levels();
    form.Define_Fallers();
}
