/*
 * Checks a collider world through its own calls: records and ids first, then ordering, casts that
 * start inside shapes, filters, and colliders that move or span many cells. Most scenes put
 * spheres and boxes on one axis, so the expected distances can be worked out by hand. The last
 * section fills a world with random colliders and compares the queries with their brute-force
 * twins, for several cell sizes. All its draws come from one seeded generator, so adding or
 * removing a draw changes the scenes and queries that follow it.
 */
#include "platform/base/Exceptions.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/RandomScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using namespace Platform;
using PhysicsTesting::RandomSource;

namespace {

// As a cast distance this means no limit. An infinite coordinate in an origin is a bad input
// instead and finds nothing.
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr uint32_t All = LayerNames::AllLayers;

// Rotation, scale and the enabled flag keep the descriptor's defaults; tests that need other
// values fill a ColliderDesc themselves.
ColliderId AddSphere(PhysicsWorld& world, glm::vec3 at, float radius = 0.5f, int layer = 0) {
    ColliderDesc d;
    d.shape = ColliderShape::Sphere(radius);
    d.pose.position = at;
    d.layer = layer;
    return world.Add(d);
}

ColliderId AddBox(PhysicsWorld& world, glm::vec3 at, glm::vec3 size, int layer = 0) {
    ColliderDesc d;
    d.shape = ColliderShape::Box(size);
    d.pose.position = at;
    d.layer = layer;
    return world.Add(d);
}

// Keeps the order of the hits, so comparing the result with a list checks the sorting as well as
// the set of colliders.
std::vector<ColliderId> Ids(const std::vector<RaycastHit>& hits) {
    std::vector<ColliderId> ids;
    for (const RaycastHit& h : hits) {
        ids.push_back(h.colliderId);
    }
    return ids;
}

// The query writes into a buffer of fixed size and returns how many entries it filled; the resize
// then cuts off the unused tail. With more than room matches the result is cut short without
// notice, so scenes checked this way must stay below 64 overlaps.
std::vector<ColliderId> Overlap(const PhysicsWorld& world, glm::vec3 centre, float radius, uint32_t mask = All, size_t room = 64) {
    std::vector<ColliderId> out(room);
    out.resize(static_cast<size_t>(world.OverlapSphere(centre, radius, mask, std::span(out))));
    return out;
}

// Floats are compared exactly, without a tolerance: the broad phase may only choose candidates and
// must not change the arithmetic of a hit. The ASSERT leaves just this helper at the first
// differing id, since the remaining fields would then belong to different colliders; the caller
// carries on.
void ExpectSameHits(const RaycastHit* a, const RaycastHit* b, int count, const std::string& what) {
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(a[i].colliderId, b[i].colliderId) << what << " hit " << i;
        EXPECT_EQ(a[i].distance, b[i].distance) << what << " hit " << i;
        EXPECT_EQ(a[i].point, b[i].point) << what << " hit " << i;
        EXPECT_EQ(a[i].normal, b[i].normal) << what << " hit " << i;
    }
}

} // namespace

// ---- records ----

TEST(PhysicsWorld, RecordsKeepWhatTheyWereGiven) {
    PhysicsWorld world;
    ColliderDesc d;
    // Radius 0.4, height 2 and axis 2, which is z. The height includes the round caps, so the
    // capsule reaches 1.0 from its centre along z and 0.4 along x and y.
    d.shape = ColliderShape::Capsule(0.4f, 2.0f, 2);
    d.pose.position = {1, 2, 3};
    d.layer = 8;
    d.enabled = false;
    ColliderId id = world.Add(d);
    EXPECT_TRUE(world.Contains(id));
    EXPECT_EQ(world.ColliderCount(), 1u);
    EXPECT_EQ(world.Layer(id), 8);
    EXPECT_FALSE(world.Enabled(id));
    EXPECT_EQ(world.Shape(id).kind, ColliderKind::Capsule);
    EXPECT_EQ(world.Pose(id).position, glm::vec3(1, 2, 3));
    // The box is the position plus or minus those reaches: x from 1 - 0.4 = 0.6, y from 2 - 0.4 =
    // 1.6, z from 3 - 1 = 2 to 3 + 1 = 4.
    EXPECT_NEAR(world.WorldBox(id).min.x, 0.6f, 1e-5f);
    EXPECT_NEAR(world.WorldBox(id).min.y, 1.6f, 1e-5f);
    EXPECT_NEAR(world.WorldBox(id).min.z, 2.0f, 1e-5f);
    EXPECT_NEAR(world.WorldBox(id).max.z, 4.0f, 1e-5f);
    Bounds bounds = world.Bounds(id);
    EXPECT_NEAR(bounds.center.z, 3.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.x, 0.4f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-5f);
    EXPECT_EQ(world.Component(id), nullptr);
}

