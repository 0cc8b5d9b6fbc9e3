/*
 * Checks the unit kinds with behaviour of their own, the digger and the helmet man, and the sphere
 * search that finds colliders by layer, tag and name. The digger tests set the digging distances
 * before placing the unit, start the digging with a short freeze, and then watch whether the view
 * is hidden as battle time runs. The effect test drives the digging effect directly through
 * overlapping shows and hides. The search tests build their own objects around a centre and narrow
 * the filters step by step.
 */
#include "battle/board/ObjectFinder.h"
#include "battle/units/kinds/DiggerDiggingEffect.h"
#include "gamedata/configs/UnitsConfig.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "tests/battle/units/UnitsFixture.h"
#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace BattleTest;
using Veltrane::App::DamageType;
using Veltrane::App::SkinType;
using Veltrane::App::UnitType;

namespace {

// Overwrites the distances in every digger entry of the board's settings, so the test does not
// depend on which entry the placed unit uses. Call it before placing the digger.
void SetDigging(UnitsBoard& board, float under, float above) {
    for (auto& settings : board.world->UnitsSettings().DiggerUnitSettings) {
        settings.DistanceUnderground = under;
        settings.DistanceAboveGround = above;
    }
}

// The cast result is dereferenced unchecked, so the index must belong to a digger that still has
// its view.
DiggerUnitView& Digger(UnitsBoard& board, int index) { return *dynamic_cast<DiggerUnitView*>(board.world->View(index)); }

// Battle times at which the digger went in (even entries) and came out (odd ones).
std::vector<double> Timetable(UnitsBoard& board, int digger, double seconds) {
    std::vector<double> changes;
    // The first entry means "went in" only if the digger is above ground when the recording
    // starts; a hidden one would swap even and odd.
    bool hidden = Digger(board, digger).IsHidden();
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames && !board.world->IsRemoved(digger); ++i) {
        board.Frames(1);
        // The state is compared once a frame, so each recorded time is exact to one frame, and the
        // recording stops early if the unit is removed.
        if (Digger(board, digger).IsHidden() != hidden) {
            hidden = !hidden;
            changes.push_back(board.world->BattleTime());
        }
    }
    return changes;
}

} // namespace

TEST(UnitKinds, ADiggerDigsOnlyAfterItsFirstFreezeAndKeepsItsTimetable) {
    UnitsBoard board;
    SetDigging(board, 1.0f, 1.0f);
    const int digger = board.Place(UnitType::Digger, 1000, 10, 1.0f, 2, 0);
    board.Seconds(1.0);
    EXPECT_FALSE(Digger(board, digger).IsHidden()) << "no digging before a freeze";

    board.Unit(digger).FreezeBoosterUnitStep(0, 1, 0.2f);
    const std::vector<double> changes = Timetable(board, digger, 14.0);
    // Five changes are in, out, in, out, in: two full periods for the loop below to measure.
    ASSERT_GE(changes.size(), 5u);
    const double cell = board.world->Board().SpawnStep();
    const double walk = cell / 1.0; // one cell at the unit's speed
    for (size_t i = 0; i + 2 < changes.size(); i += 2) {
        EXPECT_GE(changes[i + 1] - changes[i], walk - 1e-6) << "period " << i / 2 << " under ground";
        // then the dig-out, most of the clip the animator is in
        EXPECT_LE(changes[i + 1] - changes[i], walk + 1.2) << "period " << i / 2 << " under ground";
        // The walk above ground has no clip added to it, so it gets a tolerance of two frames,
        // while the time under ground may run up to 1.2 s longer.
        EXPECT_NEAR(changes[i + 2] - changes[i + 1], walk, 2.0 / 60.0) << "period " << i / 2 << " above ground";
    }
}

// With both distances 0 each change of state is due the moment the last one ends. The test passes
// if the digger still moves on and its queue of visualizing steps stays short.
TEST(UnitKinds, ADiggerWithNoDistancesKeepsDiggingWithoutEndlessRecursion) {
    UnitsBoard board;
    SetDigging(board, 0.0f, 0.0f);
    const int digger = board.Place(UnitType::Digger, 1000, 10, 1.0f, 2, 0);
    board.Frames(2);
    board.Unit(digger).FreezeBoosterUnitStep(0, 1, 0.1f);
    const float z = board.Z(digger);
    for (int second = 0; second < 3; ++second) {
        board.Seconds(1.0);
        EXPECT_LE(board.world->VisualizingSteps(digger), 3u) << "no steps pile up";
    }
    EXPECT_TRUE(Digger(board, digger).IsHidden());
    // Three seconds at speed 1 give at most about 3 units, less the 0.1 s freeze and the digging
    // in, so 2 shows steady walking without being tight.
    EXPECT_GT(std::abs(board.Z(digger) - z), 2.0f) << "it walks on under ground";
}

