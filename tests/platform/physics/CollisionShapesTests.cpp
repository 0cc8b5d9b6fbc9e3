/*
 * Checks the collision maths without a world or a scene. Place turns a shape and a pose into a
 * WorldShape, which the distance, overlap, sweep and normal functions then read. Some tests are
 * tables of cases worked out by hand; others take random shapes and judge the result against many
 * sampled points, using the plain Distance function. Those rest on Distance being right, and where
 * the answer is yes or no they count both outcomes so that neither goes untried.
 */
#include "platform/physics/CollisionShapes.h"
#include "tests/platform/physics/RandomScene.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cstring>
#include <limits>

using namespace Platform;
using PhysicsTesting::RandomSource;

namespace {

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tol, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

// A positive angle takes +X towards -Z: at 90 degrees (1, 0, 0) becomes (0, 0, -1).
glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

} // namespace

TEST(CollisionShapes, PlacingShapesFollowsPositionRotationAndScale) {
    struct Case {
        const char* name;
        ColliderShape shape;
        ColliderPose pose;
        glm::vec3 boundsMin;
        glm::vec3 boundsMax;
    };
    // Quaternions are written w first, so {1, 0, 0, 0} is no turn. In the first case the scale {1,
    // 3, 2} gives a radius of 0.5 * 3 = 1.5 and lifts the centre to y = 3, hence 1.5 to 4.5. In
    // the last, the quarter turn sends the offset to z = -1 and lays the capsule along X, hence z
    // from -1.5 to -0.5.
    const Case cases[] = {
        {"sphere radius takes the largest scale",
         ColliderShape::Sphere(0.5f, {0, 1, 0}),
         {{2, 0, 0}, {1, 0, 0, 0}, {1, 3, 2}},
         {0.5f, 1.5f, -1.5f},
         {3.5f, 4.5f, 1.5f}},
        {"box turned a quarter about Y swaps its X and Z extents",
         ColliderShape::Box({2, 4, 6}),
         {{1, 1, 1}, AboutY(90), {1, 1, 1}},
         {-2, -1, 0},
         {4, 3, 2}},
        {"mirrored box keeps a positive size",
         ColliderShape::Box({2, 2, 2}),
         {{0, 0, 0}, {1, 0, 0, 0}, {-1, 1, 1}},
         {-1, -1, -1},
         {1, 1, 1}},
        {"capsule along X stretches with the X scale only",
         ColliderShape::Capsule(0.5f, 3.0f, 0),
         {{0, 0, 0}, {1, 0, 0, 0}, {2, 1, 1}},
         {-3, -0.5f, -0.5f},
         {3, 0.5f, 0.5f}},
        {"capsule shorter than its diameter is a sphere",
         ColliderShape::Capsule(1.0f, 1.0f, 1),
         {{0, 5, 0}, {1, 0, 0, 0}, {1, 1, 1}},
         {-1, 4, -1},
         {1, 6, 1}},
        {"capsule centre offset turns with the object",
         ColliderShape::Capsule(0.5f, 2.0f, 2, {1, 0, 0}),
         {{0, 0, 0}, AboutY(90), {1, 1, 1}},
         {-1, -0.5f, -1.5f},
         {1, 0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        WorldShape w = Collision::Place(c.shape, c.pose);
        ExpectVecNear(w.bounds.min, c.boundsMin, 1e-5f, c.name);
        ExpectVecNear(w.bounds.max, c.boundsMax, 1e-5f, c.name);
    }
}

// A walk re-places a collider from its last placement; it must be the placement itself.
TEST(CollisionShapes, AShapeMovedInPlaceIsTheShapePlacedThereToTheBit) {
    const ColliderShape shapes[] = {ColliderShape::Sphere(0.5f, {0, 1, 0}), ColliderShape::Box({1, 2, 3}, {0.5f, 0, -1}),
                                    ColliderShape::Capsule(0.3f, 2.0f, 2, {1, 0, 0})};
    const glm::quat turn = glm::normalize(AboutY(37) * glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
    // One moved shape goes through all three positions, so errors from adding differences would
    // build up. Near 1e6 neighbouring floats are 0.0625 apart, which would make such an error
    // plain.
    const glm::vec3 moves[] = {{0.1f, 0, 0}, {-3.75f, 1e-7f, 12.5f}, {1e6f, -2, 0.3f}};
    for (const ColliderShape& shape : shapes) {
        ColliderPose pose{{1, 2, 3}, turn, {1.5f, -2, 0.5f}};
        WorldShape moved = Collision::Place(shape, pose);
        for (const glm::vec3& to : moves) {
            pose.position = to;
            Collision::MoveTo(moved, to);
            const WorldShape placed = Collision::Place(shape, pose);
            // Compares bytes, not values, so even 0 and -0 count as different. MoveTo has to round
            // exactly as Place does.
            EXPECT_EQ(std::memcmp(&moved, &placed, sizeof placed), 0) << "kind " << static_cast<int>(shape.kind) << " at " << to.x;
        }
    }
}

TEST(CollisionShapes, SphereOverlapsOfSimpleShapes) {
    WorldShape sphere = Collision::Place(ColliderShape::Sphere(1.0f), {});
    WorldShape box = Collision::Place(ColliderShape::Box({2, 2, 2}), {{0, 0, 0}, AboutY(45), {1, 1, 1}});
    WorldShape capsule = Collision::Place(ColliderShape::Capsule(0.5f, 4.0f, 1), {});
    const float diagonal = std::sqrt(2.0f); // the turned box reaches this far along X
    // Touching counts as overlap: 1 + 1.5 = 2.5 is true. The turned box has faces 1 from its
    // centre along the diagonals, so (0.9, 0, 0.9), at 1.27, is 0.27 from a face and within 0.5,
    // while (1.1, 0, 1.1), at 1.56, is 0.56 away. The capsule's height includes its caps, so it
    // ends at y = 2.
    const struct {
        const char* name;
        const WorldShape& shape;
        glm::vec3 centre;
        float radius;
        bool overlaps;
    } cases[] = {
        {"spheres apart", sphere, {2.6f, 0, 0}, 1.5f, false},
        {"spheres touching", sphere, {2.5f, 0, 0}, 1.5f, true},
        {"point inside a sphere", sphere, {0.2f, 0.1f, 0}, 0.0f, true},
        {"turned box corner reaches", box, {diagonal + 0.4f, 0, 0}, 0.5f, true},
        {"turned box corner short", box, {diagonal + 0.6f, 0, 0}, 0.5f, false},
        {"beside the turned box face", box, {0.9f, 0, 0.9f}, 0.5f, true},
        {"clear of the turned box face", box, {1.1f, 0, 1.1f}, 0.5f, false},
        {"capsule cap", capsule, {0, 2.4f, 0}, 0.5f, true},
        {"beyond the capsule cap", capsule, {0, 2.6f, 0}, 0.5f, false},
        {"beside the capsule body", capsule, {0.95f, 1.0f, 0}, 0.5f, true},
        {"clear of the capsule body", capsule, {1.05f, 1.0f, 0}, 0.5f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Collision::OverlapsSphere(c.shape, c.centre, c.radius), c.overlaps) << c.name;
    }
}

// A swept sphere's first contact is checked against the plain distance function: the sphere
// must be clear of the shape before the reported distance and touch it there; a miss must stay
// clear along the whole sweep.
TEST(CollisionShapes, SweepsAgreeWithSampledDistances) {
    RandomSource random(1234);
    int hits = 0;
    int misses = 0;
    for (int i = 0; i < 1500; ++i) {
        WorldShape shape = Collision::Place(random.Shape(), random.Pose(glm::vec3(-1.0f), glm::vec3(1.0f)));
        // A radius of zero makes the sweep a plain ray.
        const float radius = std::array<float, 4>{0.0f, 0.05f, 0.4f, 1.2f}[static_cast<size_t>(random.Int(0, 3))];
        glm::vec3 origin = random.Point(glm::vec3(-6.0f), glm::vec3(6.0f));
        if (Collision::Distance(shape, origin) <= radius + 1e-3f) {
            continue; // sweeps are defined for starts clear of the shape
        }
        // Aim near the shape half of the time so that both outcomes are common.
        glm::vec3 target = random.Chance(0.5) ? shape.bounds.Centre() + random.Point(glm::vec3(-1.5f), glm::vec3(1.5f))
                                              : random.Point(glm::vec3(-6.0f), glm::vec3(6.0f));
        glm::vec3 direction = target - origin;
        if (glm::length(direction) < 1e-3f) {
            continue;
        }
        direction = glm::normalize(direction);
        const float maxDistance = 14.0f;
        std::optional<float> t = Collision::Sweep(shape, origin, direction, radius, maxDistance);
        const float tol = 2e-3f;
        const float end = t ? *t : maxDistance;
        const int samples = 600;
        // A miss is sampled over the full 14 units, a hit up to but not including the contact,
        // which is checked on its own below. Samples lie at most 14 / 600, about 0.023, apart.
        // ASSERT ends the test at the first bad sample instead of reporting hundreds.
        for (int s = 0; s < samples; ++s) {
            float along = end * static_cast<float>(s) / samples;
            ASSERT_GT(Collision::Distance(shape, origin + direction * along), radius - tol)
                << "case " << i << " overlaps before the reported contact at " << along;
        }
        if (t) {
            ++hits;
            EXPECT_NEAR(Collision::Distance(shape, origin + direction * *t), radius, tol) << "case " << i;
            EXPECT_LE(*t, maxDistance);
        } else {
            ++misses;
        }
    }
    EXPECT_GT(hits, 200);
    EXPECT_GT(misses, 200);
}

TEST(CollisionShapes, RayHitsOfSimpleShapes) {
    const glm::vec3 down(0, -1, 0);
    WorldShape box = Collision::Place(ColliderShape::Box({2, 2, 2}), {{0, 0, 0}, AboutY(45), {1, 1, 1}});
    WorldShape capsule = Collision::Place(ColliderShape::Capsule(0.5f, 3.0f, 0), {});
    WorldShape sphere = Collision::Place(ColliderShape::Sphere(2.0f), {{0, 0, 10}, {1, 0, 0, 0}, {1, 1, 1}});
    // The expected value is how far the swept sphere's centre travels. From y = 5 a ray meets the
    // box top after 4, a sphere of radius 0.5 after 3.5. The ray at (1.2, 1.2) is within the
    // turned box's bounds, which reach 1.41, but it lies 1.70 out along the diagonal, where the
    // face is at 1. A test of the bounds alone would report a hit.
    const struct {
        const char* name;
        const WorldShape& shape;
        glm::vec3 origin;
        glm::vec3 direction;
        float radius;
        std::optional<float> expected;
    } cases[] = {
        {"ray onto the box top", box, {0.2f, 5, 0.1f}, down, 0.0f, 4.0f},
        {"ray past the turned box corner", box, {1.2f, 5, 1.2f}, down, 0.0f, std::nullopt},
        {"sphere onto the box top", box, {0, 5, 0}, down, 0.5f, 3.5f},
        {"sphere onto the capsule body", capsule, {0.3f, 4, 0}, down, 0.5f, 3.0f},
        {"ray into the capsule cap", capsule, {5, 0, 0}, {-1, 0, 0}, 0.0f, 3.5f},
        {"sphere into a sphere", sphere, {0, 0, 0}, {0, 0, 1}, 1.0f, 7.0f},
        {"sphere stops short", sphere, {0, 0, 0}, {0, 0, 1}, 1.0f, std::nullopt},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // The last row gets the short limit: its contact would come at 10 - 2 - 1 = 7, beyond 6.5.
        // The choice goes by position, so a new row belongs above it.
        float maxDistance = i + 1 == std::size(cases) ? 6.5f : 100.0f;
        std::optional<float> t = Collision::Sweep(c.shape, c.origin, c.direction, c.radius, maxDistance);
        // Ends the test on a mismatch, so the comparison below never reads an empty expected
        // value.
        ASSERT_EQ(t.has_value(), c.expected.has_value()) << c.name;
        if (t) {
            EXPECT_NEAR(*t, *c.expected, 1e-4f) << c.name;
        }
    }
}

TEST(CollisionShapes, SurfaceNormalsPointOutOfTheShape) {
    // A quarter turn maps this cube onto itself, so its faces stay 1 from the centre. The side
    // normal shows that the answer is in world space; in the box's own axes it would lie along Z.
    WorldShape box = Collision::Place(ColliderShape::Box({2, 2, 2}), {{0, 0, 0}, AboutY(90), {1, 1, 1}});
    ExpectVecNear(Collision::SurfaceNormal(box, {0.2f, 1.0f, 0.3f}), {0, 1, 0}, 1e-5f, "box top");
    ExpectVecNear(Collision::SurfaceNormal(box, {-1.0f, 0.1f, 0.3f}), {-1, 0, 0}, 1e-5f, "box side");
    // The straight part runs from y = -1 to 1, so the point at 0.5 is on the body and the one at
    // 1.5 is the tip of the cap.
    WorldShape capsule = Collision::Place(ColliderShape::Capsule(0.5f, 3.0f, 1), {});
    ExpectVecNear(Collision::SurfaceNormal(capsule, {0.5f, 0.5f, 0}), {1, 0, 0}, 1e-5f, "capsule body");
    ExpectVecNear(Collision::SurfaceNormal(capsule, {0, 1.5f, 0}), {0, 1, 0}, 1e-5f, "capsule cap");
}

TEST(CollisionShapes, SegmentToBoxDistanceMatchesDenseSampling) {
    RandomSource random(77);
    for (int i = 0; i < 400; ++i) {
        OrientedBox box{random.Point(glm::vec3(-1.0f), glm::vec3(1.0f)), random.Point(glm::vec3(0.1f), glm::vec3(2.0f)), random.Rotation()};
        glm::vec3 p = random.Point(glm::vec3(-5.0f), glm::vec3(5.0f));
        // About one segment in ten shrinks to a point, where q - p is zero and has no direction.
        glm::vec3 q = random.Chance(0.1) ? p : random.Point(glm::vec3(-5.0f), glm::vec3(5.0f));
        WorldShape placed = Collision::Place(ColliderShape::Box(box.halfExtents * 2.0f), {box.centre, box.rotation, glm::vec3(1.0f)});
        float sampled = std::numeric_limits<float>::infinity();
        const int samples = 4000;
        for (int s = 0; s <= samples; ++s) {
            glm::vec3 x = p + (q - p) * (static_cast<float>(s) / samples);
            sampled = std::min(sampled, Collision::Distance(placed, x));
        }
        float computed = std::sqrt(Collision::SegmentBoxDistanceSquared(p, q, box));
        // Some sample lies within one step of the true nearest point, and distance changes no
        // faster than the point moves, so one step bounds the error. Sampling can miss the minimum
        // but not go below it, hence the tighter second check from above.
        float slack = glm::length(q - p) / samples + 1e-4f;
        EXPECT_NEAR(computed, sampled, slack) << "case " << i;
        EXPECT_LE(computed, sampled + 1e-4f) << "case " << i;
    }
}

// Box-box overlap is checked against a lattice of points filling the first box: when the boxes
// are reported apart no lattice point lies in the second one; when they are reported
// overlapping some lattice point is within half a lattice diagonal of it.
TEST(CollisionShapes, BoxOverlapsAgreeWithPointLattice) {
    RandomSource random(99);
    int overlapping = 0;
    int apart = 0;
    for (int i = 0; i < 400; ++i) {
        OrientedBox a{random.Point(glm::vec3(-1.5f), glm::vec3(1.5f)), random.Point(glm::vec3(0.1f), glm::vec3(1.2f)), random.Rotation()};
        ColliderPose poseB{random.Point(glm::vec3(-1.5f), glm::vec3(1.5f)), random.Rotation(), glm::vec3(1.0f)};
        WorldShape b = Collision::Place(ColliderShape::Box(random.Point(glm::vec3(0.2f), glm::vec3(2.4f))), poseB);
        bool reported = Collision::OverlapsBox(b, a);
        glm::mat3 axes = glm::mat3_cast(a.rotation);
        // Gives 15 points per axis, faces and corners included: index 0 maps to -1, 7 to 0 and 14
        // to 1 in units of the half extents.
        const int n = 14;
        float nearest = std::numeric_limits<float>::infinity();
        for (int x = 0; x <= n; ++x) {
            for (int y = 0; y <= n; ++y) {
                for (int z = 0; z <= n; ++z) {
                    glm::vec3 f = glm::vec3(x, y, z) / static_cast<float>(n) * 2.0f - 1.0f;
                    glm::vec3 point = a.centre + axes * (f * a.halfExtents);
                    nearest = std::min(nearest, Collision::Distance(b, point));
                }
            }
        }
        if (reported) {
            ++overlapping;
            // Every point of the first box is within half a cell diagonal of some lattice point.
            // With half extents of 0.7 a cell is 0.1 wide and its diagonal 0.173, so the allowance
            // is 0.087.
            float halfDiagonal = glm::length(a.halfExtents * 2.0f / static_cast<float>(n)) * 0.5f;
            EXPECT_LE(nearest, halfDiagonal + 1e-4f) << "case " << i;
        } else {
            ++apart;
            EXPECT_GT(nearest, 0.0f) << "case " << i;
        }
        // A capsule of zero length and a sphere are the same shape as far as a box can tell.
        WorldShape sphere = Collision::Place(ColliderShape::Sphere(0.7f), poseB);
        // The height of 1.0 is less than the diameter of 1.4, so no straight part is left between
        // the caps.
        WorldShape dot = Collision::Place(ColliderShape::Capsule(0.7f, 1.0f, 1), poseB);
        EXPECT_EQ(Collision::OverlapsBox(sphere, a), Collision::OverlapsBox(dot, a)) << "case " << i;
    }
    EXPECT_GT(overlapping, 50);
    EXPECT_GT(apart, 50);
}
