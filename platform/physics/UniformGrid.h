#pragma once

#include "platform/physics/CollisionShapes.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Platform {

// Broad phase of the physics world: an unbounded uniform grid of cubic cells hashed into a fixed
// table of buckets. Items are small integers (the world's collider slots) with a world box; an
// item is listed in every cell its box touches. Items touching very many cells are kept in a
// separate list that every query visits. A query visits each candidate once; a query whose
// cells would outnumber the items visits every item instead, which is cheaper.
//
// Buckets keep their capacity, so moving items and querying allocate nothing in steady state.
class UniformGrid {
public:
    explicit UniformGrid(float cellSize = 2.0f, int bucketCountLog2 = 12);

    float CellSize() const { return _cellSize; }
    size_t ItemCount() const { return _dense.size(); }

    void Insert(uint32_t item, const Aabb& bounds);
    // Moves an item; only a change of its cell range touches the buckets.
    void Update(uint32_t item, const Aabb& bounds);
    void Remove(uint32_t item);
    bool Contains(uint32_t item) const { return item < _info.size() && _info[item].present; }

    // Union of every item's box (meaningless when there are no items).
    const Aabb& OccupiedBounds() const;

    // Calls visit(item) once for every item that may touch the box.
    template <class Visit>
    void QueryBox(const Aabb& box, Visit&& visit) const;

    // Calls visit(item) once for every item that may come within `inflate` of the segment
    // origin .. origin + direction * length (direction a unit vector, length may be infinite).
    template <class Visit>
    void QuerySegment(const glm::vec3& origin, const glm::vec3& direction, float length, float inflate, Visit&& visit) const;

private:
    struct Cell {
        int x, y, z;
    };
    struct ItemInfo {
        bool present = false;
        bool large = false;
        Cell lo{0, 0, 0};
        Cell hi{0, 0, 0};
        uint32_t dense = 0;
        Aabb bounds;
    };

    static constexpr int64_t LargeItemCells = 256;

    Cell CellOf(const glm::vec3& p) const;
    // In double: a huge box's cell count overflows any integer.
    static double CellCount(const Cell& lo, const Cell& hi) {
        return (double(hi.x) - lo.x + 1.0) * (double(hi.y) - lo.y + 1.0) * (double(hi.z) - lo.z + 1.0);
    }
    std::vector<uint32_t>& Bucket(int x, int y, int z) { return _buckets[Hash(x, y, z)]; }
    const std::vector<uint32_t>& Bucket(int x, int y, int z) const { return _buckets[Hash(x, y, z)]; }
    uint32_t Hash(int x, int y, int z) const {
        uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ static_cast<uint32_t>(z) * 83492791u;
        return h & _bucketMask;
    }
    void Link(uint32_t item);
    void Unlink(uint32_t item);
    uint32_t NextStamp() const;
    template <class Visit>
    void VisitOnce(uint32_t item, Visit& visit) const {
        if (_stamps[item] != _stamp) {
            _stamps[item] = _stamp;
            visit(item);
        }
    }
    template <class Visit>
    void VisitAll(Visit& visit) const {
        for (uint32_t item : _dense) {
            visit(item);
        }
    }
    // Every item listed in the cells lo..hi, and the large ones.
    template <class Visit>
    void VisitRange(const Cell& lo, const Cell& hi, Visit& visit) const {
        NextStamp();
        for (uint32_t item : _large) {
            VisitOnce(item, visit);
        }
        for (int x = lo.x; x <= hi.x; ++x) {
            for (int y = lo.y; y <= hi.y; ++y) {
                for (int z = lo.z; z <= hi.z; ++z) {
                    VisitCell(x, y, z, visit);
                }
            }
        }
    }
    template <class Visit>
    void VisitCell(int x, int y, int z, Visit& visit) const {
        for (uint32_t item : Bucket(x, y, z)) {
            VisitOnce(item, visit);
        }
    }
    // Above this many cells a query visits every item instead.
    int64_t CellBudget() const { return std::max<int64_t>(64, static_cast<int64_t>(_dense.size())); }

    float _cellSize;
    float _inverseCellSize;
    uint32_t _bucketMask;
    std::vector<std::vector<uint32_t>> _buckets;
    std::vector<ItemInfo> _info;
    std::vector<uint32_t> _dense;
    std::vector<uint32_t> _large;
    mutable std::vector<uint32_t> _stamps;
    mutable uint32_t _stamp = 0;
    mutable Aabb _occupied;
    mutable bool _occupiedDirty = false;
};