TEST(PhysicsWorld, StaleIdsAreRefused) {
    PhysicsWorld world;
    ColliderId id = AddSphere(world, {0, 0, 0});
    EXPECT_TRUE(world.Remove(id));
    // Removing twice is reported by the return value, while reading or changing a removed collider
    // throws.
    EXPECT_FALSE(world.Remove(id));
    EXPECT_FALSE(world.Contains(id));
    EXPECT_EQ(world.ColliderCount(), 0u);
    EXPECT_THROW(world.Pose(id), KeyNotFoundException);
    EXPECT_THROW(world.SetEnabled(id, true), KeyNotFoundException);
    EXPECT_THROW(world.SetPose(id, {}), KeyNotFoundException);

    // The slot is reused under a new generation; the old id stays stale.
    ColliderId again = AddSphere(world, {0, 0, 0});
    // The same index with an unequal id shows that an index alone does not identify a collider.
    EXPECT_EQ(again.index, id.index);
    EXPECT_NE(again, id);
    EXPECT_FALSE(world.Contains(id));
    // A default id names nothing, even while the world holds a live collider.
    EXPECT_FALSE(world.Contains(ColliderId{}));
}

TEST(PhysicsWorld, LayersOutsideTheTableAreRefused) {
    PhysicsWorld world;
    ColliderDesc d;
    // Layers are bits of a 32-bit mask, so 0 to 31 are valid and 32 is the first value past the
    // end.
    d.layer = 32;
    EXPECT_THROW(world.Add(d), ArgumentOutOfRangeException);
    ColliderId id = AddSphere(world, {0, 0, 0});
    EXPECT_THROW(world.SetLayer(id, -1), ArgumentOutOfRangeException);
    // The refused change must leave the record as it was, so the range check has to come before
    // the write.
    EXPECT_EQ(world.Layer(id), 0);
}

TEST(PhysicsWorld, CurrentWorldFollowsNestedScopes) {
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    // Current reports a missing world as null; Require throws instead, for callers that cannot go
    // on without one.
    EXPECT_THROW(PhysicsWorld::Require(), InvalidOperationException);
    PhysicsWorld outer;
    PhysicsWorld inner;
    {
        PhysicsWorld::Scope a(outer);
        EXPECT_EQ(PhysicsWorld::Current(), &outer);
        {
            PhysicsWorld::Scope b(inner);
            EXPECT_EQ(&PhysicsWorld::Require(), &inner);
        }
        // Ending the inner scope brings back the world that was current before it, rather than
        // clearing the pointer.
        EXPECT_EQ(PhysicsWorld::Current(), &outer);
    }
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
}

// ---- ordering and limits ----

