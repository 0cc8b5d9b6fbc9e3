/*
 * Places authored collider shapes in the world and answers geometric queries on them: closest
 * point, distance, normal, sweep and overlap. Place does the work that depends on rotation and
 * scale and stores the results. FitToCentre derives the bounds and capsule ends from them, which
 * is why MoveTo can shift a shape by calling only that step. Box queries move the input into the
 * box's own frame, where the box is axis-aligned and centred at the origin. Sweeps become ray
 * tests against a shape grown by the moving sphere's radius, and capsules reduce to a segment with
 * a radius.
 */
#include "platform/physics/CollisionShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::Collision {

namespace {

constexpr float Tiny = 1e-12f;

float MaxComponent(const glm::vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// Returns a unit quaternion, or the identity when the squared length is tiny, infinite or NaN. The
// negated comparison is what catches NaN.
glm::quat SafeRotation(const glm::quat& q) {
    float len2 = glm::dot(q, q);
    if (!(len2 > Tiny) || !std::isfinite(len2)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return q / std::sqrt(len2);
}

// Ray against an axis-aligned box centred at the origin; entry t (0 when the origin is inside).
std::optional<float> RayCentredAabb(const glm::vec3& o, const glm::vec3& d, const glm::vec3& he) {
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, and dividing by d[i] would blow
        // up. It misses if it starts outside the pair; otherwise this axis sets no limit.
        if (std::fabs(d[i]) < Tiny) {
            if (o[i] < -he[i] || o[i] > he[i]) {
                return std::nullopt;
            }
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-he[i] - o[i]) * inv;
        float t2 = (he[i] - o[i]) * inv;
        // A negative direction meets the far face first, so the two are swapped to keep t1 as the
        // entry.
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The ray is inside the box only while it is between all three pairs of faces: from the
        // latest entry to the earliest exit. From x = -3 along +X with a half extent of 1, the X
        // faces give 2 and 4.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) {
            return std::nullopt;
        }
    }
    // The whole crossing lies behind the origin.
    if (tmax < 0.0f) {
        return std::nullopt;
    }
    // A negative entry means the origin is already inside, which counts as a hit at 0.
    return std::max(tmin, 0.0f);
}

void KeepNearest(std::optional<float>& best, std::optional<float> candidate) {
    if (candidate && (!best || *candidate < *best)) {
        best = candidate;
    }
}

// Sphere of radius r swept against a box in the box's frame: the box grown by r with rounded
// edges, i.e. three slabs (the box grown along one axis each) and twelve edge capsules.
std::optional<float> SweepLocalBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& he, float r) {
    if (r <= 0.0f) {
        return RayCentredAabb(o, d, he);
    }
    // The box grown on all sides encloses the rounded box, so a miss here settles the query
    // cheaply.
    std::optional<float> outer = RayCentredAabb(o, d, he + glm::vec3(r));
    if (!outer) {
        return std::nullopt;
    }
    glm::vec3 p = o + d * *outer;
    // Counts the axes on which the entry point lies beyond the original box. With he = 1 and r =
    // 0.5, (1.5, 0.2, 0) counts one and is on a flat face. (1.5, 1.2, 0) counts two and is near an
    // edge, where the rounded surface lies further in.
    int outside = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(p[i]) > he[i]) {
            ++outside;
        }
    }
    if (outside <= 1) {
        return outer; // entered through a face of the grown box, which is part of the rounded box
    }
    // The slabs and capsules together fill the rounded box, so the nearest entry into any of them
    // is the answer. If none is hit, the ray passed through the space cut off by the rounding.
    std::optional<float> best;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 grown = he;
        grown[i] += r;
        KeepNearest(best, RayCentredAabb(o, d, grown));
    }
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3;
        int v = (axis + 2) % 3;
        // The sign pairs pick the four edges parallel to this axis. The caps of these capsules
        // also round the corners.
        for (int su = -1; su <= 1; su += 2) {
            for (int sv = -1; sv <= 1; sv += 2) {
                glm::vec3 a(0.0f);
                a[u] = static_cast<float>(su) * he[u];
                a[v] = static_cast<float>(sv) * he[v];
                glm::vec3 b = a;
                a[axis] = -he[axis];
                b[axis] = he[axis];
                KeepNearest(best, RayCapsule(o, d, a, b, r));
            }
        }
    }
    return best;
}

