// SPDX-License-Identifier: GPL-2.0-or-later
#include "fallers.h"
#include "pictures.h"

#include <QHash>
#include <functional>
#include <future>

namespace picgen {

namespace {

using Painter = std::function<QImage()>;

// Which code paints the picture of each key.
QHash<QString, Painter> painters() {
    // These are the fixed pictures; the loop below adds two keys for every faller look.
    QHash<QString, Painter> byKey{
        {"logo", paintLogo},
        {"water", paintWater},
        {"sand", paintSand},
        {"course_1", paintCourseNorthAtlantic},
        {"course_2", paintCourseCaribbean},
        {"course_3", paintCourseWestOfIreland},
        {"course_4", paintCourseIceFloes},
        {"course_5", paintCourseDunes},
        {"chute", paintChute},
        {"warning", paintWarning},
        {"arrow", paintArrow},
        {"bar", paintBar},
        {"picStatusBar", paintStatusBar},
    };
    for (const FallerLook& look : fallerLooks()) {
        // Each lambda captures the look by reference, so the storage behind fallerLooks() must
        // outlive this map and every painting thread. insert replaces any entry with the same key.
        byKey.insert(look.spriteKey, [&look] { return paintFallingSprite(look); });
        byKey.insert(look.portraitKey, [&look] { return paintPortrait(look); });
    }
    return byKey;
}

}  // namespace

// The pictures come back in kGamePictures order, because each future is read by its index.
std::vector<Picture> allPictures() {
    const QHash<QString, Painter> byKey = painters();
    // The course maps are the slow part: every picture is painted on its own thread.
    std::vector<std::future<QImage>> painted;
    for (const GamePicture& entry : kGamePictures) {
        // A key with no painter yields an empty Painter, and that picture becomes a null QImage.
        const Painter paint = byKey.value(entry.key);
        // std::launch::async starts a thread for every picture at once. The Painter is copied into
        // the lambda, so it does not refer to the loop's variable.
        painted.push_back(std::async(std::launch::async, [paint] { return paint ? paint() : QImage(); }));
    }
    std::vector<Picture> pictures;
    // get() blocks until that thread is done, so the order stays fixed even when threads finish
    // out of order.
    for (size_t i = 0; i < kGamePictures.size(); ++i) pictures.push_back({kGamePictures[i], painted[i].get()});
    return pictures;
}

}  // namespace picgen
