// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Voronoi cells over a map: the fields of an island, the floes of pack ice.
#include <QPointF>
#include <cstdint>
#include <vector>

namespace picgen {

struct NearestSeeds {
    int index = -1;        // the seed whose cell holds the point
    double nearest = 1e9;  // distance to it
    double second = 1e9;   // distance to the next seed: (second - nearest) / 2 is the way to the cell's edge
};

class CellMap {
public:
    // Seeds jittered on a grid of `spacing` over a square of `size` pixels.
    CellMap(int size, double spacing, uint64_t seed);
    void removeSeedsNear(QPointF centre, double radius);
    void addSeed(QPointF at);
    NearestSeeds nearest(double x, double y) const;
    const std::vector<QPointF>& seeds() const { return seeds_; }

private:
    void rebuildBuckets();
    int size_;
    double spacing_;
    int columns_;
    std::vector<QPointF> seeds_;
    std::vector<std::vector<int>> buckets_;
};

}  // namespace picgen