// Clamping p to the box gives the nearest point of the solid, so a point inside yields 0.
float LocalBoxDistanceSquared(const glm::vec3& p, const glm::vec3& he) {
    glm::vec3 q = glm::clamp(p, -he, he);
    glm::vec3 v = p - q;
    return glm::dot(v, v);
}

// Separating axis test over 15 candidates: three face axes of each box and nine cross products of
// their edges. A gap along one of them proves the boxes apart. The comparisons are strict, so
// touching boxes overlap.
bool BoxesOverlap(const glm::vec3& ca, const glm::mat3& A, const glm::vec3& ha, const glm::vec3& cb, const glm::mat3& B,
                  const glm::vec3& hb) {
    constexpr float Eps = 1e-6f;
    float R[3][3];
    float AbsR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A[i], B[j]);
            // When two edges are nearly parallel their cross product is almost zero and both sides
            // of the test shrink to rounding noise. The small padding keeps that noise from being
            // taken for a gap.
            AbsR[i][j] = std::fabs(R[i][j]) + Eps;
        }
    }
    glm::vec3 tw = cb - ca;
    // The offset between centres is expressed in A's frame, as R is, so the tests below need no
    // more world vectors.
    glm::vec3 t(glm::dot(tw, A[0]), glm::dot(tw, A[1]), glm::dot(tw, A[2]));
    for (int i = 0; i < 3; ++i) {
        // B's half extents projected onto A's axis i. For two aligned boxes with half extents of
        // 1, an offset of 2.5 exceeds 1 + 1 and separates them.
        float rb = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j];
        float proj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(proj) > ra + hb[j]) {
            return false;
        }
    }
    // Cross products of edge directions: axis A_i x B_j.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            // The cross product axis is not normalised; its length scales the radii and the
            // projection alike, so the comparison still holds.
            float ra = ha[i1] * AbsR[i2][j] + ha[i2] * AbsR[i1][j];
            float rb = hb[j1] * AbsR[i][j2] + hb[j2] * AbsR[i][j1];
            float proj = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(proj) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

namespace {

// The parts of a placed shape that follow its centre.
void FitToCentre(WorldShape& w) {
    switch (w.kind) {
    case ColliderKind::Sphere: w.bounds = {w.centre - glm::vec3(w.radius), w.centre + glm::vec3(w.radius)}; break;
    case ColliderKind::Box: w.bounds = {w.centre - w.reach, w.centre + w.reach}; break;
    case ColliderKind::Capsule: {
        // From locals, not read back from the shape: the ends were just stored there in wide
        // moves, and a read across them waits for the stores.
        const glm::vec3 a = w.centre - w.reach;
        const glm::vec3 b = w.centre + w.reach;
        const glm::vec3 radius(w.radius);
        w.a = a;
        w.b = b;
        // reach can have negative components, so a is not necessarily the lower corner; min and
        // max sort the ends before the radius is added.
        w.bounds = {glm::min(a, b) - radius, glm::max(a, b) + radius};
        break;
    }
    }
}

} // namespace

