// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/picture_placement.h"

#include <algorithm>
#include <cstdint>

PicturePlace PlacePicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
    const int64_t pw = pictureWidth, ph = pictureHeight;
    const int64_t aw = areaWidth, ah = areaHeight;
    // An area a device pixel larger than a whole multiple, as a window sized
    // in logical pixels at a fractional desktop scale is, keeps the multiple.
    const int64_t fitting = std::min(aw / pw, ah / ph);
    if (fitting >= 1 && aw - fitting * pw <= 1 && ah - fitting * ph <= 1) {
        return PlaceWholeMultiple(pictureWidth, pictureHeight, areaWidth, areaHeight);
    }
    int width = 0, height = 0, whole = 0;
    if (aw * ph <= ah * pw) {  // the width decides
        width = areaWidth;
        height = static_cast<int>((aw * ph * 2 + pw) / (2 * pw));
        if (aw % pw == 0) whole = static_cast<int>(aw / pw);
    } else {
        width = static_cast<int>((ah * pw * 2 + ph) / (2 * ph));
        height = areaHeight;
        if (ah % ph == 0) whole = static_cast<int>(ah / ph);
    }
    // Short of the area by a device pixel at most, the picture fills it: a
    // hairline of black at an edge would show more than an aspect that is
    // off by a fraction of a percent. Whole multiples stay exact instead.
    if (!whole && areaWidth - width <= 1 && areaHeight - height <= 1) {
        width = areaWidth;
        height = areaHeight;
    }
    return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height, whole};
}

PicturePlace PlaceWholeMultiple(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return {};
    const int whole = std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
    const int width = pictureWidth * whole, height = pictureHeight * whole;
    return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height, whole};
}