TEST(PhysicsWorld, RayHitsComeNearestFirstWhateverTheCreationOrder) {
    PhysicsWorld world;
    std::vector<ColliderId> byDistance(6);
    // Created from the farthest (z = 17) to the nearest (z = 2), so a query that returned creation
    // order would give exactly the reverse of the expected list.
    for (int i = 5; i >= 0; --i) {
        byDistance[static_cast<size_t>(i)] = AddSphere(world, {0, 0, 2.0f + 3.0f * static_cast<float>(i)});
    }
    auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, Inf, All, 10);
    ASSERT_EQ(hits.size(), 6u);
    EXPECT_EQ(Ids(hits), byDistance);
    for (size_t i = 0; i < hits.size(); ++i) {
        // The ray meets the near side of each sphere, one radius before its centre: 2 - 0.5 = 1.5,
        // then 4.5, 7.5 and so on. The normal there points back at the origin.
        EXPECT_NEAR(hits[i].distance, 1.5f + 3.0f * static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(hits[i].normal.z, -1.0f, 1e-5f);
    }
    // Only the nearest max are kept.
    auto nearest = world.RaycastAll({0, 0, 0}, {0, 0, 1}, Inf, All, 3);
    EXPECT_EQ(Ids(nearest), std::vector<ColliderId>(byDistance.begin(), byDistance.begin() + 3));
    // The distance limit cuts the far ones.
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 7.6f, All, 10).size(), 3u);
    // The third surface lies at 7.5, so a limit of 7.6 still reaches it and 7.4 stops after the
    // second.
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 7.4f, All, 10).size(), 2u);
    // The direction's length does not matter.
    auto scaled = world.RaycastAll({0, 0, 0}, {0, 0, 40}, 7.6f, All, 10);
    ASSERT_EQ(scaled.size(), 3u);
    // The distance stays in world units: it is 1.5, not 1.5 / 40, because the direction is
    // normalised before the cast.
    EXPECT_NEAR(scaled[0].distance, 1.5f, 1e-5f);
    EXPECT_TRUE(world.RaycastAll({0, 0, 0}, {0, 0, 1}, Inf, All, 0).empty());
}

TEST(PhysicsWorld, TiesGoToTheOlderColliderEvenInAReusedSlot) {
    PhysicsWorld world;
    ColliderId first = AddSphere(world, {0, 0, 10});
    ColliderId second = AddSphere(world, {0, 0, 5});
    ColliderId third = AddSphere(world, {0, 0, 5});
    // Frees the lowest slot, so that the newest collider lands in front of the older ones in the
    // table.
    world.Remove(first);
    ColliderId fourth = AddSphere(world, {0, 0, 5}); // takes the first one's slot
    // Without this the test would prove nothing: only when the slot order differs from the
    // creation order can sorting by index be told apart from sorting by age.
    ASSERT_LT(fourth.index, second.index);

    auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, Inf, All, 10);
    EXPECT_EQ(Ids(hits), (std::vector<ColliderId>{second, third, fourth}));
    // Three colliders tie but there is room for two. The tie rule must also decide which hits are
    // dropped, not just how the kept ones are sorted.
    auto swept = world.SphereCastAll({0, 0, 0}, {0, 0, 1}, 0.3f, Inf, All, 2);
    EXPECT_EQ(Ids(swept), (std::vector<ColliderId>{second, third}));
    EXPECT_EQ(Overlap(world, {0, 0, 5}, 0.1f), (std::vector<ColliderId>{second, third, fourth}));
}

TEST(PhysicsWorld, OverlapsFillTheBufferInCreationOrderAndStop) {
    PhysicsWorld world;
    std::vector<ColliderId> ids;
    for (int i = 0; i < 11; ++i) {
        // The centres stay within 0.2 in x and 0.5 in z of the origin, so all eleven spheres
        // overlap the query and only the size of the buffer limits the result.
        ids.push_back(AddSphere(world, {static_cast<float>(i % 3) * 0.1f, 0, static_cast<float>(i) * 0.05f}, 0.2f));
    }
    std::vector<ColliderId> room(10);
    int n = world.OverlapSphere({0, 0, 0}, 1.0f, All, std::span(room));
    // The return value counts the entries written, not the matches found: 10 here, although 11
    // spheres overlap.
    ASSERT_EQ(n, 10);
    EXPECT_EQ(room, std::vector<ColliderId>(ids.begin(), ids.begin() + 10));

    std::vector<ColliderId> boxRoom(4);
    OrientedBox box{{0, 0, 0}, {1, 1, 1}, glm::quat(1, 0, 0, 0)};
    ASSERT_EQ(world.OverlapBox(box, All, std::span(boxRoom)), 4);
    EXPECT_EQ(boxRoom, std::vector<ColliderId>(ids.begin(), ids.begin() + 4));
    // An empty buffer gives 0, so the call cannot be used to ask how much room would be needed.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.0f, All, std::span<ColliderId>()), 0);
}

