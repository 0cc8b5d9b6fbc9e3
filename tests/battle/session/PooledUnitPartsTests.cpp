// A unit view out of its pool reaches its own parts, in its first life and every later one: the
// pool moves the whole object to a new generation each time it hands it out, which leaves every
// handle taken before reading as gone, and the view takes its handles again.
#include "LevelPlayFixture.h"

#include "battle/spawn/UnitContainers.h"
#include "battle/spawn/UnitsSpawnerController.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitView.h"
#include "battle/units/kinds/DiggerDiggingEffect.h"
#include "platform/render/Renderer.h"

using namespace LevelPlayTest;

namespace {

// Slow, harmless and too tough for the hero: they stay on the board.
UnitEntry Standing(int unitType) { return {unitType, 1, 0, false, 1, 500'000.0f, 0.0f, 0.1f}; }

// Frames until `done` holds, ten seconds of them at most.
template <class Run, class Done>
bool FramesUntil(Run& run, Done done) {
    for (int frame = 0; frame < 10 * 60 && !done(); ++frame) {
        run.RunFrames(1);
    }
    return done();
}

// The view's handles to its own parts, all alive.
void ExpectOwnParts(UnitView& view) {
    EXPECT_NE(view.BodyMeshRenderer.Get(), nullptr);
    EXPECT_NE(view._collider.Get(), nullptr);
    EXPECT_NE(view._damagePoint.Get(), nullptr);
    EXPECT_NE(view._head.Get(), nullptr);
    EXPECT_NE(view._body.Get(), nullptr);
    ASSERT_NE(view._unitAnimationController.Get(), nullptr);
    EXPECT_NE(view._unitAnimationController->UnitAnimatorController(), nullptr);
    for (const auto& clothes : view.ClothesMeshRenderers) {
        EXPECT_NE(clothes.Get(), nullptr);
    }
}

} // namespace

TEST_F(LevelPlay, AUnitViewHandedOutAgainByItsPoolStillReachesItsOwnParts) {
    // Default, helmet man and digger (the helmet's and the digging effect's parts too).
    const UnitEntry units[] = {Standing(1), Standing(6), Standing(4)};
    WriteGroup({{{units[0], units[1], units[2]}, {0.5}, {3}}, {{Standing(1)}, {2.0}, {1}}, {{Standing(1)}, {2.0}, {1}}});
    Start();
    Platform::Container& battle = *Battle();
    auto spawner = battle.Resolve<UnitsSpawnerController>();
    ASSERT_TRUE(FramesUntil(run, [&] { return spawner->PlacedCells().size() == 3u; }));
    for (IUnitController* unit : battle.Resolve<HelmetManUnitContainer>()->GetControllers()) {
        auto& view = dynamic_cast<HelmetManUnitView&>(*unit->GetView());
        ExpectOwnParts(view);
        EXPECT_FALSE(view.ClothesMeshRenderers.empty());
    }
    for (IUnitController* unit : battle.Resolve<DiggerUnitContainer>()->GetControllers()) {
        auto& view = dynamic_cast<DiggerUnitView&>(*unit->GetView());
        ExpectOwnParts(view);
        auto* digger = dynamic_cast<DiggerUnitAnimationController*>(view._unitAnimationController.Get());
        ASSERT_NE(digger, nullptr);
        ASSERT_NE(digger->_diggingEffect.Get(), nullptr);
        EXPECT_NE(digger->_diggingEffect->_root.Get(), nullptr);
    }

    // Given back and handed out again, twice.
    auto pool = battle.Resolve<DefaultUnitPool>(UnitPoolId(SkinType::SkinType1, UnitType::Default));
    DefaultUnitView* first = &pool->Spawn();
    const uint32_t generation = first->GetGameObject().Generation();
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        pool->Despawn(*first);
        DefaultUnitView& again = pool->Spawn();
        ASSERT_EQ(&again, first);
        EXPECT_GT(again.GetGameObject().Generation(), generation + static_cast<uint32_t>(life));
        ExpectOwnParts(again);
    }
    pool->Despawn(*first);
}

TEST_F(LevelPlay, AHitUnitOfTheBattlesPoolsFlashesItsBody) {
    WriteGroup({{{Standing(1)}, {0.5}, {1}}, {{Standing(1)}, {2.0}, {1}}, {{Standing(1)}, {2.0}, {1}}});
    Start();
    Platform::Container& battle = *Battle();
    auto container = battle.Resolve<DefaultUnitContainer>();
    ASSERT_TRUE(FramesUntil(run, [&] { return !container->GetControllers().empty(); }));
    IUnitController& unit = *container->GetControllers().front();
    auto& view = dynamic_cast<UnitView&>(*unit.GetView());
    Platform::MeshRenderer* body = view.BodyMeshRenderer.Get();
    ASSERT_NE(body, nullptr);
    const auto normal = body->SharedMaterial();
    unit.TakeDamageUnitStep(DamageType::Tap, 1, 0, 0.0f, false, false);
    run.RunFrames(3);
    EXPECT_TRUE(view.IsDamageHighlightAnimating());
    ASSERT_NE(body->SharedMaterial(), normal);
    EXPECT_NE(body->SharedMaterial()->GetColor(DamageMaterialData::ColorProperty), glm::vec4(1.0f));
    EXPECT_TRUE(FramesUntil(run, [&] { return !view.IsDamageHighlightAnimating(); }));
    EXPECT_EQ(body->SharedMaterial(), normal);
}
