#include "HeroFixture.h"

#include "battle/board/BoardController.h"
#include "battle/fx/FXObject.h"
#include "battle/fx/UnitDamageFeedback.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BattleTest;
using Veltrane::App::DamageType;
using Feedback = Veltrane::App::Scenes::Game::UnitDamageFeedback;

namespace {

TEST(HitFeedback, EachKindOfDamageHasItsEffectsAndSound) {
    struct Case {
        DamageType type;
        Feedback::Reaction hit;
        Feedback::Reaction death;
    };
    using F = Veltrane::App::Scenes::Game::FXType;
    const Case cases[] = {
        {DamageType::Auto, {{F::DefaultBulletImpact, F::Blood}, true}, {{F::DefaultBulletImpact, F::Blood, F::DieSubstance}, true}},
        {DamageType::Tap, {{F::Blood}, true}, {{F::DefaultBulletImpact, F::Blood, F::DieSubstance}, true}},
        {DamageType::Saw, {{F::SawHit}, true}, {{F::SawHit, F::DieSubstance}, true}},
        {DamageType::Lightning, {{F::LightningStrike}, false}, {{F::LightningStrike, F::DieSubstance}, false}},
        {DamageType::Freeze, {}, {}},
        {DamageType::HyperAttack, {}, {{F::DieSubstance}, false}},
        {DamageType::FireBall, {}, {{F::DieSubstance}, false}},
        {DamageType::BlastWave, {}, {{F::DefaultBulletImpact, F::Blood, F::DieSubstance}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(Feedback::OnHit(c.type), c.hit);
        EXPECT_EQ(Feedback::OnDeath(c.type), c.death);
    }
}

std::vector<std::string> Texts(HeroBoard& board) {
    std::vector<std::string> texts;
    Platform::GameObject& fx = board.world->Board().FXContainer()->GetGameObject();
    for (size_t i = 0; i < fx.ChildCount(); ++i) {
        if (auto* label = fx.GetChild(i).GetComponentInChildren<Platform::Text>()) {
            texts.push_back(label->GetText());
        }
    }
    return texts;
}

TEST(HitFeedback, ShotUnitsShowTheirDamageAndDie) {
    HeroBoard board([](AbilitiesContent& content) {
        DummiesGun(content);
        content.guns->GunsConfigs.front().CriticalDamageChance = 0.0f;
        content.talents->DefaultTalentsUpgradeConfigGroups.clear();
    });
    const int unit = board.AtWall(Veltrane::App::UnitType::Default, 70, 0);
    bool sawNumber = false;
    bool sawDeath = false;
    for (int frame = 0; frame < 240 && !board.world->IsRemoved(unit); ++frame) {
        board.Frames(1);
        for (const std::string& text : Texts(board)) {
            sawNumber = sawNumber || text == "-40";
        }
        Platform::GameObject& fx = board.world->Board().FXContainer()->GetGameObject();
        for (size_t i = 0; i < fx.ChildCount(); ++i) {
            if (auto* effect = fx.GetChild(i).GetComponent<Veltrane::App::Scenes::Game::FXObject>()) {
                sawDeath = sawDeath || effect->FXType() == Veltrane::App::Scenes::Game::FXType::DieSubstance;
            }
        }
    }
    EXPECT_TRUE(board.world->IsRemoved(unit));
    EXPECT_TRUE(sawNumber);
    EXPECT_TRUE(sawDeath);
    EXPECT_EQ(board.hero->ShotTimes().size(), 2u);
}

// The content's lightning effect draws a bolt and a flash on the struck unit, for a moment of
// battle time; no other effect of the hit is left standing.
TEST(HitFeedback, LightningDrawsABoltOnTheStruckUnitForAMoment) {
    using Veltrane::App::Scenes::Game::FXObject;
    using Veltrane::App::Scenes::Game::FXType;
    HeroBoard board;
    const int unit = board.AtWall(Veltrane::App::UnitType::Default, 1000, 0);
    board.Unit(unit).TakeDamageUnitStep(Veltrane::App::DamageType::Lightning, 10, 1, 0.0f, false, false);
    board.Frames(2);
    auto strikes = [&board] {
        std::vector<FXObject*> shown;
        Platform::GameObject& fx = board.world->Board().FXContainer()->GetGameObject();
        for (size_t i = 0; i < fx.ChildCount(); ++i) {
            auto* effect = fx.GetChild(i).GetComponent<FXObject>();
            if (effect != nullptr && effect->GetGameObject().ActiveInHierarchy() && effect->FXType() == FXType::LightningStrike) {
                shown.push_back(effect);
            }
        }
        return shown;
    };
    const std::vector<FXObject*> shown = strikes();
    ASSERT_EQ(shown.size(), 1u);
    int drawn = 0;
    for (const char* part : {"Bolt", "Flash"}) {
        Platform::GameObject* child = shown.front()->GetGameObject().FindChild(part);
        ASSERT_NE(child, nullptr) << part;
        auto* renderer = child->GetComponent<Platform::MeshRenderer>();
        drawn += renderer != nullptr && renderer->GetSprite() != nullptr && child->ActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 2);
    // The bolt stands over the unit.
    const glm::vec3 at = board.world->View(unit)->GetTransform().Position();
    const glm::vec3 bolt = shown.front()->GetGameObject().FindChild("Bolt")->GetTransform().Position();
    EXPECT_NEAR(bolt.x, at.x, 0.01f);
    EXPECT_GT(bolt.y, at.y + 1.0f);
    board.Seconds(0.5);
    EXPECT_TRUE(strikes().empty());
}

} // namespace
