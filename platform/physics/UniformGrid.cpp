#include "platform/physics/UniformGrid.h"

#include "platform/base/Exceptions.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform {

UniformGrid::UniformGrid(float cellSize, int bucketCountLog2) {
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        throw ArgumentOutOfRangeException("Grid cell size must be a positive number");
    }
    if (bucketCountLog2 < 1 || bucketCountLog2 > 24) {
        throw ArgumentOutOfRangeException("Grid bucket count must be 2^1 .. 2^24");
    }
    _cellSize = cellSize;
    _inverseCellSize = 1.0f / cellSize;
    _bucketMask = (1u << bucketCountLog2) - 1u;
    _buckets.resize(size_t(1) << bucketCountLog2);
}

UniformGrid::Cell UniformGrid::CellOf(const glm::vec3& p) const {
    // Clamp so that far-away (or infinite) coordinates stay representable.
    constexpr float Limit = 1e9f;
#if defined(__SSE2__)
    // The three axes at once (every moving collider asks twice a frame), with the scalar form's
    // results: the same product, clamp, truncation and floor, and NaN to cell 0.
    const __m128 scaled = _mm_mul_ps(_mm_setr_ps(p.x, p.y, p.z, 0.0f), _mm_set1_ps(_inverseCellSize));
    const __m128 real = _mm_cmpord_ps(scaled, scaled);
    const __m128 c = _mm_min_ps(_mm_max_ps(scaled, _mm_set1_ps(-Limit)), _mm_set1_ps(Limit));
    const __m128i truncated = _mm_cvttps_epi32(c);
    // A truncation above its value went up (a negative one): one cell down.
    const __m128i floored = _mm_add_epi32(truncated, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(truncated), c)));
    alignas(16) int32_t cell[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(cell), _mm_and_si128(floored, _mm_castps_si128(real)));
    return Cell{cell[0], cell[1], cell[2]};
#else
    auto axis = [&](float v) {
        const float c = std::clamp(v * _inverseCellSize, -Limit, Limit);
        if (std::isnan(c)) {
            return 0;
        }
        // A floor without the library call (every collider asks twice a frame); the clamp keeps
        // c inside int's range.
        const int truncated = static_cast<int>(c);
        return static_cast<float>(truncated) > c ? truncated - 1 : truncated;
    };
    return Cell{axis(p.x), axis(p.y), axis(p.z)};
#endif
}

uint32_t UniformGrid::NextStamp() const {
    if (++_stamp == 0) {
        std::fill(_stamps.begin(), _stamps.end(), 0u);
        _stamp = 1;
    }
    return _stamp;
}

void UniformGrid::Link(uint32_t item) {
    ItemInfo& info = _info[item];
    info.lo = CellOf(info.bounds.min);
    info.hi = CellOf(info.bounds.max);
    info.large = CellCount(info.lo, info.hi) > static_cast<double>(LargeItemCells);
    if (info.large) {
        _large.push_back(item);
        return;
    }
    for (int x = info.lo.x; x <= info.hi.x; ++x) {
        for (int y = info.lo.y; y <= info.hi.y; ++y) {
            for (int z = info.lo.z; z <= info.hi.z; ++z) {
                Bucket(x, y, z).push_back(item);
            }
        }
    }
}

void UniformGrid::Unlink(uint32_t item) {
    ItemInfo& info = _info[item];
    auto eraseOne = [item](std::vector<uint32_t>& list) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    if (info.large) {
        // The large list keeps its order, so a query over it stays in a stable order.
        _large.erase(std::find(_large.begin(), _large.end(), item));
        return;
    }
    for (int x = info.lo.x; x <= info.hi.x; ++x) {
        for (int y = info.lo.y; y <= info.hi.y; ++y) {
            for (int z = info.lo.z; z <= info.hi.z; ++z) {
                eraseOne(Bucket(x, y, z));
            }
        }
    }
}

void UniformGrid::Insert(uint32_t item, const Aabb& bounds) {
    if (item >= _info.size()) {
        _info.resize(item + 1);
        _stamps.resize(item + 1, 0u);
    }
    ItemInfo& info = _info[item];
    if (info.present) {
        throw InvalidOperationException("Grid item " + std::to_string(item) + " is already present");
    }
    info.present = true;
    info.bounds = bounds;
    info.dense = static_cast<uint32_t>(_dense.size());
    _dense.push_back(item);
    Link(item);
    if (_dense.size() == 1) {
        _occupied = bounds;
        _occupiedDirty = false;
    } else if (!_occupiedDirty) {
        _occupied.Encapsulate(bounds);
    }
}

void UniformGrid::Update(uint32_t item, const Aabb& bounds) {
    if (!Contains(item)) {
        throw InvalidOperationException("Grid item " + std::to_string(item) + " is not present");
    }
    ItemInfo& info = _info[item];
    Cell lo = CellOf(bounds.min);
    Cell hi = CellOf(bounds.max);
    bool sameCells =
        lo.x == info.lo.x && lo.y == info.lo.y && lo.z == info.lo.z && hi.x == info.hi.x && hi.y == info.hi.y && hi.z == info.hi.z;
    if (!sameCells) {
        Unlink(item);
        info.bounds = bounds;
        Link(item);
    } else {
        info.bounds = bounds;
    }
    // The occupied box only has to contain every item, so a move just grows it; removals
    // tighten it again.
    if (!_occupiedDirty) {
        _occupied.Encapsulate(bounds);
    }
}

void UniformGrid::Remove(uint32_t item) {
    if (!Contains(item)) {
        return;
    }
    Unlink(item);
    ItemInfo& info = _info[item];
    uint32_t moved = _dense.back();
    _dense[info.dense] = moved;
    _info[moved].dense = info.dense;
    _dense.pop_back();
    info.present = false;
    _occupiedDirty = true;
}

const Aabb& UniformGrid::OccupiedBounds() const {
    if (_occupiedDirty && !_dense.empty()) {
        _occupied = _info[_dense.front()].bounds;
        for (uint32_t item : _dense) {
            _occupied.Encapsulate(_info[item].bounds);
        }
        _occupiedDirty = false;
    }
    return _occupied;
}

} // namespace Platform