WorldShape Place(const ColliderShape& shape, const ColliderPose& pose) {
    WorldShape w;
    w.kind = shape.kind;
    glm::quat rotation = SafeRotation(pose.rotation);
    glm::vec3 scale = glm::abs(pose.scale);
    w.axes = glm::mat3_cast(rotation);
    // The signed scale is used here, so a negative scale mirrors the centre, while the sizes below
    // use the absolute scale.
    w.offset = rotation * (pose.scale * shape.centre);
    w.centre = pose.position + w.offset;
    switch (shape.kind) {
    case ColliderKind::Sphere: {
        w.radius = std::fabs(shape.radius) * MaxComponent(scale);
        break;
    }
    case ColliderKind::Box: {
        w.halfExtents = glm::abs(shape.size) * scale * 0.5f;
        glm::vec3 extent(0.0f);
        for (int i = 0; i < 3; ++i) {
            // Each axis adds the absolute value of its world components. A box with half extents
            // of 1 turned 45 degrees about Z reaches about 0.707 + 0.707 = 1.414 along X.
            extent += glm::abs(w.axes[i]) * w.halfExtents[i];
        }
        w.reach = extent;
        break;
    }
    case ColliderKind::Capsule: {
        int axis = std::clamp(shape.direction, 0, 2);
        int u = (axis + 1) % 3;
        int v = (axis + 2) % 3;
        w.radius = std::fabs(shape.radius) * std::max(scale[u], scale[v]);
        // The segment stops one radius short of each end: height 2 and radius 0.5 leave a half
        // segment of 0.5. A capsule too short for its caps gets 0 and acts as a sphere.
        float half = std::max(std::fabs(shape.height) * scale[axis] * 0.5f - w.radius, 0.0f);
        w.reach = w.axes[axis] * half;
        break;
    }
    }
    // Must come last, as it reads the kind, centre, radius and reach set above.
    FitToCentre(w);
    return w;
}

void MoveTo(WorldShape& placed, const glm::vec3& position) {
    placed.centre = position + placed.offset;
    FitToCentre(placed);
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment without length has no direction to project on, and the division below would fail.
    if (len2 < Tiny) {
        return a;
    }
    // The projection is clamped so that a point past either end maps to that end.
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

glm::vec3 ClosestPoint(const WorldShape& shape, const glm::vec3& p) {
    switch (shape.kind) {
    case ColliderKind::Sphere:
    case ColliderKind::Capsule: {
        glm::vec3 core = shape.kind == ColliderKind::Sphere ? shape.centre : ClosestPointOnSegment(shape.a, shape.b, p);
        glm::vec3 v = p - core;
        float d = glm::length(v);
        // Returning here also keeps d = 0 away from the division below, since a placed radius is
        // never negative.
        if (d <= shape.radius) {
            return p;
        }
        // Moves from the core towards p by exactly the radius: with d = 4 and radius 1, a quarter
        // of the way.
        return core + v * (shape.radius / d);
    }
    case ColliderKind::Box: {
        // The axes are orthonormal, so the transpose is the inverse rotation and distances are
        // unchanged.
        glm::vec3 local = glm::transpose(shape.axes) * (p - shape.centre);
        glm::vec3 q = glm::clamp(local, -shape.halfExtents, shape.halfExtents);
        return shape.centre + shape.axes * q;
    }
    }
    return p;
}

float Distance(const WorldShape& shape, const glm::vec3& p) {
    switch (shape.kind) {
    case ColliderKind::Sphere: return std::max(glm::length(p - shape.centre) - shape.radius, 0.0f);
    case ColliderKind::Capsule: return std::max(glm::length(p - ClosestPointOnSegment(shape.a, shape.b, p)) - shape.radius, 0.0f);
    case ColliderKind::Box: {
        glm::vec3 local = glm::transpose(shape.axes) * (p - shape.centre);
        return std::sqrt(LocalBoxDistanceSquared(local, shape.halfExtents));
    }
    }
    return 0.0f;
}

glm::vec3 SurfaceNormal(const WorldShape& shape, const glm::vec3& point) {
    glm::vec3 n(0.0f);
    switch (shape.kind) {
    case ColliderKind::Sphere: n = point - shape.centre; break;
    case ColliderKind::Capsule: n = point - ClosestPointOnSegment(shape.a, shape.b, point); break;
    case ColliderKind::Box: {
        glm::vec3 local = glm::transpose(shape.axes) * (point - shape.centre);
        int best = 0;
        float bestRatio = -1.0f;
        for (int i = 0; i < 3; ++i) {
            // Picks the face the point is closest to relative to the box's size. With half extents
            // (2, 1, 1), the point (1.8, 0.95, 0) gives ratios 0.9 and 0.95, so Y wins. Tiny
            // avoids dividing by zero on a flat axis.
            float he = std::max(shape.halfExtents[i], Tiny);
            float ratio = std::fabs(local[i]) / he;
            if (ratio > bestRatio) {
                bestRatio = ratio;
                best = i;
            }
        }
        n = shape.axes[best] * (local[best] < 0.0f ? -1.0f : 1.0f);
        break;
    }
    }
    float len = glm::length(n);
    // A point on the sphere's centre or the capsule's segment has no outward direction, so up is
    // returned. The negated test also catches NaN.
    if (!(len > 1e-6f)) {
        return glm::vec3(0.0f, 1.0f, 0.0f);
    }
    return n / len;
}

// Solves for the distance at which the ray is one radius from the centre; a unit direction makes
// the leading coefficient 1. From x = -3 along +X towards a unit sphere at the origin, b = -3, c =
// 8, disc = 1 and t = 2.
std::optional<float> RaySphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& centre, float radius) {
    glm::vec3 m = origin - centre;
    float b = glm::dot(m, direction);
    float c = glm::dot(m, m) - radius * radius;
    // The origin is outside and the ray heads away. Without this exit, a sphere behind the origin
    // would be clamped to a hit at 0.
    if (c > 0.0f && b > 0.0f) {
        return std::nullopt;
    }
    float disc = b * b - c;
    if (disc < 0.0f) {
        return std::nullopt;
    }
    return std::max(-b - std::sqrt(disc), 0.0f);
}

