#include "fallers.h"
#include "pictures.h"

#include <future>

namespace picgen {

std::vector<Picture> allPictures() {
    // The course maps are the slow part: paint them side by side.
    auto course = [](QImage (*paint)()) { return std::async(std::launch::async, paint); };
    std::future<QImage> courses[] = {
        course(paintCourseNorthAtlantic), course(paintCourseCaribbean), course(paintCourseWestOfIreland),
        course(paintCourseIceFloes),      course(paintCourseDunes),
    };
    std::vector<Picture> pictures{
        {"logo", paintLogo()},       {"water", paintWater()}, {"sand", paintSand()}, {"chute", paintChute()},
        {"warning", paintWarning()}, {"arrow", paintArrow()}, {"bar", paintBar()},   {"picStatusBar", paintStatusBar()},
    };
    for (const FallerLook& look : fallerLooks()) {
        pictures.push_back({look.spriteKey, paintFallingSprite(look)});
        pictures.push_back({look.portraitKey, paintPortrait(look)});
    }
    for (int level = 1; level <= 5; ++level)
        pictures.push_back({QString("course_%1").arg(level), courses[level - 1].get()});
    return pictures;
}

}  // namespace picgen
