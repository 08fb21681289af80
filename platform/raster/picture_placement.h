// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Where the game's picture sits in an area of device pixels: as large as
// fits, its aspect kept, centred, filling the area when that is no more
// than one device pixel off the aspect.
struct PicturePlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The picture's scale when it is a whole number, so that every game pixel
    // is an exact square block; 0 at any other scale.
    int wholeMultiple = 0;
};

PicturePlace PlacePicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

// The largest whole multiple of the picture that fits the area, centred; at
// least 1x, even where the area is smaller (the window cuts the rest).
PicturePlace PlaceWholeMultiple(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);