// ---- starting inside ----

TEST(PhysicsWorld, SphereCastsReportWhatTheyStartIn) {
    PhysicsWorld world;
    // Spans -2 to 2 on each axis, so the cast below starts exactly on its -z face, which counts as
    // inside.
    ColliderId around = AddBox(world, {0, 0, 0}, {4, 4, 4});
    ColliderId touching = AddSphere(world, {0, 0, -2.8f}, 0.5f); // within the cast radius behind the start
    ColliderId ahead = AddSphere(world, {0, 0, 10}, 0.5f);

    // The two overlaps at the start both have distance 0 and therefore come in creation order,
    // ahead of the sphere that the cast has to travel to.
    auto hits = world.SphereCastAll({0, 0, -2.0f}, {0, 0, 1}, 0.4f, Inf, All, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(Ids(hits), (std::vector<ColliderId>{around, touching, ahead}));
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].distance, 0.0f);
    EXPECT_EQ(hits[0].point, glm::vec3(0, 0, -2.0f)); // the start is inside the box
    EXPECT_EQ(hits[0].normal, glm::vec3(0, 0, -1));
    EXPECT_NEAR(hits[1].point.z, -2.3f, 1e-5f); // the sphere's point nearest the start
    // The centre of the cast sphere stops one cast radius before the surface at z = 9.5, that is
    // at 9.1, and 9.1 - (-2) = 11.1.
    EXPECT_NEAR(hits[2].distance, 11.1f, 1e-4f);

    // A distance of 0 leaves only the overlaps at the start: an overlap test.
    auto still = world.SphereCastAll({0, 0, -2.0f}, {0, 0, 1}, 0.4f, 0.0f, All, 10);
    EXPECT_EQ(Ids(still), (std::vector<ColliderId>{around, touching}));
    EXPECT_EQ(Ids(still), Overlap(world, {0, 0, -2.0f}, 0.4f));
    // Without a direction it is still an overlap test.
    EXPECT_EQ(Ids(world.SphereCastAll({0, 0, -2.0f}, {0, 0, 0}, 0.4f, 5.0f, All, 10)), Ids(still));
}

TEST(PhysicsWorld, RaysDoNotHitWhatTheyStartIn) {
    PhysicsWorld world;
    AddBox(world, {0, 0, 0}, {4, 4, 4});
    ColliderId ahead = AddSphere(world, {0, 0, 10}, 0.5f);
    // A sphere cast would list the surrounding box at distance 0. A ray leaves it out altogether
    // and does not report the far wall it passes on its way out either.
    auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, Inf, All, 10);
    EXPECT_EQ(Ids(hits), std::vector<ColliderId>{ahead});
}

TEST(PhysicsWorld, HitPointsAndNormalsOnTheSurface) {
    PhysicsWorld world;
    // The centre at -0.5 and the height of 1 put the top face at y = 0, which the expected points
    // rely on.
    ColliderId floor = AddBox(world, {0, -0.5f, 0}, {20, 1, 20});
    auto ray = world.Raycast({2, 10, 3}, {0, -1, 0}, Inf, All);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->colliderId, floor);
    EXPECT_NEAR(ray->distance, 10.0f, 1e-5f);
    EXPECT_NEAR(ray->point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ray->normal.y, 1.0f, 1e-5f);

    auto swept = world.SphereCastAll({2, 10, 3}, {0, -1, 0}, 1.0f, Inf, All, 1);
    ASSERT_EQ(swept.size(), 1u);
    // The sphere of radius 1 touches the floor when its centre is at y = 1, so it travels 10 - 1 =
    // 9. The hit point is the contact on the floor at y = 0, not the centre of the sphere.
    EXPECT_NEAR(swept[0].distance, 9.0f, 1e-5f);
    EXPECT_NEAR(swept[0].point.x, 2.0f, 1e-5f);
    EXPECT_NEAR(swept[0].point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(swept[0].normal.y, 1.0f, 1e-5f);
}

