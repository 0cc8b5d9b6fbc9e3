#pragma once

#include "platform/async/Lifetime.h"
#include "platform/base/Geometry.h"
#include "platform/base/ServiceSlot.h"
#include "platform/physics/CollisionShapes.h"
#include "platform/physics/UniformGrid.h"
#include "platform/scene/LayerNames.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Platform {

class Collider; // the scene component that owns a collider record, if any (Collider.h)

// Handle of a collider record; stale once the record is removed (its slot gets a new generation).
struct ColliderId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;

    bool IsValid() const { return index != UINT32_MAX; }
    bool operator==(const ColliderId&) const = default;
};

struct ColliderDesc {
    ColliderShape shape;
    ColliderPose pose;
    int layer = LayerNames::DefaultLayer;
    bool enabled = true;
    Collider* component = nullptr;
};

struct RaycastHit {
    ColliderId colliderId;
    Collider* collider = nullptr;
    // Along the (normalised) direction from the origin; 0 for a collider overlapping the start.
    float distance = 0.0f;
    // Contact point on the collider's surface and the surface normal there. For a collider that
    // overlaps the start of a sphere cast: the collider's point nearest the origin (the origin
    // itself when inside) and the reversed cast direction.
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// The collision world of a run: collider records (shape, pose, layer, enabled flag, owner),
// a uniform-grid broad phase and the scene queries. It knows nothing of scene objects; collider
// components keep their records up to date during the frame's physics bookkeeping.
//
// Query rules:
//  - Only enabled colliders on a layer of the mask are found.
//  - Results are ordered by distance, then by collider creation order; overlap queries (all at
//    distance 0) are in creation order. With a buffer of N entries, the nearest (first) N are kept.
//  - Directions are normalised; a direction shorter than 1e-5 casts nothing (a sphere cast still
//    reports what overlaps its start). A negative or NaN distance finds nothing; an infinite one
//    is allowed. A negative sphere radius counts as 0.
//  - A ray that starts inside a collider does not hit it; a sphere cast reports every collider
//    it overlaps at its start as a hit at distance 0 (so a cast of distance 0 is an overlap test).
//  - Touching counts as overlapping.
//  - No query allocates, except the vector-returning convenience forms.
class PhysicsWorld {
public:
    struct Settings {
        float cellSize = 2.0f;
    };

    PhysicsWorld();
    explicit PhysicsWorld(Settings settings);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the run, installed with a Scope; nullptr when none is.
    static PhysicsWorld* Current() { return ServiceSlot<PhysicsWorld>::Get(); }
    // The world of the run; throws InvalidOperationException when none is installed.
    static PhysicsWorld& Require() { return ServiceSlot<PhysicsWorld>::Require("PhysicsWorld"); }
    using Scope = ServiceSlot<PhysicsWorld>::Scope;

    // Reads as gone once the world is destroyed (components that outlive it check it).
    WeakRef<PhysicsWorld> Weak() noexcept { return _life.Weak(this); }

    LayerNames& Layers() { return *_layers; }
    const LayerNames& Layers() const { return *_layers; }
    // The run shares one layer table between physics and rendering.
    void ShareLayers(LayerNames& table) noexcept { _layers = &table; }

    // Records. Accessors and setters throw KeyNotFoundException for a stale id; a layer outside
    // 0..31 throws ArgumentOutOfRangeException.
    ColliderId Add(const ColliderDesc& desc);
    // False when the id is already stale.
    bool Remove(ColliderId id);
    bool Contains(ColliderId id) const;
    size_t ColliderCount() const { return _liveCount; }

    void SetPose(ColliderId id, const ColliderPose& pose);
    void SetShape(ColliderId id, const ColliderShape& shape);
    void SetLayer(ColliderId id, int layer);
    void SetEnabled(ColliderId id, bool enabled);
    // SetLayer and SetEnabled in one look-up (the frame's bookkeeping does both for every collider).
    void SetLayerAndEnabled(ColliderId id, int layer, bool enabled);
    void SetComponent(ColliderId id, Collider* component);

    const ColliderShape& Shape(ColliderId id) const { return Get(id).shape; }
    const ColliderPose& Pose(ColliderId id) const { return Get(id).pose; }
    int Layer(ColliderId id) const { return Get(id).layer; }
    bool Enabled(ColliderId id) const { return Get(id).enabled; }
    Collider* Component(ColliderId id) const { return Get(id).component; }
    const WorldShape& Placed(ColliderId id) const { return Get(id).placed; }
    const Aabb& WorldBox(ColliderId id) const { return Get(id).placed.bounds; }
    // The world bounds as the game reads them (centre and extents).
    Platform::Bounds Bounds(ColliderId id) const {
        const Aabb& box = WorldBox(id);
        return Platform::Bounds::FromMinMax(box.min, box.max);
    }

