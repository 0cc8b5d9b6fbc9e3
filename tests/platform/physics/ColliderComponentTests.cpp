/*
 * Drives colliders through a real engine, scene and physics world, then checks what queries
 * return. The usual path is to place an object, add a collider, change something, probe with a
 * small sphere and compare the colliders found, order included. Shape settings, enabling,
 * activation and destruction show in the next query. Moves and layer changes wait for the
 * bookkeeping hook in an engine frame, or for SyncTransforms in the case of a move, so a test must
 * run one of these before it probes.
 */
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;

namespace {

constexpr float Inf = Maths::Infinity;

// Holds nothing; it gives the lookups from a hit something to find on one object and miss on
// another.
class Marker : public Component {};

// A headless engine with a physics world and its bookkeeping hook, and one scene.
class ColliderTest : public ::testing::Test {
protected:
    ColliderTest() {
        log.AddSink(sink);
        scene = engine->Scenes().CreateScene("Test");
    }
    ~ColliderTest() override {
        // The hook is attached to the engine and the world, so it is released while both exist.
        // Members are destroyed after this body, when the engine is already freed.
        hook.Dispose();
        engine.reset(); // scene teardown while the world is still there
    }

    // Sets the position before the caller adds a collider, so the collider joins the world in
    // place and can be queried without a frame.
    GameObject& Object(const char* name, glm::vec3 at) {
        GameObject& o = scene.CreateGameObject(name);
        o.GetTransform().SetPosition(at);
        return o;
    }

    // Keeps the order in which the world wrote the hits, since tests compare it. The buffer takes
    // 16 results; a test with more colliders under one probe needs a larger one.
    std::vector<Collider*> Overlap(glm::vec3 centre, float radius, uint32_t mask = LayerNames::AllLayers) {
        std::vector<Collider*> out(16);
        out.resize(static_cast<size_t>(world.OverlapSphere(centre, radius, mask, std::span(out))));
        return out;
    }

    // Built from top to bottom: the log and the world, with their scopes, come before the engine,
    // and the hook needs both engine and world. The scene is assigned last, in the constructor
    // body.
    LogService log;
    LogService::Scope logScope{log};
    std::shared_ptr<RecordingLogSink> sink = std::make_shared<RecordingLogSink>();
    PhysicsWorld world;
    PhysicsWorld::Scope worldScope{world};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Engine::Scope engineScope{*engine};
    Disposable hook = AttachPhysicsBookkeeping(*engine, world);
    Scene scene;
};

} // namespace

TEST_F(ColliderTest, HitsLeadToTheObjectAndItsComponents) {
    GameObject& unit = Object("Zombie_01", {0, 0, 5});
    auto& sphere = unit.AddComponent<SphereCollider>();
    unit.AddComponent<Marker>();
    GameObject& wall = Object("Wall", {0, 0, 10});
    wall.AddComponent<BoxCollider>().SetSize({4, 4, 1});

    // The ray runs along +Z through the sphere at 5 and the wall at 10, and the nearer is expected
    // first. The size is asserted because the lines below index both hits.
    auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, Inf, LayerNames::AllLayers, 4);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, &sphere);
    EXPECT_EQ(&hits[0].collider->GetGameObject(), &unit);
    EXPECT_NE(GetComponentOf<Marker>(hits[0]), nullptr);
    EXPECT_EQ(GetComponentOf<Marker>(hits[1]), nullptr);

    std::vector<Marker*> markers;
    EXPECT_TRUE(CollectComponents<Marker>(std::span<const RaycastHit>(hits), markers));
    EXPECT_EQ(markers, std::vector<Marker*>{unit.GetComponent<Marker>()});

    std::vector<Collider*> found = Overlap({0, 0, 5}, 0.1f);
    std::vector<Marker*> again;
    EXPECT_TRUE(CollectComponents<Marker>(std::span<Collider* const>(found), again));
    EXPECT_EQ(again.size(), 1u);

    // A pointer ray, as a camera would make it.
    auto pointer = world.Raycast(Ray({0, 10, 5}, {0, -1, 0}));
    ASSERT_TRUE(pointer);
    EXPECT_EQ(pointer->collider, &sphere);
    EXPECT_EQ(pointer->collider->GetGameObject().Root().Name(), "Zombie_01");
}

