#pragma once
// Every picture the game draws, each painted from code.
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

struct Picture {
    QString key;
    QImage image;
};

// The pictures in the order they are written; the fallers' come from fallers.h.
std::vector<Picture> allPictures();

}  // namespace picgen