template <class Visit>
void UniformGrid::QueryBox(const Aabb& box, Visit&& visit) const {
    if (_dense.empty()) {
        return;
    }
    const Aabb& occupied = OccupiedBounds();
    if (!occupied.Intersects(box)) {
        return;
    }
    Aabb clipped{glm::max(box.min, occupied.min), glm::min(box.max, occupied.max)};
    Cell lo = CellOf(clipped.min);
    Cell hi = CellOf(clipped.max);
    if (CellCount(lo, hi) > static_cast<double>(CellBudget())) {
        VisitAll(visit);
        return;
    }
    VisitRange(lo, hi, visit);
}

template <class Visit>
void UniformGrid::QuerySegment(const glm::vec3& origin, const glm::vec3& direction, float length, float inflate, Visit&& visit) const {
    if (_dense.empty()) {
        return;
    }
    // Clip the segment to the occupied region grown by the inflation: outside it nothing can be met.
    Aabb region = OccupiedBounds().Expanded(inflate);
    float t0 = 0.0f;
    float t1 = length;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(direction[i]) < 1e-12f) {
            if (origin[i] < region.min[i] || origin[i] > region.max[i]) {
                return;
            }
            continue;
        }
        float inv = 1.0f / direction[i];
        float a = (region.min[i] - origin[i]) * inv;
        float b = (region.max[i] - origin[i]) * inv;
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 > t1) {
        return;
    }
    glm::vec3 start = origin + direction * t0;
    glm::vec3 end = origin + direction * t1;
    Cell c = CellOf(start);
    Cell last = CellOf(end);
    float kf = inflate > 0.0f ? std::ceil(std::min(inflate * _inverseCellSize, 1e6f)) : 0.0f;
    int k = static_cast<int>(kf);
    double steps = std::fabs(double(last.x) - c.x) + std::fabs(double(last.y) - c.y) + std::fabs(double(last.z) - c.z);
    double side = 2.0 * k + 1.0;
    double walkCost = (steps + 1.0) * side * side * side;
    // A short or thick sweep is cheaper as the box around it.
    Aabb swept{glm::max(glm::min(start, end) - glm::vec3(inflate), region.min),
               glm::min(glm::max(start, end) + glm::vec3(inflate), region.max)};
    Cell boxLo = CellOf(swept.min);
    Cell boxHi = CellOf(swept.max);
    double boxCost = CellCount(boxLo, boxHi);
    if (std::min(walkCost, boxCost) > static_cast<double>(CellBudget())) {
        VisitAll(visit);
        return;
    }
    if (boxCost <= walkCost) {
        VisitRange(boxLo, boxHi, visit);
        return;
    }
    NextStamp();
    for (uint32_t item : _large) {
        VisitOnce(item, visit);
    }
    auto visitAround = [&](const Cell& at) {
        for (int x = at.x - k; x <= at.x + k; ++x) {
            for (int y = at.y - k; y <= at.y + k; ++y) {
                for (int z = at.z - k; z <= at.z + k; ++z) {
                    VisitCell(x, y, z, visit);
                }
            }
        }
    };
    // Walk the cells the segment crosses, one face at a time. An axis that has reached the last
    // cell's coordinate never steps again, so the walk ends exactly at the last cell.
    int cell[3] = {c.x, c.y, c.z};
    const int target[3] = {last.x, last.y, last.z};
    int step[3];
    float tMax[3];
    float tDelta[3];
    constexpr float Inf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (cell[i] == target[i] || std::fabs(direction[i]) < 1e-12f) {
            step[i] = 0;
            tMax[i] = Inf;
            tDelta[i] = Inf;
            continue;
        }
        step[i] = direction[i] > 0.0f ? 1 : -1;
        float boundary = static_cast<float>(cell[i] + (step[i] > 0 ? 1 : 0)) * _cellSize;
        tMax[i] = (boundary - start[i]) / direction[i];
        tDelta[i] = _cellSize / std::fabs(direction[i]);
    }
    visitAround(Cell{cell[0], cell[1], cell[2]});
    for (int64_t n = 0, count = static_cast<int64_t>(steps); n < count; ++n) {
        int axis = 0;
        for (int i = 1; i < 3; ++i) {
            if (tMax[i] < tMax[axis]) {
                axis = i;
            }
        }
        if (tMax[axis] == Inf) {
            // Rounding left an axis short of the last cell: finish along the remaining axes.
            for (int i = 0; i < 3; ++i) {
                if (cell[i] != target[i]) {
                    axis = i;
                    step[i] = target[i] > cell[i] ? 1 : -1;
                    break;
                }
            }
        }
        cell[axis] += step[axis];
        if (cell[axis] == target[axis]) {
            tMax[axis] = Inf;
        } else {
            tMax[axis] += tDelta[axis];
        }
        visitAround(Cell{cell[0], cell[1], cell[2]});
    }
}

} // namespace Platform
