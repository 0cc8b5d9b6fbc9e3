// Damage materials lent per look, and the hit flash that borrows them.
#include "battle/materials/UnitsDamageMaterialsController.h"
#include "battle/units/UnitTemplates.h"
#include "platform/base/LogSinks.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/battle/units/UnitsFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace BattleTest;
using Veltrane::App::SkinType;
using Veltrane::App::UnitType;

namespace {

constexpr const char* Albedo = "_AlbedoColor";
const glm::vec4 Body{0.9f, 0.8f, 0.7f, 1.0f};
const glm::vec4 Clothes{0.2f, 0.3f, 0.4f, 1.0f};

// Makes pool data for one look with new body and clothes materials in known colours. The size is
// the number of copies the pool starts with, and the materials given here serve as templates for
// them.
MaterialPoolData Look(UnitType unit, SkinType skin, int size) {
    auto body = Platform::Material::Create("Default", "Body");
    body->SetColor(Albedo, Body);
    auto clothes = Platform::Material::Create("Default", "Clothes");
    clothes->SetColor(Albedo, Clothes);
    return {unit, skin, DamageMaterialData(body, clothes), size};
}

} // namespace

TEST(DamageMaterials, AFifthLendInOneMomentGetsAFreshCopyAndAllFiveComeBack) {
    UnitsDamageMaterialsController pools;
    const MaterialPoolData look = Look(UnitType::Default, SkinType::SkinType1, 4);
    // The second look is there to show that lending from one pool leaves the other's count alone.
    pools.Initialize({look, Look(UnitType::BigGuy, SkinType::SkinType2, 4)});
    std::vector<DamageMaterialData> lent;
    for (int i = 0; i < 5; ++i) {
        std::optional<DamageMaterialData> data = pools.GetMaterial(UnitType::Default, SkinType::SkinType1);
        ASSERT_TRUE(data.has_value());
        // Each unit's own instances, never the template's.
        EXPECT_NE(data->BodyMaterial, look.DamageMaterialData.BodyMaterial);
        EXPECT_NE(data->ClothesMaterial, look.DamageMaterialData.ClothesMaterial);
        // Two units sharing a copy would flash together, so each new body material is compared
        // with all those lent before it.
        for (const DamageMaterialData& other : lent) {
            EXPECT_NE(data->BodyMaterial, other.BodyMaterial);
        }
        lent.push_back(*data);
    }
    // Four copies were ready and five were lent. The fifth was made on demand, so the idle count
    // stops at 0 and the request does not fail.
    EXPECT_EQ(pools.IdleCount(UnitType::Default, SkinType::SkinType1), 0u);
    EXPECT_EQ(pools.IdleCount(UnitType::BigGuy, SkinType::SkinType2), 4u);
    for (DamageMaterialData& data : lent) {
        pools.ReturnMaterial(UnitType::Default, SkinType::SkinType1, data);
    }
    // The extra copy is kept on return, so the pool has grown from 4 to 5.
    EXPECT_EQ(pools.IdleCount(UnitType::Default, SkinType::SkinType1), 5u);
}

// A flash may leave any colour on a copy. The pool must hand it out again in the template's
// colours, or the next unit would start from the last one's tint.
TEST(DamageMaterials, AReturnedCopyComesBackWithItsRememberedColours) {
    UnitsDamageMaterialsController pools;
    // With a pool of one, the second request has to get the very copy that was returned, which the
    // pointer comparison below confirms.
    pools.Initialize({Look(UnitType::Default, SkinType::SkinType1, 1)});
    DamageMaterialData data = *pools.GetMaterial(UnitType::Default, SkinType::SkinType1);
    data.BodyMaterial->SetColor(Albedo, {1.0f, 0.0f, 0.0f, 1.0f});
    data.ClothesMaterial->SetColor(Albedo, {0.0f, 1.0f, 0.0f, 1.0f});
    pools.ReturnMaterial(UnitType::Default, SkinType::SkinType1, data);
    DamageMaterialData again = *pools.GetMaterial(UnitType::Default, SkinType::SkinType1);
    EXPECT_EQ(again.BodyMaterial, data.BodyMaterial);
    EXPECT_EQ(again.BodyMaterial->GetColor(Albedo), Body);
    EXPECT_EQ(again.ClothesMaterial->GetColor(Albedo), Clothes);
}

