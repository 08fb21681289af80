// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every picture the game draws, each painted from code.
#include "game/picture_keys.h"

#include <QImage>
#include <QString>
#include <vector>

namespace picgen {

QImage paintWater();
QImage paintSand();

QImage paintCourseNorthAtlantic();
QImage paintCourseCaribbean();
QImage paintCourseWestOfIreland();
QImage paintCourseIceFloes();
QImage paintCourseDunes();

QImage paintChute();
QImage paintWarning();
QImage paintArrow();
QImage paintBar();
QImage paintStatusBar();
QImage paintLogo();
QImage paintIcon(int size);
QImage paintMaskableIcon(int size);

struct Picture {
    GamePicture entry;
    QImage image;  // null when no code paints the key
};

// Every picture of the game's table, in its order; the fallers' come from fallers.h.
std::vector<Picture> allPictures();

}  // namespace picgen
