// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/rect_ops.h"

#include <algorithm>

Rect Intersected(const Rect& a, const Rect& b) {
    // {0,0,10,10} and {5,5,20,20} share {5,5,10,10}.
    const Rect common{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                      std::min(a.Bottom, b.Bottom)};
    // Any empty result becomes Rect{}, so disjoint inputs such as {0,0,3,3} and {5,5,8,8} give the
    // same value.
    return IsEmptyRect(common) ? Rect{} : common;
}

bool Intersects(const Rect& a, const Rect& b) { return !IsEmptyRect(Intersected(a, b)); }

// A band above and below the cut, and the parts left and right of it between.
std::vector<Rect> Subtracted(const Rect& from, const Rect& cut) {
    const Rect inside = Intersected(from, cut);
    // With no overlap, all of `from` is left, unless `from` is itself empty.
    if (IsEmptyRect(inside)) return IsEmptyRect(from) ? std::vector<Rect>{} : std::vector<Rect>{from};
    std::vector<Rect> parts;
    // Full-width bands above and below the overlap, then the strips to its left and right within
    // the overlap's rows; none of them overlap. From {0,0,10,10} cut by {2,3,5,20} this gives
    // {0,0,10,3}, {0,3,2,10} and {5,3,10,10}, and the empty bottom band is dropped.
    const Rect candidates[] = {
        {from.Left, from.Top, from.Right, inside.Top},
        {from.Left, inside.Top, inside.Left, inside.Bottom},
        {inside.Right, inside.Top, from.Right, inside.Bottom},
        {from.Left, inside.Bottom, from.Right, from.Bottom},
    };
    for (const Rect& part : candidates)
        if (!IsEmptyRect(part)) parts.push_back(part);
    return parts;
}