TEST(DamageMaterials, AnUnknownLookWarnsAndGivesNothing) {
    // The runtime has to exist before the pools are used, because the warnings are read back from
    // its log record.
    Platform::Runtime run{HeadlessRun()};
    UnitsDamageMaterialsController pools;
    pools.Initialize({Look(UnitType::Default, SkinType::SkinType1, 4)});
    EXPECT_FALSE(pools.GetMaterial(UnitType::BigGuy, SkinType::SkinType3).has_value());
    EXPECT_TRUE(run.LogRecord()->Contains("Пул для ключа BigGuy - SkinType3 не найден."));
    // Returning to a look without a pool must warn and drop the copy. It may neither open a new
    // pool nor slip into that of another skin, as the two counts at the end show.
    pools.ReturnMaterial(UnitType::Default, SkinType::SkinType2,
                         DamageMaterialData::CopyOf(Look(UnitType::Default, SkinType::SkinType2, 1).DamageMaterialData));
    EXPECT_TRUE(run.LogRecord()->Contains("Пул для ключа Default - SkinType2 не найден при возврате материала."));
    EXPECT_EQ(pools.IdleCount(UnitType::Default, SkinType::SkinType2), 0u);
    EXPECT_EQ(pools.IdleCount(UnitType::Default, SkinType::SkinType1), 4u);
}

TEST(DamageMaterials, TheKeysHashIsFixedOnTheEnumerationsValues) {
    // The skin adds nothing here, so this line also requires SkinType::None to be 0.
    EXPECT_EQ((MaterialPoolKey{UnitType::None, SkinType::None}.Hash()), 8993u + 23u * static_cast<size_t>(UnitType::None));
    EXPECT_EQ((MaterialPoolKey{UnitType::BigGuy, SkinType::SkinType3}.Hash()),
              8993u + 23u * static_cast<size_t>(UnitType::BigGuy) + static_cast<size_t>(SkinType::SkinType3));
    // Equality is checked apart from the hash, since different keys may share a hash and the skin
    // must still tell them apart.
    EXPECT_NE((MaterialPoolKey{UnitType::BigGuy, SkinType::SkinType3}), (MaterialPoolKey{UnitType::BigGuy, SkinType::SkinType2}));
}

namespace {

// One Default unit on the board with its body renderer, its look's own material and the lender.
struct HitUnit {
    // Each member below is initialized from those above it, so the order of declaration matters:
    // the unit needs the board, the view needs the unit, and the body renderer needs the view.
    UnitsBoard board;
    int unit = board.Place(UnitType::Default, 1000);
    UnitView& view = *board.world->View(unit);
    Platform::MeshRenderer& body = *view.BodyMeshRenderer.Get();
    std::shared_ptr<Platform::Material> normal = UnitTemplates::DamageMaterials(UnitType::Default, SkinType::SkinType1).BodyMaterial;
    UnitsDamageMaterialsController& pools = board.world->DamageMaterials();

    HitUnit() { board.Frames(2); }
};

} // namespace

