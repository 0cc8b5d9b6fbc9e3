#pragma once

#include "platform/base/Maths.h"

#include <optional>

namespace Platform {

// A half-line from an origin along a unit direction.
struct Ray {
    Ray() = default;
    // The direction is normalised (a zero direction stays zero).
    Ray(const Vec3& origin, const Vec3& direction) : origin(origin), direction(Maths::Normalize(direction)) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }

    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

// The points p with Dot(normal, p) + distance == 0; normal has unit length.
struct Plane {
    Plane() = default;
    Plane(const Vec3& normal, float distance) : normal(Maths::Normalize(normal)), distance(distance) {}
    Plane(const Vec3& normal, const Vec3& point) : normal(Maths::Normalize(normal)), distance(-Maths::Dot(this->normal, point)) {}
    // Through three points; the normal follows the left-handed winding (a, b, c clockwise seen
    // from the normal's side).
    Plane(const Vec3& a, const Vec3& b, const Vec3& c);

    float GetDistanceToPoint(const Vec3& point) const { return Maths::Dot(normal, point) + distance; }
    // Whether the point is on the side the normal points to.
    bool GetSide(const Vec3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vec3 ClosestPointOnPlane(const Vec3& point) const { return point - normal * GetDistanceToPoint(point); }

    // Distance along the ray to the plane. True when the ray hits it going forward; a ray
    // parallel to the plane gives false with enter 0; a hit behind the origin gives false with
    // the negative distance.
    bool Raycast(const Ray& ray, float& enter) const;
    // The hit point, or nullopt when Raycast is false.
    std::optional<Vec3> Intersect(const Ray& ray) const;

    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

// An axis-aligned box by centre and extents (half the size).
struct Bounds {
    Bounds() = default;
    Bounds(const Vec3& center, const Vec3& size) : center(center), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vec3& min, const Vec3& max);

    Vec3 Size() const { return extents * 2.0f; }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    void SetMinMax(const Vec3& min, const Vec3& max);

    // Inclusive of the faces.
    bool Contains(const Vec3& point) const;
    // Grows to include the point / the other box.
    void Encapsulate(const Vec3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis.
    void Expand(float amount) { extents += Vec3(amount * 0.5f); }
    bool Intersects(const Bounds& other) const;
    Vec3 ClosestPoint(const Vec3& point) const;
    float SqrDistance(const Vec3& point) const { return Maths::SqrMagnitude(ClosestPoint(point) - point); }
    // Distance along the ray to the box (0 when the origin is inside), or nullopt.
    std::optional<float> IntersectRay(const Ray& ray) const;

    bool operator==(const Bounds&) const = default;

    Vec3 center{0.0f};
    Vec3 extents{0.0f};
};

namespace Maths {

// The uniform Catmull-Rom spline point between p1 (t = 0) and p2 (t = 1).
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t);

// Moves along an arc about `center`: the offsets from the centre are slerped (angle and
// length), so a point circles the centre instead of cutting across.
inline Vec3 SlerpAround(const Vec3& center, const Vec3& from, const Vec3& to, float t) {
    return center + Slerp(from - center, to - center, t);
}

} // namespace Maths

} // namespace Platform
