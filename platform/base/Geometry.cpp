/*
 * Builds planes and axis-aligned boxes and answers ray, containment and overlap queries on them,
 * plus one spline evaluation. Plane intersection turns the signed ray distance from Raycast into a
 * point. Box edits go through SetMinMax, which converts corners back to the stored centre and half
 * size.
 */
#include "platform/base/Geometry.h"

namespace Platform {

// The distance initialiser reads the normalised member, so normal must stay declared before
// distance.
Plane::Plane(const Vec3& a, const Vec3& b, const Vec3& c)
    : normal(Maths::Normalize(Maths::Cross(b - a, c - a))), distance(-Maths::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Maths::Dot(ray.direction, normal);
    // Negated signed distance of the origin: from height 5 above a ground plane, straight down, -5
    // / -1 gives enter 5.
    const float toPlane = -Maths::Dot(ray.origin, normal) - distance;
    if (Maths::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    // An origin exactly on the plane gives 0 and so counts as no hit.
    return enter > 0.0f;
}

std::optional<Vec3> Plane::Intersect(const Ray& ray) const {
    float enter = 0.0f;
    if (!Raycast(ray, enter)) {
        return std::nullopt;
    }
    return ray.GetPoint(enter);
}

Bounds Bounds::FromMinMax(const Vec3& min, const Vec3& max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

// Corners are not reordered, so min must not exceed max on any axis.
void Bounds::SetMinMax(const Vec3& min, const Vec3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(const Vec3& point) const {
    const Vec3 min = Min();
    const Vec3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z && point.z <= max.z;
}

// A default box is a point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(const Vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) { SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max())); }

bool Bounds::Intersects(const Bounds& other) const {
    const Vec3 min = Min(), max = Max(), otherMin = other.Min(), otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y && min.z <= otherMax.z &&
           max.z >= otherMin.z;
}

Vec3 Bounds::ClosestPoint(const Vec3& point) const { return glm::clamp(point, Min(), Max()); }

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    // Slab test.
    float nearest = -Maths::Infinity;
    float farthest = Maths::Infinity;
    const Vec3 min = Min(), max = Max();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A ray parallel to this slab never crosses its faces, so it can hit only if it starts
        // between them; skipping also avoids dividing by almost zero.
        if (std::fabs(direction) < 1e-12f) {
            if (origin < min[axis] || origin > max[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (min[axis] - origin) / direction;
        float t2 = (max[axis] - origin) / direction;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        nearest = std::max(nearest, t1);
        farthest = std::min(farthest, t2);
        // The ray must be inside all slabs at once; entering one after leaving another is a miss.
        if (nearest > farthest) {
            return std::nullopt;
        }
    }
    if (farthest < 0.0f) {
        return std::nullopt;
    }
    return std::max(nearest, 0.0f);
}

namespace Maths {

// At t = 1 the p0 and p3 terms cancel, leaving p2.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 + (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

} // namespace Maths

} // namespace Platform