    // Every live record's component (records without one are skipped), in slot order. The
    // bookkeeping pass walks it; a visit may change records but must not add or remove any.
    // `ahead` is shown the component a few records on, so a visit that reads memory of its own
    // (the collider's transform) can ask for it early; the components themselves are asked for
    // further ahead still.
    template <class Visit, class Ahead>
    void ForEachComponent(Visit&& visit, Ahead&& ahead) const;

    // Ray from origin along direction, up to maxDistance. Returns the number of hits written.
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                   std::span<RaycastHit> hits) const;
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                                       int maxHits) const;
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      uint32_t layerMask = LayerNames::DefaultRaycastLayers) const;
    // The same along a ray, e.g. a pointer's ray from a camera through a screen point: the
    // nearest hit, or every hit nearest first.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Maths::Infinity,
                                      uint32_t layerMask = LayerNames::DefaultRaycastLayers) const {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
    }
    int RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, std::span<RaycastHit> hits) const {
        return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, hits);
    }

    int SphereCastAll(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance, uint32_t layerMask,
                      std::span<RaycastHit> hits) const;
    std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance,
                                          uint32_t layerMask, int maxHits) const;

    int OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask, std::span<ColliderId> results) const;
    int OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask, std::span<Collider*> results) const;
    int OverlapBox(const OrientedBox& box, uint32_t layerMask, std::span<ColliderId> results) const;
    int OverlapBox(const OrientedBox& box, uint32_t layerMask, std::span<Collider*> results) const;

    // The same queries without the broad phase: every collider is tested. Kept for tests and
    // as a reference; not for per-frame use.
    int RaycastAllBruteForce(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                             std::span<RaycastHit> hits) const;
    int SphereCastAllBruteForce(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance, uint32_t layerMask,
                                std::span<RaycastHit> hits) const;
    int OverlapSphereBruteForce(const glm::vec3& centre, float radius, uint32_t layerMask, std::span<ColliderId> results) const;
    int OverlapBoxBruteForce(const OrientedBox& box, uint32_t layerMask, std::span<ColliderId> results) const;

private:
    struct Record {
        ColliderShape shape;
        ColliderPose pose;
        WorldShape placed;
        int layer = 0;
        bool enabled = true;
        bool alive = false;
        uint32_t generation = 0;
        uint64_t order = 0;
        Collider* component = nullptr;
    };
    struct Candidate {
        float distance;
        uint64_t order;
        uint32_t slot;
        glm::vec3 point;
        glm::vec3 normal;
    };
    struct Cast {
        glm::vec3 origin;
        glm::vec3 direction; // unit, or zero
        float radius;
        float maxDistance;
        uint32_t mask;
        bool startOverlapsHit;
    };

    const Record& Get(ColliderId id) const;
    Record& Get(ColliderId id);
    bool Passes(const Record& r, uint32_t mask) const { return r.alive && r.enabled && LayerNames::Contains(mask, r.layer); }
    void TestCast(uint32_t slot, const Cast& cast) const;
    int FinishCast(std::span<RaycastHit> hits) const;
    template <class Out>
    int FinishOverlap(std::span<Out> results) const;
    std::optional<Cast> PrepareCast(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance, uint32_t mask,
                                    bool startOverlapsHit) const;
    void CollectCast(const Cast& cast, bool bruteForce) const;
    void CollectSphere(const glm::vec3& centre, float radius, uint32_t mask, bool bruteForce) const;
    void CollectBox(const OrientedBox& box, uint32_t mask, bool bruteForce) const;
    ColliderId IdOf(uint32_t slot) const { return ColliderId{slot, _records[slot].generation}; }

    Lifetime _life;
    LayerNames _ownLayers;
    LayerNames* _layers = &_ownLayers;
    UniformGrid _grid;
    std::vector<Record> _records;
    std::vector<uint32_t> _free;
    size_t _liveCount = 0;
    uint64_t _nextOrder = 1;
    mutable std::vector<Candidate> _candidates;
    mutable std::vector<uint32_t> _slotScratch;
};

template <class Visit, class Ahead>
void PhysicsWorld::ForEachComponent(Visit&& visit, Ahead&& ahead) const {
    constexpr size_t ComponentAhead = 8;
    constexpr size_t AheadAhead = 4;
    const size_t count = _records.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + ComponentAhead < count) {
            __builtin_prefetch(_records[i + ComponentAhead].component);
        }
        if (i + AheadAhead < count) {
            if (const Record& later = _records[i + AheadAhead]; later.alive && later.component) {
                ahead(later.component);
            }
        }
        if (const Record& r = _records[i]; r.alive && r.component) {
            visit(r.component);
        }
    }
}

} // namespace Platform