// Treats the capsule as two end spheres and the cylinder between them, and returns the nearest
// entry.
std::optional<float> RayCapsule(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& a, const glm::vec3& b, float radius) {
    std::optional<float> best = RaySphere(origin, direction, a, radius);
    glm::vec3 ba = b - a;
    float baba = glm::dot(ba, ba);
    // Both ends coincide, so the first sphere is the whole capsule.
    if (baba < Tiny) {
        return best;
    }
    KeepNearest(best, RaySphere(origin, direction, b, radius));
    // The cylinder between the caps.
    glm::vec3 oa = origin - a;
    float bard = glm::dot(ba, direction);
    float baoa = glm::dot(ba, oa);
    float rdoa = glm::dot(direction, oa);
    float oaoa = glm::dot(oa, oa);
    // The cylinder's quadratic is multiplied through by the squared segment length, which avoids
    // normalising the axis.
    float qa = baba - bard * bard;
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oaoa - baoa * baoa - radius * radius * baba;
    float h = qb * qb - qa * qc;
    // qa nears zero as the ray becomes parallel to the axis. Such a ray enters from outside
    // through a cap, so the spheres suffice and the division is skipped.
    if (qa > 1e-9f * baba && h >= 0.0f) {
        float t = (-qb - std::sqrt(h)) / qa;
        // y is the hit's position along the axis, scaled so that 0 is a and baba is b. Outside
        // that range the infinite cylinder was hit beyond the capsule, and the end spheres decide.
        float y = baoa + t * bard;
        if (t >= 0.0f && y > 0.0f && y < baba) {
            KeepNearest(best, t);
        }
    }
    return best;
}

std::optional<float> RayBox(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& centre, const glm::mat3& axes,
                            const glm::vec3& halfExtents) {
    // Rotation keeps the direction's length, so the returned t is still a world distance.
    glm::mat3 inv = glm::transpose(axes);
    return RayCentredAabb(inv * (origin - centre), inv * direction, halfExtents);
}

std::optional<float> Sweep(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance) {
    std::optional<float> t;
    switch (shape.kind) {
    // A moving sphere touches the shape when its centre reaches the shape grown by its radius, so
    // adding the radii turns the sweep into a ray test.
    case ColliderKind::Sphere: t = RaySphere(origin, direction, shape.centre, shape.radius + radius); break;
    case ColliderKind::Capsule: t = RayCapsule(origin, direction, shape.a, shape.b, shape.radius + radius); break;
    case ColliderKind::Box: {
        glm::mat3 inv = glm::transpose(shape.axes);
        t = SweepLocalBox(inv * (origin - shape.centre), inv * direction, shape.halfExtents, radius);
        break;
    }
    }
    if (t && *t > maxDistance) {
        return std::nullopt;
    }
    return t;
}