// ---- filters ----

TEST(PhysicsWorld, MasksAndEnabledFlagsFilterEveryQuery) {
    PhysicsWorld world;
    // The spheres are created in order of their distance, so one expected list fits both the
    // casts, which sort by distance, and the overlaps, which sort by creation.
    ColliderId plain = AddSphere(world, {0, 0, 2}, 0.5f, 0);
    ColliderId ignored = AddSphere(world, {0, 0, 4}, 0.5f, LayerNames::IgnoreRaycastLayer);
    ColliderId enemy = AddSphere(world, {0, 0, 6}, 0.5f, 8);
    // Layer 3 has no name in the layer table. A mask built from the names leaves it out, while the
    // default raycast mask still includes it.
    ColliderId unnamed = AddSphere(world, {0, 0, 8}, 0.5f, 3);
    const LayerNames& layers = world.Layers();

    struct Case {
        const char* name;
        uint32_t mask;
        std::vector<ColliderId> expected;
    };
    const Case cases[] = {
        {"everything", All, {plain, ignored, enemy, unnamed}},
        {"default raycast layers", LayerNames::DefaultRaycastLayers, {plain, enemy, unnamed}},
        {"enemy only", layers.GetMask({"Enemy"}), {enemy}},
        {"every named layer", layers.EveryNamedLayer(), {plain, ignored, enemy}},
        {"nothing", 0u, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ids(world.RaycastAll({0, 0, 0}, {0, 0, 1}, Inf, c.mask, 10)), c.expected) << c.name;
        EXPECT_EQ(Ids(world.SphereCastAll({0, 0, 0}, {0, 0, 1}, 0.2f, Inf, c.mask, 10)), c.expected) << c.name;
        // Centre 5 and radius 4 cover z from 1 to 9, which takes in all four spheres, so only the
        // mask decides the result.
        EXPECT_EQ(Overlap(world, {0, 0, 5}, 4.0f, c.mask), c.expected) << c.name;
    }

    // A disabled collider keeps its record and its id; the queries pass over it until it is
    // enabled again.
    world.SetEnabled(enemy, false);
    EXPECT_EQ(Ids(world.RaycastAll({0, 0, 0}, {0, 0, 1}, Inf, All, 10)), (std::vector<ColliderId>{plain, ignored, unnamed}));
    EXPECT_EQ(Overlap(world, {0, 0, 6}, 0.1f), std::vector<ColliderId>{});
    world.SetEnabled(enemy, true);
    world.SetLayer(enemy, 0);
    // The change of layer must show in the next query: the sphere is now found through the mask of
    // layer 0.
    EXPECT_EQ(Overlap(world, {0, 0, 6}, 0.1f, layers.GetMask({"Default"})), std::vector<ColliderId>{enemy});
}

TEST(PhysicsWorld, BadQueryInputsFindNothing) {
    PhysicsWorld world;
    // Lies straight ahead on +z within reach, so a bad input that was silently repaired would
    // produce a hit and fail the test.
    AddSphere(world, {0, 0, 3}, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A direction of length 1e-7 is treated like a zero one, because normalising it would not give
    // a dependable direction.
    const struct {
        const char* name;
        glm::vec3 origin;
        glm::vec3 direction;
        float distance;
    } cases[] = {
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 10.0f},    {"tiny direction", {0, 0, 0}, {0, 0, 1e-7f}, 10.0f},
        {"negative distance", {0, 0, 0}, {0, 0, 1}, -1.0f}, {"NaN distance", {0, 0, 0}, {0, 0, 1}, nan},
        {"NaN origin", {nan, 0, 0}, {0, 0, 1}, 10.0f},      {"infinite origin", {0, Inf, 0}, {0, 0, 1}, 10.0f},
        {"NaN direction", {0, 0, 0}, {0, nan, 1}, 10.0f},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(world.RaycastAll(c.origin, c.direction, c.distance, All, 4).empty()) << c.name;
    }
    EXPECT_TRUE(Overlap(world, {nan, 0, 0}, 1.0f).empty());
    EXPECT_TRUE(Overlap(world, {0, 0, 0}, nan).empty());
    EXPECT_EQ(world.SphereCastAll({0, 0, 0}, {0, 0, 1}, nan, 10.0f, All, 4).size(), 0u);
    // A negative radius is a ray.
    EXPECT_EQ(world.SphereCastAll({0, 0, 0}, {0, 0, 1}, -1.0f, 10.0f, All, 4).size(), 1u);
    std::vector<ColliderId> room(4);
    // The box is centred on the sphere and would match with a valid rotation, so the 0 comes from
    // the all-zero quaternion, which is not a rotation.
    EXPECT_EQ(world.OverlapBox({{0, 0, 3}, {1, 1, 1}, glm::quat(0, 0, 0, 0)}, All, std::span(room)), 0);
}