TEST(DamageHighlight, AHitBlinksABorrowedCopyAndASecondHitDuringItDoesNotRestartIt) {
    HitUnit hit;
    // The names are bound by position. Reordering or adding members in HitUnit changes or breaks
    // this line.
    auto& [board, unit, view, body, normal, pools] = hit;
    // Before a hit the renderer shows the look's shared material itself, and all four copies are
    // idle.
    ASSERT_EQ(body.SharedMaterial(), normal);
    ASSERT_EQ(pools.IdleCount(UnitType::Default, SkinType::SkinType1), 4u);

    board.Unit(unit).TakeDamageUnitStep(DamageType::Auto, 1, 0, 0.0f, false, false);
    board.Frames(1);
    EXPECT_TRUE(view.IsDamageHighlightAnimating());
    const auto borrowed = body.SharedMaterial();
    EXPECT_NE(borrowed, normal);
    EXPECT_EQ(pools.IdleCount(UnitType::Default, SkinType::SkinType1), 3u);
    // Near 0.15 s the copy is close to the damage colour (1, 0.25, 0.25); the template is untouched.
    board.Frames(8);
    EXPECT_LT(borrowed->GetColor(Albedo).g, 0.4f);
    EXPECT_FLOAT_EQ(borrowed->GetColor(Albedo).r, 1.0f);
    // The flash must colour the borrowed copy alone. The normal material is shared, so tinting it
    // would show on every unit with this look.
    EXPECT_EQ(normal->GetColor(Albedo), glm::vec4(1.0f));

    // This hit lands about 9 frames into the first flash, which lasts 18 frames in all.
    board.Unit(unit).TakeDamageUnitStep(DamageType::Auto, 1, 0, 0.0f, false, false);
    // The first hit's 0.3 s end the flash; the second hit borrowed nothing.
    const int left = board.FramesUntil([&] { return !view.IsDamageHighlightAnimating(); }, 60);
    // About 9 frames remain, and 11 leaves a little room. A restarted flash would need some 18
    // more and fail here.
    EXPECT_LE(left, 11);
    EXPECT_EQ(body.SharedMaterial(), normal);
    EXPECT_EQ(pools.IdleCount(UnitType::Default, SkinType::SkinType1), 4u);
    // The copy is back to white once it has been returned, although the flash had tinted it.
    EXPECT_EQ(borrowed->GetColor(Albedo), glm::vec4(1.0f));
}

// The flash runs on the battle clock: a pause holds it where it is.
TEST(DamageHighlight, APauseHoldsTheFlashAndItEndsOnTimeAfterTheResume) {
    HitUnit hit;
    auto& [board, unit, view, body, normal, pools] = hit;

    board.Unit(unit).TakeDamageUnitStep(DamageType::Auto, 1, 0, 0.0f, false, false);
    // Six frames are about 0.1 s of the 0.3 s flash, so the pause falls while the colour is still
    // moving.
    board.Frames(6);
    ASSERT_TRUE(view.IsDamageHighlightAnimating());
    const auto borrowed = body.SharedMaterial();
    ASSERT_NE(borrowed, normal);
    board.world->Clock().Pause(true);
    // The battle's frame time turns 0 at the end of the frame that paused.
    board.Frames(1);
    const glm::vec4 held = borrowed->GetColor(DamageMaterialData::ColorProperty);
    ASSERT_LT(held.g, 0.9f); // on its way to the damage colour
    // Two seconds are many times the length of the flash. If it ran on engine time it would have
    // ended and returned its copy.
    board.Seconds(2.0);
    EXPECT_TRUE(view.IsDamageHighlightAnimating());
    EXPECT_EQ(body.SharedMaterial(), borrowed);
    EXPECT_EQ(borrowed->GetColor(DamageMaterialData::ColorProperty), held);
    EXPECT_EQ(pools.IdleCount(UnitType::Default, SkinType::SkinType1), 3u);

    board.world->Clock().Pause(false);
    // 0.3 s in all, about 0.12 s of it spent before the pause.
    const int left = board.FramesUntil([&] { return !view.IsDamageHighlightAnimating(); }, 120);
    // About 7 of the 18 frames were spent before the pause, which leaves about 11. An early end
    // would mean the pause had counted; some 18 would mean the flash had started over.
    EXPECT_GE(left, 10);
    EXPECT_LE(left, 15);
    EXPECT_EQ(body.SharedMaterial(), normal);
    EXPECT_EQ(borrowed->GetColor(DamageMaterialData::ColorProperty), glm::vec4(1.0f));
    EXPECT_EQ(pools.IdleCount(UnitType::Default, SkinType::SkinType1), 4u);
}
