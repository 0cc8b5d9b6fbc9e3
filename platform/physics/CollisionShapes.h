#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>

namespace Platform {

enum class ColliderKind : uint8_t { Sphere, Box, Capsule };

// Axis-aligned box in world space (min/max corners). Used for collider bounds and the broad phase.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Centre() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    bool Intersects(const Aabb& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y && min.z <= other.max.z &&
               max.z >= other.min.z;
    }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    Aabb Expanded(float amount) const { return {min - glm::vec3(amount), max + glm::vec3(amount)}; }
    void Encapsulate(const Aabb& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
};

// A collider's shape in its object's local space, as authored.
//  - Sphere: `centre`, `radius`.
//  - Box: `centre`, `size` (full edge lengths along the local axes).
//  - Capsule: `centre`, `radius`, `height` (end to end, caps included), `direction` (0 = X, 1 = Y,
//    2 = Z: the local axis it lies along).
struct ColliderShape {
    ColliderKind kind = ColliderKind::Sphere;
    glm::vec3 centre{0.0f};
    float radius = 0.5f;
    glm::vec3 size{1.0f};
    float height = 2.0f;
    int direction = 1;

    static ColliderShape Sphere(float radius, glm::vec3 centre = glm::vec3(0.0f)) {
        ColliderShape s;
        s.kind = ColliderKind::Sphere;
        s.radius = radius;
        s.centre = centre;
        return s;
    }
    static ColliderShape Box(glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f)) {
        ColliderShape s;
        s.kind = ColliderKind::Box;
        s.size = size;
        s.centre = centre;
        return s;
    }
    static ColliderShape Capsule(float radius, float height, int direction = 1, glm::vec3 centre = glm::vec3(0.0f)) {
        ColliderShape s;
        s.kind = ColliderKind::Capsule;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        s.centre = centre;
        return s;
    }
};

// Where the owner object is: world position, rotation and (lossy) world scale.
struct ColliderPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    bool operator==(const ColliderPose&) const = default;
};

// A box with its own orientation (an overlap-box query's volume).
struct OrientedBox {
    glm::vec3 centre{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A collider's shape placed in the world, ready for the narrow phase.
//  - Sphere: `centre`, `radius`. Radius scales by the largest absolute scale component.
//  - Box: `centre`, `axes` (columns: the box's local axes in world space), `halfExtents`;
//    the box follows the object's rotation and absolute scale.
//  - Capsule: segment `a`..`b` and `radius`; the radius scales by the larger of the two other
//    axes' scales, the height by its own axis' scale (never shorter than two radii).
struct WorldShape {
    ColliderKind kind = ColliderKind::Sphere;
    glm::vec3 centre{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
    float radius = 0.0f;
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    Aabb bounds;
    // Kept for a move that keeps the rotation and scale (MoveTo): the centre's offset from the
    // position, and the box's world half-extent or the capsule's half segment.
    glm::vec3 offset{0.0f};
    glm::vec3 reach{0.0f};
};

// Narrow-phase geometry shared by the physics world and its tests. `direction` arguments are unit
// vectors. Every function is total: degenerate sizes (0 radius, flat boxes) work as limits.
namespace Collision {

WorldShape Place(const ColliderShape& shape, const ColliderPose& pose);
// Place, in place, for a pose that differs from the one `placed` was made for only in its
// position (the rotation and scale the same to the bit): the same result, without the rotation's
// work or a copy of the shape.
void MoveTo(WorldShape& placed, const glm::vec3& position);

// Closest point of the solid shape to p (p itself when p is inside).
glm::vec3 ClosestPoint(const WorldShape& shape, const glm::vec3& p);
// Distance from p to the solid shape (0 inside).
float Distance(const WorldShape& shape, const glm::vec3& p);

// Outward surface normal at a surface point (best guess for points inside).
glm::vec3 SurfaceNormal(const WorldShape& shape, const glm::vec3& point);

// The first t in [0, maxDistance] at which a sphere of `radius` moving from `origin` along
// `direction` touches the shape, for an origin where the sphere does not touch it yet.
// With radius 0 this is a ray entering the shape.
std::optional<float> Sweep(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance);

bool OverlapsSphere(const WorldShape& shape, const glm::vec3& centre, float radius);
bool OverlapsBox(const WorldShape& shape, const OrientedBox& box);

// Squared distance between segment p..q and the box (0 when they touch).
float SegmentBoxDistanceSquared(const glm::vec3& p, const glm::vec3& q, const OrientedBox& box);

// Entry distance of a ray into primitives, origin outside (nullopt on a miss).
std::optional<float> RaySphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& centre, float radius);
std::optional<float> RayCapsule(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& a, const glm::vec3& b, float radius);
std::optional<float> RayBox(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& centre, const glm::mat3& axes,
                            const glm::vec3& halfExtents);

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);

} // namespace Collision

} // namespace Platform
