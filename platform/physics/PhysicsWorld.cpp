/*
 * Keeps collider records in a slot array and answers ray, sphere and box queries over them.
 * Adding, moving or reshaping a collider rebuilds or shifts its placed shape and hands the new
 * bounds to the grid, which must stay in step because queries use it to choose which slots to
 * test. A query checks its input, collects matches into the shared _candidates buffer through the
 * grid or a walk over all slots, then sorts them into the caller's span. Since even const queries
 * write that buffer, two queries on one world must not run at the same time.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace Platform {

namespace {

// NaN makes comparisons false, so an unchecked NaN origin would slip through the early exits of
// SegmentMeetsBox and count as a match.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerNames::Count) {
        throw ArgumentOutOfRangeException("Collider layer " + std::to_string(layer) + " is outside 0..31");
    }
}

// Does the segment origin + direction * [0, length] come within the box?
bool SegmentMeetsBox(const glm::vec3& origin, const glm::vec3& direction, float length, const Aabb& box) {
    float t0 = 0.0f;
    float t1 = length;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of planes never crosses them, so only the origin
        // decides. Dividing here could give 0 times infinity, a NaN, when the origin lies exactly
        // on a face.
        if (std::fabs(direction[i]) < 1e-12f) {
            if (origin[i] < box.min[i] || origin[i] > box.max[i]) {
                return false;
            }
            continue;
        }
        float inv = 1.0f / direction[i];
        float a = (box.min[i] - origin[i]) * inv;
        float b = (box.max[i] - origin[i]) * inv;
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        // The strict comparison lets a segment that only touches a face, edge or corner count as
        // meeting the box.
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

Aabb BoundsOf(const OrientedBox& box) {
    glm::mat3 axes = glm::mat3_cast(glm::normalize(box.rotation));
    glm::vec3 he = glm::abs(box.halfExtents);
    glm::vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) {
        extent += glm::abs(axes[i]) * he[i];
    }
    return {box.centre - extent, box.centre + extent};
}

} // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}

// The grid's constructor throws ArgumentOutOfRangeException for a cell size that is zero, negative
// or not finite.
PhysicsWorld::PhysicsWorld(Settings settings) : _grid(settings.cellSize) {}

const PhysicsWorld::Record& PhysicsWorld::Get(ColliderId id) const {
    // The generation tells a slot's present record from an earlier one: after a removal and reuse
    // the index matches again, but the old id still carries the lower generation.
    if (id.index >= _records.size() || !_records[id.index].alive || _records[id.index].generation != id.generation) {
        throw KeyNotFoundException("No collider record " + std::to_string(id.index) + "/" + std::to_string(id.generation) +
                                   " in the physics world");
    }
    return _records[id.index];
}

// Casting const away is allowed because this overload is only called on a non-const world.
PhysicsWorld::Record& PhysicsWorld::Get(ColliderId id) { return const_cast<Record&>(static_cast<const PhysicsWorld*>(this)->Get(id)); }

bool PhysicsWorld::Contains(ColliderId id) const {
    return id.index < _records.size() && _records[id.index].alive && _records[id.index].generation == id.generation;
}

// May grow the record vector, so references obtained earlier from Shape, Pose, Placed or WorldBox
// must not be held across a call.
ColliderId PhysicsWorld::Add(const ColliderDesc& desc) {
    // Checked before a slot is taken, so a bad layer throws with the world unchanged.
    CheckLayer(desc.layer);
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& r = _records[slot];
    r.shape = desc.shape;
    r.pose = desc.pose;
    r.placed = Collision::Place(desc.shape, desc.pose);
    r.layer = desc.layer;
    r.enabled = desc.enabled;
    r.component = desc.component;
    r.alive = true;
    // Creation order has its own counter because slots are reused. If slots 0, 1 and 2 hold orders
    // 1, 2 and 3 and slot 0 is removed and filled again, its new record gets order 4 and sorts
    // last among equal distances.
    r.order = _nextOrder++;
    _grid.Insert(slot, r.placed.bounds);
    ++_liveCount;
    return IdOf(slot);
}

bool PhysicsWorld::Remove(ColliderId id) {
    if (!Contains(id)) {
        return false;
    }
    Record& r = _records[id.index];
    _grid.Remove(id.index);
    r.alive = false;
    r.component = nullptr;
    // Raised at removal rather than at reuse, so the id is stale at once and Add can leave the
    // generation alone.
    ++r.generation;
    _free.push_back(id.index);
    --_liveCount;
    return true;
}

void PhysicsWorld::SetPose(ColliderId id, const ColliderPose& pose) {
    Record& r = Get(id);
    if (r.pose == pose) {
        return;
    }
    // A walk moves the position only: the rotation's part of the placed shape stays as it was.
    const bool moveOnly = std::memcmp(&r.pose.rotation, &pose.rotation, sizeof pose.rotation) == 0 &&
                          std::memcmp(&r.pose.scale, &pose.scale, sizeof pose.scale) == 0;
    // Stored only after the comparison above, which needs the old pose. That comparison is
    // bitwise, so 0 against -0 counts as a change and merely takes the full placement.
    r.pose = pose;
    if (moveOnly) {
        Collision::MoveTo(r.placed, r.pose.position);
    } else {
        r.placed = Collision::Place(r.shape, r.pose);
    }
    // Runs even for small moves, but the grid relinks the item only when its cell range changes.
    // With a cell size of 2, bounds from x = 2.1 to 3.9 moved by 0.05 stay in cell 1, and just the
    // stored bounds are replaced.
    _grid.Update(id.index, r.placed.bounds);
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    Record& r = Get(id);
    r.shape = shape;
    r.placed = Collision::Place(r.shape, r.pose);
    _grid.Update(id.index, r.placed.bounds);
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    CheckLayer(layer);
    Get(id).layer = layer;
}

// Layer and enabled flag are not stored in the grid; Passes reads them from the record during each
// query, so changing them needs no grid update.
void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) { Get(id).enabled = enabled; }

void PhysicsWorld::SetLayerAndEnabled(ColliderId id, int layer, bool enabled) {
    Record& r = Get(id);
    // A stored layer has already passed CheckLayer, so the range check is needed only for a
    // different one. If it throws, the enabled flag is left as it was too.
    if (r.layer != layer) {
        CheckLayer(layer);
        r.layer = layer;
    }
    r.enabled = enabled;
}

void PhysicsWorld::SetComponent(ColliderId id, Collider* component) { Get(id).component = component; }

// ---- casts ----

std::optional<PhysicsWorld::Cast> PhysicsWorld::PrepareCast(const glm::vec3& origin, const glm::vec3& direction, float radius,
                                                            float maxDistance, uint32_t mask, bool startOverlapsHit) const {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f || std::isnan(radius)) {
        return std::nullopt;
    }
    // Clamping comes before the finite check below, so a radius of minus infinity becomes 0 while
    // plus infinity is refused.
    Cast cast{origin, glm::vec3(0.0f), std::max(radius, 0.0f), maxDistance, mask, startOverlapsHit};
    if (!std::isfinite(cast.radius)) {
        return std::nullopt;
    }
    float len = glm::length(direction);
    // A unit direction makes distances along the cast world units: (3, 0, 4) has length 5 and
    // becomes (0.6, 0, 0.8). A shorter direction stays exactly zero, which TestCast and
    // CollectCast take to mean a cast that does not move.
    if (len >= 1e-5f) {
        cast.direction = direction / len;
    } else if (!startOverlapsHit) {
        return std::nullopt;
    }
    return cast;
}

void PhysicsWorld::TestCast(uint32_t slot, const Cast& cast) const {
    const Record& r = _records[slot];
    if (!Passes(r, cast.mask)) {
        return;
    }
    bool moving = cast.direction != glm::vec3(0.0f);
    // Growing the bounds by the radius turns the moving sphere into a segment against a larger
    // box. This is only a cheap rejection: near corners the grown box takes in more than the
    // sphere can touch, and the exact tests below decide.
    Aabb reach = r.placed.bounds.Expanded(cast.radius);
    if (moving ? !SegmentMeetsBox(cast.origin, cast.direction, cast.maxDistance, reach) : !reach.Contains(cast.origin)) {
        return;
    }
    if (Collision::OverlapsSphere(r.placed, cast.origin, cast.radius)) {
        if (cast.startOverlapsHit) {
            // For a cast that does not move, the reversed direction, and so the normal, is zero.
            _candidates.push_back({0.0f, r.order, slot, Collision::ClosestPoint(r.placed, cast.origin), -cast.direction});
        }
        return; // a ray starting inside a collider does not hit it
    }
    if (!moving) {
        return;
    }
    std::optional<float> t = Collision::Sweep(r.placed, cast.origin, cast.direction, cast.radius, cast.maxDistance);
    if (!t) {
        return;
    }
    glm::vec3 centre = cast.origin + cast.direction * *t;
    // A sphere's centre is still one radius from the surface at the moment of contact, so the
    // contact is looked up from there; a ray's end point is itself the contact.
    glm::vec3 contact = cast.radius > 0.0f ? Collision::ClosestPoint(r.placed, centre) : centre;
    _candidates.push_back({*t, r.order, slot, contact, Collision::SurfaceNormal(r.placed, contact)});
}

void PhysicsWorld::CollectCast(const Cast& cast, bool bruteForce) const {
    // Clearing keeps the capacity, so the buffer is reused from one query to the next.
    _candidates.clear();
    auto test = [&](uint32_t slot) { TestCast(slot, cast); };
    if (bruteForce) {
        for (uint32_t slot = 0; slot < _records.size(); ++slot) {
            test(slot);
        }
    } else if (cast.direction == glm::vec3(0.0f)) {
        // A zero direction gives no segment to walk, so the cells around the start sphere are
        // visited instead.
        _grid.QueryBox(Aabb{cast.origin, cast.origin}.Expanded(cast.radius), test);
    } else {
        _grid.QuerySegment(cast.origin, cast.direction, cast.maxDistance, cast.radius, test);
    }
}

// Sorts just the n hits that fit the span and leaves entries past n untouched. Creation orders are
// unique, so ties have one answer whatever order the slots were visited in. Distances 5, 2 and 2
// with orders 1, 3 and 2 and room for two give order 2, then order 3.
int PhysicsWorld::FinishCast(std::span<RaycastHit> hits) const {
    auto less = [](const Candidate& a, const Candidate& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
    };
    size_t n = std::min(_candidates.size(), hits.size());
    std::partial_sort(_candidates.begin(), _candidates.begin() + static_cast<std::ptrdiff_t>(n), _candidates.end(), less);
    for (size_t i = 0; i < n; ++i) {
        const Candidate& c = _candidates[i];
        hits[i] = RaycastHit{IdOf(c.slot), _records[c.slot].component, c.distance, c.point, c.normal};
    }
    return static_cast<int>(n);
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                             std::span<RaycastHit> hits) const {
    auto cast = PrepareCast(origin, direction, 0.0f, maxDistance, layerMask, false);
    if (!cast || hits.empty()) {
        return 0;
    }
    CollectCast(*cast, false);
    return FinishCast(hits);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                                                 int maxHits) const {
    // The full maxHits entries are allocated before the query and then cut to the number found; a
    // negative maxHits counts as 0 and gives an empty result.
    std::vector<RaycastHit> hits(static_cast<size_t>(std::max(maxHits, 0)));
    hits.resize(static_cast<size_t>(RaycastAll(origin, direction, maxDistance, layerMask, std::span(hits))));
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                uint32_t layerMask) const {
    RaycastHit hit;
    // A span of one entry keeps only the nearest hit.
    if (RaycastAll(origin, direction, maxDistance, layerMask, std::span(&hit, 1)) == 0) {
        return std::nullopt;
    }
    return hit;
}

int PhysicsWorld::SphereCastAll(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance, uint32_t layerMask,
                                std::span<RaycastHit> hits) const {
    // The last argument makes start overlaps count, so even with radius 0 this differs from
    // RaycastAll for a collider around the origin.
    auto cast = PrepareCast(origin, direction, radius, maxDistance, layerMask, true);
    if (!cast || hits.empty()) {
        return 0;
    }
    CollectCast(*cast, false);
    return FinishCast(hits);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance,
                                                    uint32_t layerMask, int maxHits) const {
    std::vector<RaycastHit> hits(static_cast<size_t>(std::max(maxHits, 0)));
    hits.resize(static_cast<size_t>(SphereCastAll(origin, direction, radius, maxDistance, layerMask, std::span(hits))));
    return hits;
}

int PhysicsWorld::RaycastAllBruteForce(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                                       std::span<RaycastHit> hits) const {
    auto cast = PrepareCast(origin, direction, 0.0f, maxDistance, layerMask, false);
    if (!cast || hits.empty()) {
        return 0;
    }
    // Only this flag differs from RaycastAll, so both share the same tests and sorting.
    CollectCast(*cast, true);
    return FinishCast(hits);
}

int PhysicsWorld::SphereCastAllBruteForce(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance,
                                          uint32_t layerMask, std::span<RaycastHit> hits) const {
    auto cast = PrepareCast(origin, direction, radius, maxDistance, layerMask, true);
    if (!cast || hits.empty()) {
        return 0;
    }
    CollectCast(*cast, true);
    return FinishCast(hits);
}

// ---- overlaps ----

void PhysicsWorld::CollectSphere(const glm::vec3& centre, float radius, uint32_t mask, bool bruteForce) const {
    _candidates.clear();
    Aabb box = Aabb{centre, centre}.Expanded(radius);
    auto test = [&](uint32_t slot) {
        const Record& r = _records[slot];
        if (Passes(r, mask) && r.placed.bounds.Intersects(box) && Collision::OverlapsSphere(r.placed, centre, radius)) {
            // Distance, point and normal are placeholders: FinishOverlap reads only the order and
            // the slot.
            _candidates.push_back({0.0f, r.order, slot, glm::vec3(0.0f), glm::vec3(0.0f)});
        }
    };
    if (bruteForce) {
        for (uint32_t slot = 0; slot < _records.size(); ++slot) {
            test(slot);
        }
    } else {
        _grid.QueryBox(box, test);
    }
}

void PhysicsWorld::CollectBox(const OrientedBox& box, uint32_t mask, bool bruteForce) const {
    _candidates.clear();
    Aabb bounds = BoundsOf(box);
    auto test = [&](uint32_t slot) {
        const Record& r = _records[slot];
        // Cheap checks come first, so the exact box test runs only for colliders whose bounds meet
        // those of the box.
        if (Passes(r, mask) && r.placed.bounds.Intersects(bounds) && Collision::OverlapsBox(r.placed, box)) {
            _candidates.push_back({0.0f, r.order, slot, glm::vec3(0.0f), glm::vec3(0.0f)});
        }
    };
    if (bruteForce) {
        for (uint32_t slot = 0; slot < _records.size(); ++slot) {
            test(slot);
        }
    } else {
        _grid.QueryBox(bounds, test);
    }
}

template <class Out>
int PhysicsWorld::FinishOverlap(std::span<Out> results) const {
    auto less = [](const Candidate& a, const Candidate& b) { return a.order < b.order; };
    size_t n = std::min(_candidates.size(), results.size());
    std::partial_sort(_candidates.begin(), _candidates.begin() + static_cast<std::ptrdiff_t>(n), _candidates.end(), less);
    for (size_t i = 0; i < n; ++i) {
        // The branch is chosen at compile time, since an id cannot be assigned to a Collider
        // pointer.
        if constexpr (std::is_same_v<Out, ColliderId>) {
            results[i] = IdOf(_candidates[i].slot);
        } else {
            // A record without a component writes a null entry that still counts in the returned
            // total, so callers of the pointer form must expect nulls.
            results[i] = _records[_candidates[i].slot].component;
        }
    }
    return static_cast<int>(n);
}

namespace {
bool ValidSphere(const glm::vec3& centre, float radius) { return Finite(centre) && std::isfinite(radius); }
bool ValidBox(const OrientedBox& box) {
    glm::vec4 q(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w);
    // The squared length is not finite if a component is NaN or infinite, so one test covers all
    // four. The lower limit refuses rotations of length 1e-6 or less, which BoundsOf could not
    // normalise reliably; other lengths than 1 are accepted.
    return Finite(box.centre) && Finite(box.halfExtents) && std::isfinite(glm::dot(q, q)) && glm::dot(q, q) > 1e-12f;
}
} // namespace

int PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask, std::span<ColliderId> results) const {
    if (!ValidSphere(centre, radius) || results.empty()) {
        return 0;
    }
    CollectSphere(centre, std::max(radius, 0.0f), layerMask, false);
    return FinishOverlap(results);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask, std::span<Collider*> results) const {
    if (!ValidSphere(centre, radius) || results.empty()) {
        return 0;
    }
    CollectSphere(centre, std::max(radius, 0.0f), layerMask, false);
    return FinishOverlap(results);
}

int PhysicsWorld::OverlapSphereBruteForce(const glm::vec3& centre, float radius, uint32_t layerMask, std::span<ColliderId> results) const {
    if (!ValidSphere(centre, radius) || results.empty()) {
        return 0;
    }
    CollectSphere(centre, std::max(radius, 0.0f), layerMask, true);
    return FinishOverlap(results);
}

int PhysicsWorld::OverlapBox(const OrientedBox& box, uint32_t layerMask, std::span<ColliderId> results) const {
    if (!ValidBox(box) || results.empty()) {
        return 0;
    }
    CollectBox(box, layerMask, false);
    return FinishOverlap(results);
}

int PhysicsWorld::OverlapBox(const OrientedBox& box, uint32_t layerMask, std::span<Collider*> results) const {
    if (!ValidBox(box) || results.empty()) {
        return 0;
    }
    CollectBox(box, layerMask, false);
    return FinishOverlap(results);
}

int PhysicsWorld::OverlapBoxBruteForce(const OrientedBox& box, uint32_t layerMask, std::span<ColliderId> results) const {
    if (!ValidBox(box) || results.empty()) {
        return 0;
    }
    CollectBox(box, layerMask, true);
    return FinishOverlap(results);
}

} // namespace Platform