TEST(UnitKinds, AFreezeBringsAHiddenDiggerUpAndItCanBeHitUntilItDigsAgain) {
    UnitsBoard board;
    // 50 steps either way are far more than the digger can walk in this test, so a change of state
    // after it has dug in must come from the freeze.
    SetDigging(board, 50.0f, 50.0f);
    const int digger = board.Place(UnitType::Digger, 100, 10, 1.0f, 2, 0);
    board.Frames(2);
    board.Unit(digger).FreezeBoosterUnitStep(0, 1, 0.1f);
    board.Seconds(0.5);
    ASSERT_TRUE(Digger(board, digger).IsHidden());

    // The freeze lasts 3 s, well beyond the few frames checked below, so the digger has no time to
    // go under again before it is hit.
    board.Unit(digger).FreezeBoosterUnitStep(0, 1, 3.0f);
    board.Frames(2);
    EXPECT_FALSE(Digger(board, digger).IsHidden()) << "frozen, it is out of the ground";
    board.Unit(digger).TakeDamageUnitStep(DamageType::Auto, 20, 0, 0.0f, false, false);
    board.Frames(1);
    // 100 - 20 = 80: the hit reached the unit in full.
    EXPECT_EQ(board.world->UnitHealth(digger), 80);
}

TEST(UnitKinds, AHelmetManLosesHisHelmetOnceAtHalfHisHealth) {
    struct Case {
        int health;
        std::vector<int> hits;
        int removedAfterHit; // 1-based; 0 never
    };
    // Odd health shows where the half lies: with 7 the helmet stays on at 4 and comes off at 3.
    // With 8 it comes off at exactly 4. A unit with 1 health dies on its first hit with the helmet
    // still on.
    const std::vector<Case> cases{
        {1, {1}, 0},       {2, {1}, 1}, {7, {1, 1, 1, 1}, 4}, // 6, 5, 4, then 3
        {7, {5}, 1},                                          // one big hit
        {8, {3, 1, 1}, 2},                                    // 5, then 4
    };
    for (const Case& c : cases) {
        UnitsBoard board;
        const int man = board.Place(UnitType::HelmetMan, c.health, 10, 0.5f, 2, 0);
        board.Frames(2);
        auto& view = *dynamic_cast<HelmetManUnitView*>(board.world->View(man));
        EXPECT_FALSE(view.HelmetRemoved());
        int removedAt = 0;
        for (size_t i = 0; i < c.hits.size(); ++i) {
            board.Unit(man).TakeDamageUnitStep(DamageType::Auto, c.hits[i], 0, 0.0f, false, false);
            board.Frames(1);
            // Keeps the first hit after which the helmet is gone, counted from 1, and later hits
            // do not overwrite it.
            if (removedAt == 0 && view.HelmetRemoved()) {
                removedAt = static_cast<int>(i) + 1;
            }
        }
        EXPECT_EQ(removedAt, c.removedAfterHit) << "health " << c.health;
    }
}

// Hiding takes time: the root stays active while the dirt falls and is switched off later. A show
// that comes in between must cancel that late switch-off.
TEST(UnitKinds, AShowEndsAPendingHideOfTheDiggingEffect) {
    UnitsBoard board;
    const int digger = board.Place(UnitType::Digger, 100, 10, 1.0f, 2, 0);
    board.Frames(1);
    auto* effect = board.world->View(digger)->GetGameObject().GetComponentInChildren<DiggerDiggingEffect>();
    ASSERT_NE(effect, nullptr);
    Platform::GameObject& root = *effect->_root.Get();

    effect->Show();
    board.Seconds(0.6);
    EXPECT_TRUE(root.ActiveSelf());
    effect->Hide();
    board.Seconds(0.3);
    effect->Show(); // digs in again before the dirt has settled
    // 1.5 s is longer than the 1.0 s in which the undisturbed hide further down completes, so a
    // hide left pending would have struck by now.
    board.Seconds(1.5);
    EXPECT_TRUE(root.ActiveSelf()) << "the old hide must not end the new show";
    EXPECT_NEAR(effect->_glow.Get()->LocalScale().x, 1.4f, 1e-4f);

    effect->Hide();
    board.Seconds(1.0);
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_FLOAT_EQ(effect->_rockSmall.Get()->GravityModifier(), DiggerDiggingEffect::FallingGravity);
    effect->Show();
    // Hiding changes the gravity of the small rocks, so a show has to put the authored value back
    // or the next dig would start with falling rocks.
    EXPECT_FLOAT_EQ(effect->_rockSmall.Get()->GravityModifier(), 0.8f) << "authored gravity restored";
}

