// SPDX-License-Identifier: GPL-2.0-or-later
#include "cells.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

namespace picgen {

// columns_ is size / spacing rounded up, plus one, so the grid covers the whole square. For
// example, size 1400 and spacing 100 give 15 columns and 225 seeds.
CellMap::CellMap(int size, double spacing, uint64_t seed)
    : size_(size), spacing_(spacing), columns_(int(std::ceil(size / spacing)) + 1) {
    Rng rng(seed);
    for (int row = 0; row < columns_; ++row)
        for (int col = 0; col < columns_; ++col)
            seeds_.emplace_back((col + rng.range(0.1, 0.9)) * spacing, (row + rng.range(0.1, 0.9)) * spacing);
    // The buckets hold indices into seeds_, so they must be rebuilt after every change to it.
    // erase_if shifts the indices of later seeds.
    rebuildBuckets();
}

void CellMap::removeSeedsNear(QPointF centre, double radius) {
    std::erase_if(seeds_,
                  [&](const QPointF& s) { return std::hypot(s.x() - centre.x(), s.y() - centre.y()) < radius; });
    rebuildBuckets();
}

void CellMap::addSeed(QPointF at) {
    seeds_.push_back(at);
    rebuildBuckets();
}

void CellMap::rebuildBuckets() {
    buckets_.assign(size_t(columns_ * columns_), {});
    for (int i = 0; i < int(seeds_.size()); ++i) {
        // A seed lying outside the grid is put into the nearest border bucket.
        const int col = std::clamp(int(seeds_[i].x() / spacing_), 0, columns_ - 1);
        const int row = std::clamp(int(seeds_[i].y() / spacing_), 0, columns_ - 1);
        buckets_[size_t(row * columns_ + col)].push_back(i);
    }
}

NearestSeeds CellMap::nearest(double x, double y) const {
    // Squared distances in the search; two square roots at the end.
    double best = 1e18, next = 1e18;
    int index = -1;
    // Only the 5 x 5 block of buckets around the point is searched. If no seed is found there,
    // index stays -1 and both distances come out as 1e9, the square root of 1e18.
    const int col = int(x / spacing_), row = int(y / spacing_);
    for (int r = std::max(0, row - 2); r <= std::min(columns_ - 1, row + 2); ++r) {
        for (int c = std::max(0, col - 2); c <= std::min(columns_ - 1, col + 2); ++c) {
            for (int i : buckets_[size_t(r * columns_ + c)]) {
                const double dx = seeds_[size_t(i)].x() - x, dy = seeds_[size_t(i)].y() - y;
                const double d = dx * dx + dy * dy;
                if (d < best) {
                    // The previous best becomes the runner-up, so next is always the
                    // second-smallest distance seen so far.
                    next = best;
                    best = d;
                    index = i;
                } else if (d < next) {
                    next = d;
                }
            }
        }
    }
    NearestSeeds found;
    found.index = index;
    found.nearest = std::sqrt(best);
    found.second = std::sqrt(next);
    return found;
}

}  // namespace picgen
