// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <vector>

#include "platform/geometry.h"

// Rectangles with exclusive right and bottom edges.
inline int RectWidth(const Rect& r) { return r.Right - r.Left; }
inline int RectHeight(const Rect& r) { return r.Bottom - r.Top; }
inline bool IsEmptyRect(const Rect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
// Not a rectangle at all: a negative width or height (an empty one is valid).
inline bool IsValidRect(const Rect& r) { return r.Right >= r.Left && r.Bottom >= r.Top; }

// The common part; an empty rectangle when there is none.
Rect Intersected(const Rect& a, const Rect& b);
bool Intersects(const Rect& a, const Rect& b);
// What is left of `from` outside `cut`, as at most four disjoint rectangles.
std::vector<Rect> Subtracted(const Rect& from, const Rect& cut);