TEST(ObjectFinderSphere, FindsWhatTouchesItOnItsLayersWithItsTagAndName) {
    UnitsBoard board;
    Platform::GameObject& holder = board.scene.CreateGameObject("Saw");
    auto& finder = holder.AddComponent<ObjectFinder>();
    finder.Construct(board.run.Physics());
    finder._radius = 1.0f;
    auto put = [&](const char* name, const char* tag, glm::vec3 at, int layer) {
        Platform::GameObject& object = board.scene.CreateGameObject(name);
        object.SetTag(tag);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(at);
        object.AddComponent<Platform::SphereCollider>().SetRadius(0.25f);
        return &object;
    };
    const glm::vec3 centre{100.0f, 0.0f, 100.0f};
    std::vector<Platform::GameObject*> near;
    for (int i = 0; i < 12; ++i) {
        // The twelve stand at most 0.55 from the centre, all within the radius of 1. Even numbers
        // are named Unit and every third is tagged Enemy, so numbers 0 and 6 carry both.
        near.push_back(put(i % 2 == 0 ? "Unit" : "Crate", i % 3 == 0 ? "Enemy" : "", centre + glm::vec3(0.05f * i, 0, 0), 3));
    }
    put("Unit", "Enemy", centre + glm::vec3(3.0f, 0, 0), 3); // out of reach
    put("Unit", "Enemy", centre, 4);                         // another layer
    board.Frames(1);

    // The mask holds one bit per layer, so layer 3 is 1u << 3 and not the number 3.
    finder._layerMask = 1u << 3;
    EXPECT_EQ(finder.FindObjects(centre).size(), 10u) << "at most ten";
    finder._name = "Unit";
    for (Platform::Collider* found : finder.FindObjects(centre)) {
        EXPECT_EQ(found->GetGameObject().Name(), "Unit");
    }
    finder._tag = "Enemy";
    for (Platform::Collider* found : finder.FindObjects(centre)) {
        EXPECT_TRUE(found->GetGameObject().CompareTag("Enemy"));
        EXPECT_EQ(found->GetGameObject().Name(), "Unit");
    }
    finder._layerMask = 1u << 4;
    // An empty name stops filtering by name while the tag stays Enemy. On layer 4 that leaves the
    // single object placed there.
    finder._name.clear();
    EXPECT_EQ(finder.FindObjects(centre).size(), 1u);
}

TEST(ObjectFinderSphere, ReadsTheNameAndTagOfTheColliderRootAndMatchesAPartOfTheNameInEitherCase) {
    UnitsBoard board;
    Platform::GameObject& holder = board.scene.CreateGameObject("Saw");
    auto& finder = holder.AddComponent<ObjectFinder>();
    finder.Construct(board.run.Physics());
    finder._radius = 1.0f;
    const glm::vec3 centre{-100.0f, 0.0f, 100.0f};
    // The collider sits on a part of the unit; the root carries the name and the tag.
    auto put = [&](const char* rootName, const char* rootTag, glm::vec3 at) {
        Platform::GameObject& root = board.scene.CreateGameObject(rootName);
        root.SetTag(rootTag);
        root.GetTransform().SetPosition(at);
        Platform::GameObject& body = root.CreateChild("Body");
        body.AddComponent<Platform::SphereCollider>().SetRadius(0.25f);
        return &root;
    };
    Platform::GameObject* zombie = put("Zombie_01", "Enemy", centre);
    put("Crate", "Enemy", centre + glm::vec3(0.1f, 0, 0));
    put("BigZOMBIE", "", centre + glm::vec3(0.2f, 0, 0));
    board.Frames(1);

    finder._name = "zomb";
    std::vector<std::string> names;
    for (Platform::Collider* found : finder.FindObjects(centre)) {
        names.push_back(found->GetGameObject().Root().Name());
    }
    // Sorted because the order in which the search returns colliders is not part of what is
    // tested.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BigZOMBIE", "Zombie_01"}));
    finder._tag = "Enemy";
    ASSERT_EQ(finder.FindObjects(centre).size(), 1u);
    EXPECT_EQ(&finder.FindObjects(centre).front()->GetGameObject().Root(), zombie);
    // One letter longer than the root's name. The root's name must contain the filter, and the
    // reverse does not count as a match.
    finder._name = "ZOMBIE_01x";
    EXPECT_TRUE(finder.FindObjects(centre).empty());
}
