#include "HeroFixture.h"

#include "battle/board/BoardController.h"
#include "battle/fx/UnitDamageFeedback.h"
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

} // namespace