// ---- moving and large colliders ----

TEST(PhysicsWorld, MovedCollidersAreFoundWhereTheyAreNow) {
    // A cell size of 1 is close to the size of the sphere, so the steps of 0.7 and -0.3 keep
    // taking it into new cells.
    PhysicsWorld world(PhysicsWorld::Settings{1.0f});
    ColliderId mover = AddSphere(world, {0, 0, 0}, 0.5f);
    ColliderPose pose;
    for (int step = 1; step <= 40; ++step) {
        pose.position = {static_cast<float>(step) * 0.7f, 0, static_cast<float>(step) * -0.3f};
        world.SetPose(mover, pose);
        EXPECT_EQ(Overlap(world, pose.position, 0.1f), std::vector<ColliderId>{mover}) << step;
        // One step is about 0.76 long, more than the two radii together (0.5 + 0.1). A hit at the
        // old place can therefore only come from an entry that SetPose left behind.
        glm::vec3 before = pose.position - glm::vec3(0.7f, 0, -0.3f);
        EXPECT_TRUE(Overlap(world, before, 0.1f).empty()) << step;
    }
    auto hit = world.Raycast(pose.position + glm::vec3(0, 50, 0), {0, -1, 0}, Inf, All);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->colliderId, mover);
}

TEST(PhysicsWorld, LargeCollidersAreFoundEverywhere) {
    PhysicsWorld world(PhysicsWorld::Settings{0.5f});
    // The floor is 800 cells long on each side at this cell size, and still has to be found from
    // any place above or on it.
    ColliderId floor = AddBox(world, {0, -0.5f, 0}, {400, 1, 400});
    ColliderId small = AddSphere(world, {150, 1, -150}, 0.5f);
    auto hits = world.RaycastAll({150, 100, -150}, {0, -1, 0}, Inf, All, 4);
    // The ray starts at y = 100 and meets the small sphere's top at y = 1.5 after 98.5, then the
    // floor at y = 0 after 100.
    EXPECT_EQ(Ids(hits), (std::vector<ColliderId>{small, floor}));
    // Near a corner, far from the floor's centre, so finding it must not depend on where its
    // centre lies.
    EXPECT_EQ(Overlap(world, {-190, 0, 190}, 0.2f), std::vector<ColliderId>{floor});
    // A long diagonal ray over the whole area.
    auto diagonal = world.RaycastAll({-250, 30, -250}, {1, -0.1f, 1}, Inf, All, 4);
    // Stops the test here because back() on an empty vector is undefined. The ray falls 0.1 for
    // each unit in x and z, so from y = 30 it meets the floor after 300 units, near x = 50 and z =
    // 50.
    ASSERT_FALSE(diagonal.empty());
    EXPECT_EQ(diagonal.back().colliderId, floor);
}

// ---- broad phase against brute force on random scenes ----

class PhysicsWorldRandomScenes : public ::testing::TestWithParam<float> {
protected:
    // Each test gets a new fixture whose generator starts from the same seed, so the different
    // cell sizes face the same initial scene.
    void SetUp() override {
        world = std::make_unique<PhysicsWorld>(PhysicsWorld::Settings{GetParam()});
        for (int i = 0; i < 300; ++i) {
            AddRandom();
        }
    }

