// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/geometry.h"
#include "platform/surface.h"

// Shows `source` of the back buffer (a RasterBackBuffer) on the page's
// <canvas id="screen">, scaled as the desktop's window scales the frame: as
// large as the canvas allows, centred, black around it; whole multiples
// exact, other sizes sharp bilinear. The canvas follows the browser window
// and its device pixel ratio; the page shows the last frame again when they change.
void PresentToCanvas(const BackBufferSurface& backBuffer, const Rect& source);

// Only whole multiples of the frame (at least 1x), as the player may choose.
void SetWholeMultiplesOnly(bool only);