TEST_F(ColliderTest, ShapesFollowTheTransformAndTheirSettings) {
    GameObject& parent = Object("Parent", {10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = parent.CreateChild("Child");
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The parent's scale of 2 stretches the child's offset and the capsule alike: the centre is at
    // 10 + 2 * 1 = 12 and half the height is 2 * 2 / 2 = 2.
    auto& capsule = child.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(2.0f);
    capsule.SetDirection(0);

    // World: centre x = 12, radius 0.5, along X from 10 to 14.
    Bounds b = capsule.GetBounds();
    EXPECT_NEAR(b.Min().x, 10.0f, 1e-5f);
    EXPECT_NEAR(b.Max().x, 14.0f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_EQ(Overlap({13.9f, 0, 0}, 0.05f), std::vector<Collider*>{&capsule});

    parent.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    engine->RunFrames(1);
    // Turned about Z: the child is now above the parent and the capsule stands upright.
    EXPECT_NEAR(capsule.GetBounds().center.y, 2.0f, 1e-4f);
    EXPECT_NEAR(capsule.GetBounds().extents.y, 2.0f, 1e-4f);

    auto& box = Object("Box", {0, 0, -20}).AddComponent<BoxCollider>();
    // Offset and size put the box between y = 0 and y = 2. Without the offset it would end at 1
    // and the probe at 1.9 would miss.
    box.SetCenter({0, 1, 0});
    box.SetSize({2, 2, 2});
    EXPECT_NEAR(box.GetBounds().center.y, 1.0f, 1e-5f);
    EXPECT_EQ(Overlap({0, 1.9f, -20}, 0.05f), std::vector<Collider*>{&box});
}

TEST_F(ColliderTest, MovesAreSeenAfterTheFramesBookkeeping) {
    GameObject& unit = Object("Unit", {0, 0, 0});
    auto& sphere = unit.AddComponent<SphereCollider>();
    unit.GetTransform().SetPosition({5, 0, 0});
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f), std::vector<Collider*>{&sphere}); // not yet
    engine->RunFrames(1);
    EXPECT_TRUE(Overlap({0, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Overlap({5, 0, 0}, 0.1f), std::vector<Collider*>{&sphere});

    unit.GetTransform().SetPosition({-5, 0, 0});
    // Brings the world up to date on the spot, for a query that can't wait for the next frame.
    SyncTransforms(world);
    EXPECT_EQ(Overlap({-5, 0, 0}, 0.1f), std::vector<Collider*>{&sphere});

    // The layer is read the same way.
    unit.SetLayer(8);
    engine->RunFrames(1);
    EXPECT_EQ(Overlap({-5, 0, 0}, 0.1f, world.Layers().GetMask({"Enemy"})), std::vector<Collider*>{&sphere});
    EXPECT_TRUE(Overlap({-5, 0, 0}, 0.1f, world.Layers().GetMask({"Default"})).empty());
}

TEST_F(ColliderTest, ACollidersPlaceFollowsEveryMoveAboveIt) {
    GameObject& group = Object("Group", {0, 0, 0});
    GameObject& unit = group.CreateChild("Unit");
    auto& sphere = unit.AddComponent<SphereCollider>();
    GameObject& still = Object("Still", {0, 0, 20});
    auto& stillSphere = still.AddComponent<SphereCollider>();
    engine->RunFrames(1);
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f), std::vector<Collider*>{&sphere});

    // The parent's move, then its scale, then a new parent: each re-places the child's collider.
    group.GetTransform().SetPosition({3, 0, 0});
    engine->RunFrames(1);
    EXPECT_EQ(Overlap({3, 0, 0}, 0.1f), std::vector<Collider*>{&sphere});
    group.GetTransform().SetLocalScale(glm::vec3(4.0f));
    engine->RunFrames(1);
    // The probe reaches in to 4.8, so from its centre at 3 the sphere must have a radius of at
    // least 1.8.
    EXPECT_EQ(Overlap({4.9f, 0, 0}, 0.1f), std::vector<Collider*>{&sphere});
    // With false the local pose is kept, not the world one. Unit's local position is zero, so it
    // lands on Still at z = 20 and the probe there finds both.
    unit.SetParent(&still, false);
    engine->RunFrames(1);
    EXPECT_TRUE(Overlap({3, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Overlap({0, 0, 20}, 0.1f).size(), 2u);

    // A still collider keeps its place; its shape and its layer are still read.
    stillSphere.SetRadius(2.0f);
    // No frame runs between the new radius and this query. The sphere now reaches z = 22, and the
    // probe begins at 21.7, clear of Unit's collider at the same centre.
    EXPECT_EQ(Overlap({0, 0, 21.8f}, 0.1f), std::vector<Collider*>{&stillSphere});
    still.SetLayer(8);
    engine->RunFrames(1);
    EXPECT_EQ(Overlap({0, 0, 21.8f}, 0.1f, world.Layers().GetMask({"Enemy"})), std::vector<Collider*>{&stillSphere});
}

TEST_F(ColliderTest, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    GameObject& a = Object("A", {0, 0, 0});
    auto& sa = a.AddComponent<SphereCollider>();
    GameObject& b = Object("B", {0, 0, 0});
    auto& sb = b.AddComponent<SphereCollider>();
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f), (std::vector<Collider*>{&sa, &sb}));

    sa.SetEnabled(false);
    EXPECT_FALSE(sa.IsQueryable());
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f), std::vector<Collider*>{&sb});
    sa.SetEnabled(true);
    b.SetActive(false);
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f), std::vector<Collider*>{&sa});
    b.SetActive(true);
    // Re-enabling keeps the creation order.
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f), (std::vector<Collider*>{&sa, &sb}));

    // The collider leaves the world at once, as the count below shows, although the object is not
    // freed until the next frame.
    a.Destroy();
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f), std::vector<Collider*>{&sb});
    EXPECT_EQ(world.ColliderCount(), 1u);
    sb.Destroy();
    EXPECT_TRUE(Overlap({0, 0, 0}, 0.1f).empty());
    engine->RunFrames(1); // frees them
    EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST_F(ColliderTest, CollidersOnInactiveObjectsJoinWhenTheyWake) {
    GameObject& pooled = Object("Pooled", {3, 0, 0});
    pooled.SetActive(false);
    // On an inactive object the collider does not register yet, but its bounds can already be
    // worked out from the transform.
    auto& box = pooled.AddComponent<BoxCollider>();
    EXPECT_EQ(world.ColliderCount(), 0u);
    EXPECT_FALSE(box.IsQueryable());
    EXPECT_EQ(box.GetBounds().center, glm::vec3(3, 0, 0));
    pooled.SetActive(true);
    EXPECT_TRUE(box.IsQueryable());
    EXPECT_EQ(Overlap({3, 0, 0}, 0.1f), std::vector<Collider*>{&box});
}