    // The new id is also kept in ids, which is never shortened. After removals it holds stale ids,
    // and whoever picks from it has to check them first.
    void AddRandom() {
        ColliderDesc d;
        d.shape = random.Shape();
        d.pose = random.Pose(lo, hi);
        if (random.Chance(0.02)) {
            d.shape = ColliderShape::Box({random.Range(20, 60), 0.5f, random.Range(20, 60)}); // a floor or wall
        }
        // Layer 0 is listed twice, so it comes up in about a third of the colliders and each other
        // layer in a sixth.
        static const int layerChoices[] = {0, 0, 2, 8, 9, 12};
        d.layer = layerChoices[random.Int(0, 5)];
        d.enabled = !random.Chance(0.1);
        ids.push_back(world->Add(d));
    }

    uint32_t RandomMask() {
        switch (random.Int(0, 3)) {
        case 0: return All;
        case 1: return LayerNames::DefaultRaycastLayers;
        case 2: return world->Layers().EveryNamedLayer();
        // Any 32-bit pattern, including masks with bits for layers that no collider uses.
        default: return static_cast<uint32_t>(random.Engine()());
        }
    }

    // Runs each query twice, through the broad phase and over all colliders, and expects identical
    // answers. A failed ASSERT leaves this function only, so the calling test goes on with its
    // next step.
    void CompareQueries(int rounds) {
        std::vector<RaycastHit> a(40);
        std::vector<RaycastHit> b(40);
        std::vector<ColliderId> oa(40);
        std::vector<ColliderId> ob(40);
        for (int i = 0; i < rounds; ++i) {
            const std::string round = "round " + std::to_string(i);
            // Origins may lie up to 5 units outside the region that holds the collider positions,
            // so queries also come in from outside.
            glm::vec3 origin = random.Point(lo - glm::vec3(5.0f), hi + glm::vec3(5.0f));
            // The length is deliberately not 1: if it leaked into the reported distances or the
            // reach, the checks further down could notice it.
            glm::vec3 direction = random.UnitVector() * random.Range(0.5f, 3.0f);
            float distance = random.Chance(0.2) ? Inf : random.Range(0.0f, 60.0f);
            uint32_t mask = RandomMask();
            // At most 40, the size of the buffers, since the spans below take their length from
            // it. Small values make truncation a common case.
            size_t room = static_cast<size_t>(random.Int(1, 40));

            int n = world->RaycastAll(origin, direction, distance, mask, std::span(a.data(), room));
            int m = world->RaycastAllBruteForce(origin, direction, distance, mask, std::span(b.data(), room));
            ASSERT_EQ(n, m) << "ray " << round;
            ExpectSameHits(a.data(), b.data(), n, "ray " + round);
            raysWithHits += n > 0;

            float radius = random.Range(0.0f, 3.0f);
            n = world->SphereCastAll(origin, direction, radius, distance, mask, std::span(a.data(), room));
            m = world->SphereCastAllBruteForce(origin, direction, radius, distance, mask, std::span(b.data(), room));
            ASSERT_EQ(n, m) << "sphere cast " << round;
            ExpectSameHits(a.data(), b.data(), n, "sphere cast " + round);

            // Properties of the answer itself: nearest first, within reach, a prefix of a larger answer.
            for (int k = 1; k < n; ++k) {
                EXPECT_LE(a[k - 1].distance, a[k].distance) << round;
            }
            for (int k = 0; k < n; ++k) {
                EXPECT_LE(a[k].distance, distance) << round;
                EXPECT_TRUE(LayerNames::Contains(mask, world->Layer(a[k].colliderId))) << round;
                EXPECT_TRUE(world->Enabled(a[k].colliderId)) << round;
            }
            std::vector<RaycastHit> wide(400);
            int all = world->SphereCastAll(origin, direction, radius, distance, mask, std::span(wide));
            // The wide buffer holds ten times the largest room, so the shorter answer must be
            // min(all, room) hits long and equal to the first entries of the longer one. This
            // holds even if the wide buffer itself fills up.
            ASSERT_EQ(n, std::min(all, static_cast<int>(room))) << round;
            ExpectSameHits(a.data(), wide.data(), n, "prefix " + round);

            n = world->OverlapSphere(origin, radius * 2.0f, mask, std::span(oa.data(), room));
            m = world->OverlapSphereBruteForce(origin, radius * 2.0f, mask, std::span(ob.data(), room));
            ASSERT_EQ(n, m) << "overlap sphere " << round;
            EXPECT_TRUE(std::equal(oa.begin(), oa.begin() + n, ob.begin())) << "overlap sphere " << round;
            overlapsWithHits += n > 0;

            // A sphere cast of length 0 is the overlap test.
            n = world->SphereCastAll(origin, direction, radius * 2.0f, 0.0f, mask, std::span(a.data(), room));
            // Here m and ob still hold the brute-force overlap result from just above, with the
            // same origin, radius and mask. Keep the two blocks together and in this order.
            ASSERT_EQ(n, m) << "still cast " << round;
            for (int k = 0; k < n; ++k) {
                EXPECT_EQ(a[k].colliderId, ob[k]) << "still cast " << round;
            }

            OrientedBox box{origin, random.Point(glm::vec3(0.0f), glm::vec3(4.0f)), random.Rotation()};
            n = world->OverlapBox(box, mask, std::span(oa.data(), room));
            m = world->OverlapBoxBruteForce(box, mask, std::span(ob.data(), room));
            ASSERT_EQ(n, m) << "overlap box " << round;
            EXPECT_TRUE(std::equal(oa.begin(), oa.begin() + n, ob.begin())) << "overlap box " << round;
        }
    }

