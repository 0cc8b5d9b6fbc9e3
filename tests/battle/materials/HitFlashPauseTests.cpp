// A hit unit's flash runs on the battle clock: a pause holds it where it is.
#include "battle/materials/UnitsDamageMaterialsController.h"
#include "battle/units/UnitTemplates.h"
#include "platform/render/Renderer.h"
#include "tests/battle/units/UnitsFixture.h"

#include <gtest/gtest.h>

using namespace BattleTest;
using Veltrane::App::SkinType;
using Veltrane::App::UnitType;

TEST(DamageHighlight, APauseHoldsTheFlashAndItEndsOnTimeAfterTheResume) {
    UnitsBoard board;
    const int unit = board.Place(UnitType::Default, 1000);
    board.Frames(2);
    UnitView& view = *board.world->View(unit);
    Platform::MeshRenderer& body = *view.BodyMeshRenderer.Get();
    const auto normal = UnitTemplates::DamageMaterials(UnitType::Default, SkinType::SkinType1).BodyMaterial;
    UnitsDamageMaterialsController& pools = board.world->DamageMaterials();

    board.Unit(unit).TakeDamageUnitStep(DamageType::Auto, 1, 0, 0.0f, false, false);
    board.Frames(6);
    ASSERT_TRUE(view.IsDamageHighlightAnimating());
    const auto borrowed = body.SharedMaterial();
    ASSERT_NE(borrowed, normal);
    board.world->Clock().Pause(true);
    // The battle's frame time turns 0 at the end of the frame that paused.
    board.Frames(1);
    const glm::vec4 held = borrowed->GetColor(DamageMaterialData::ColorProperty);
    ASSERT_LT(held.g, 0.9f); // on its way to the damage colour
    board.Seconds(2.0);
    EXPECT_TRUE(view.IsDamageHighlightAnimating());
    EXPECT_EQ(body.SharedMaterial(), borrowed);
    EXPECT_EQ(borrowed->GetColor(DamageMaterialData::ColorProperty), held);
    EXPECT_EQ(pools.IdleCount(UnitType::Default, SkinType::SkinType1), 3u);

    board.world->Clock().Pause(false);
    // 0.3 s in all, about 0.12 s of it spent before the pause.
    const int left = board.FramesUntil([&] { return !view.IsDamageHighlightAnimating(); }, 120);
    EXPECT_GE(left, 10);
    EXPECT_LE(left, 15);
    EXPECT_EQ(body.SharedMaterial(), normal);
    EXPECT_EQ(borrowed->GetColor(DamageMaterialData::ColorProperty), glm::vec4(1.0f));
    EXPECT_EQ(pools.IdleCount(UnitType::Default, SkinType::SkinType1), 4u);
}