bool OverlapsSphere(const WorldShape& shape, const glm::vec3& centre, float radius) {
    switch (shape.kind) {
    case ColliderKind::Sphere: {
        glm::vec3 v = centre - shape.centre;
        float r = shape.radius + radius;
        // Squares are compared to save a square root; exact contact counts as overlap.
        return glm::dot(v, v) <= r * r;
    }
    case ColliderKind::Capsule: {
        glm::vec3 v = centre - ClosestPointOnSegment(shape.a, shape.b, centre);
        float r = shape.radius + radius;
        return glm::dot(v, v) <= r * r;
    }
    case ColliderKind::Box: {
        glm::vec3 local = glm::transpose(shape.axes) * (centre - shape.centre);
        return LocalBoxDistanceSquared(local, shape.halfExtents) <= radius * radius;
    }
    }
    return false;
}

float SegmentBoxDistanceSquared(const glm::vec3& p, const glm::vec3& q, const OrientedBox& box) {
    glm::mat3 axes = glm::mat3_cast(SafeRotation(box.rotation));
    glm::mat3 inv = glm::transpose(axes);
    glm::vec3 lp = inv * (p - box.centre);
    glm::vec3 lq = inv * (q - box.centre);
    glm::vec3 he = glm::abs(box.halfExtents);
    glm::vec3 d = lq - lp;
    float len = glm::length(d);
    // A segment this short is handled as a point, which also avoids dividing by its length below.
    // OverlapsBox uses this path for spheres.
    if (len < 1e-6f) {
        return LocalBoxDistanceSquared(lp, he);
    }
    // Entry within the segment's length means it meets the box. A start inside gives t = 0 and
    // ends here too.
    if (auto t = RayCentredAabb(lp, d / len, he); t && *t <= len) {
        return 0.0f;
    }
    // The squared distance from a point of the segment to a convex set is convex along the
    // segment, so a golden-section search finds its minimum.
    auto f = [&](float s) { return LocalBoxDistanceSquared(lp + d * s, he); };
    constexpr float InvPhi = 0.6180339887f;
    float lo = 0.0f;
    float hi = 1.0f;
    // The two probes start at about 0.382 and 0.618 of the range. The golden ratio lets one of
    // them be reused after each cut, so a step costs only one new evaluation.
    float x1 = hi - InvPhi * (hi - lo);
    float x2 = lo + InvPhi * (hi - lo);
    float f1 = f(x1);
    float f2 = f(x2);
    for (int i = 0; i < 48; ++i) {
        // For a convex function the minimum lies on the side of the lower probe, so the part
        // beyond the higher one is dropped. After 48 cuts the range is about 1e-10 of its first
        // width.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - InvPhi * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + InvPhi * (hi - lo);
            f2 = f(x2);
        }
    }
    // The search closes in on an end without sampling it, so both ends are evaluated for segments
    // whose nearest point is an endpoint.
    return std::min({f1, f2, f(0.0f), f(1.0f)});
}

bool OverlapsBox(const WorldShape& shape, const OrientedBox& box) {
    switch (shape.kind) {
    // A sphere is a segment of zero length with a radius, so it shares the capsule's test.
    case ColliderKind::Sphere: return SegmentBoxDistanceSquared(shape.centre, shape.centre, box) <= shape.radius * shape.radius;
    case ColliderKind::Capsule: return SegmentBoxDistanceSquared(shape.a, shape.b, box) <= shape.radius * shape.radius;
    case ColliderKind::Box: {
        glm::mat3 axes = glm::mat3_cast(SafeRotation(box.rotation));
        return BoxesOverlap(box.centre, axes, glm::abs(box.halfExtents), shape.centre, shape.axes, shape.halfExtents);
    }
    }
    return false;
}

} // namespace Platform::Collision