    RandomSource random{20240601};
    // A flat region, 50 by 6 by 50, keeps 300 colliders crowded enough for the queries to meet
    // several at once.
    const glm::vec3 lo{-25.0f, -2.0f, -25.0f};
    const glm::vec3 hi{25.0f, 4.0f, 25.0f};
    std::unique_ptr<PhysicsWorld> world;
    std::vector<ColliderId> ids;
    // Counts rounds with at least one hit, not the hits themselves, so that a test can tell
    // whether its comparisons were mostly between empty answers.
    int raysWithHits = 0;
    int overlapsWithHits = 0;
};

TEST_P(PhysicsWorldRandomScenes, QueriesMatchBruteForce) {
    CompareQueries(300);
    // The scenes are dense enough for the comparison to mean something.
    EXPECT_GT(raysWithHits, 100);
    EXPECT_GT(overlapsWithHits, 100);
}

TEST_P(PhysicsWorldRandomScenes, QueriesMatchBruteForceAfterMovesRemovalsAndChanges) {
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 100; ++i) {
            ColliderId id = ids[static_cast<size_t>(random.Int(0, static_cast<int>(ids.size()) - 1))];
            // The picked collider may have been removed earlier, and changing it through a stale
            // id would throw.
            if (!world->Contains(id)) {
                continue;
            }
            switch (random.Int(0, 4)) {
            case 0: world->Remove(id); break;
            case 1: world->SetShape(id, random.Shape()); break;
            case 2: world->SetEnabled(id, !world->Enabled(id)); break;
            // Takes both 3 and 4, so about two changes in five are moves, the ones that put a
            // collider into different cells.
            default: {
                ColliderPose pose = world->Pose(id);
                pose.position += random.Point(glm::vec3(-3.0f), glm::vec3(3.0f));
                pose.rotation = random.Rotation();
                // The pose was copied from the record, so its scale, mirrored or not, survives the
                // move.
                world->SetPose(id, pose);
            }
            }
        }
        // New colliders may take the slots of removed ones, so from here on slot order and
        // creation order differ and the tie rule is put to the test.
        for (int i = 0; i < 30; ++i) {
            AddRandom();
        }
        CompareQueries(60);
    }
}

INSTANTIATE_TEST_SUITE_P(CellSizes, PhysicsWorldRandomScenes, ::testing::Values(0.5f, 2.0f, 8.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Test names may not contain a dot, so the size is multiplied by ten
                             // and cut to an integer: 0.5 gives Cell5, 2 gives Cell20 and 8 gives
                             // Cell80.
                             return "Cell" + std::to_string(static_cast<int>(info.param * 10));
                         });