TEST(ColliderWithoutWorld, AwakeFailsLoudlyAndTheWorldGoingFirstIsSafe) {
    LogService log;
    LogService::Scope logScope{log};
    auto sink = std::make_shared<RecordingLogSink>();
    log.AddSink(sink);
    Engine engine;
    Engine::Scope engineScope{engine};
    Scene scene = engine.Scenes().CreateScene("Test");
    // No PhysicsWorld is in scope here: the collider is still created, but it logs a message
    // naming the type and stays out of queries.
    auto& orphan = scene.CreateGameObject("Orphan").AddComponent<SphereCollider>();
    EXPECT_TRUE(sink->Contains("PhysicsWorld"));
    EXPECT_FALSE(orphan.IsQueryable());

    auto world = std::make_unique<PhysicsWorld>();
    SphereCollider* survivor = nullptr;
    {
        PhysicsWorld::Scope scope(*world);
        survivor = &scene.CreateGameObject("Survivor").AddComponent<SphereCollider>();
        EXPECT_TRUE(survivor->IsQueryable());
    }
    // Freeing the world must clear the pointer its colliders hold. The calls after the check on
    // World() have no checks of their own and pass by not crashing.
    world.reset();
    EXPECT_EQ(survivor->World(), nullptr);
    survivor->SetRadius(2.0f); // no world to tell: nothing happens
    survivor->GetGameObject().Destroy();
    engine.RunFrames(1);
}
