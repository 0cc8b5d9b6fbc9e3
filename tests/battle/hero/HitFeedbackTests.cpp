/*
 * Checks what a struck or killed unit shows, first as a plain table and then on a running board.
 * The table test asks UnitDamageFeedback for its reaction to each listed kind of damage and
 * compares whole records. The board tests place a unit at the wall, let the hero shoot it or call
 * its damage steps directly, and run frames before they look at the scene. They find effects among
 * the children of the board's FX container or by a search of the whole scene, depending on where
 * the effect hangs.
 */
#include "HeroFixture.h"

#include "battle/board/BoardController.h"
#include "battle/fx/FXObject.h"
#include "battle/fx/UnitDamageFeedback.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Queries.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BattleTest;
using Veltrane::App::DamageType;
using Feedback = Veltrane::App::Scenes::Game::UnitDamageFeedback;

namespace {

using F = Veltrane::App::Scenes::Game::FXType;

// Builds an expected reaction from positional values. The defaults describe no reaction at all, so
// R() stands for damage that shows nothing, and a row spells out values only up to the last one
// that differs: R({}, false, 0, true) is a haptic alone.
Feedback::Reaction R(std::vector<F> effects = {}, bool sound = false, int hits = 0, bool haptic = false, bool feedback = false,
                     float wait = 0.0f) {
    Feedback::Reaction reaction;
    reaction.effects = std::move(effects);
    reaction.damageSound = sound;
    reaction.hitAnimations = hits;
    reaction.haptic = haptic;
    reaction.destroyFeedback = feedback;
    reaction.wait = wait;
    return reaction;
}

TEST(HitFeedback, EachKindOfDamageHasItsEffectsAndSound) {
    struct Case {
        DamageType type;
        Feedback::Reaction hit;
        Feedback::Reaction death;
    };
    constexpr float W = Feedback::DeathWait;
    // A death always buzzes; the player's kinds of kill also jolt the board and wait a moment.
    const Feedback::Reaction shotDeath = R({F::DefaultBulletImpact, F::Blood, F::DieSubstance}, true, 2, true, true, W);
    // A death is not simply the hit with more added. Lightning plays one hit animation on a hit
    // and none on a death, and FireballExplosion has no effects on a hit yet dies exactly like a
    // shot unit.
    const std::vector<Case> cases = {
        {DamageType::Auto, R({F::DefaultBulletImpact, F::Blood}, true, 2, true), shotDeath},
        {DamageType::Tap, R({F::Blood}, true, 1, true), shotDeath},
        {DamageType::Saw, R({F::SawHit}, true, 1), R({F::SawHit, F::DieSubstance}, true, 1, true, true)},
        {DamageType::Lightning, R({F::LightningStrike}, false, 1), R({F::LightningStrike, F::DieSubstance}, false, 0, true, true)},
        {DamageType::Freeze, R(), R({}, false, 0, true)},
        {DamageType::HyperAttack, R(), R({F::DieSubstance}, false, 0, true)},
        {DamageType::FireBall, R(), R({F::DieSubstance}, false, 0, true, true, W)},
        {DamageType::ToxicBall, R(), R({F::DieSubstance}, false, 0, true, true, W)},
        {DamageType::FireballExplosion, R({}, false, 1), shotDeath},
        {DamageType::BlastWave, R(), shotDeath},
    };
    for (const Case& c : cases) {
        // Prints the damage kind as its number with a failure, since the expectations in the loop
        // look the same for every row.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(Feedback::OnHit(c.type), c.hit);
        EXPECT_EQ(Feedback::OnDeath(c.type), c.death);
    }
    // A poison tick jolts the unit; the poison's first hit does not.
    EXPECT_EQ(Feedback::OnHit(DamageType::ToxicBall, true).hitAnimations, 1);
}

// Collects the texts now under the FX container. Each direct child gives at most one text, the
// first found in it or below it, and children without a text are skipped.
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
    // Critical hits and talent upgrades are taken out of the content, so chance and bonuses cannot
    // change the expected "-40".
    HeroBoard board([](AbilitiesContent& content) {
        DummiesGun(content);
        content.guns->GunsConfigs.front().CriticalDamageChance = 0.0f;
        content.talents->DefaultTalentsUpgradeConfigGroups.clear();
    });
    const int unit = board.AtWall(Veltrane::App::UnitType::Default, 70, 0);
    bool sawNumber = false;
    bool sawDeath = false;
    // The number and the death effect may be gone again by the time the unit is removed, so they
    // are looked for after each single frame and remembered in flags. The limit of 240 frames
    // makes a unit that does not die fail the test instead of hanging it.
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
    // 70 health at 40 a shot: the first leaves 30, the second kills, and no third shot is spent on
    // the dying unit.
    EXPECT_EQ(board.hero->ShotTimes().size(), 2u);
}

// The content's lightning effect draws a bolt and a flash on the struck unit, for a moment of
// battle time; no other effect of the hit is left standing.
TEST(HitFeedback, LightningDrawsABoltOnTheStruckUnitForAMoment) {
    using Veltrane::App::Scenes::Game::FXObject;
    using Veltrane::App::Scenes::Game::FXType;
    HeroBoard board;
    const int unit = board.AtWall(Veltrane::App::UnitType::Default, 1000, 0);
    // 10 damage out of 1000 health leaves the unit alive, so what follows is the reaction to a hit
    // and not to a death.
    board.Unit(unit).TakeDamageUnitStep(Veltrane::App::DamageType::Lightning, 10, 1, 0.0f, false, false);
    board.Frames(2);
    auto strikes = [&board] {
        std::vector<FXObject*> shown;
        Platform::GameObject& fx = board.world->Board().FXContainer()->GetGameObject();
        for (size_t i = 0; i < fx.ChildCount(); ++i) {
            auto* effect = fx.GetChild(i).GetComponent<FXObject>();
            // Being a child of the container is not enough: a finished strike may still hang there
            // inactive, so the object must also be active in the hierarchy.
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
        // A part counts as drawn when it has a mesh renderer, that renderer has a sprite, and the
        // part is active. Finding the child alone would let an invisible bolt pass.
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

// The balls burst on the unit they hit; the ice stun and the poison cloud stay with it while they
// last and go back to their pools when they end, also when the unit dies first.
TEST(HitFeedback, BallsBurstOnTheUnitAndTheStunAndCloudGoBackWhenTheyEndOrTheUnitDies) {
    using Veltrane::App::Scenes::Game::FXObject;
    using Veltrane::App::Scenes::Game::FXType;
    HeroBoard board;
    const int unit = board.AtWall(Veltrane::App::UnitType::Default, 1000, 0);
    auto shown = [](FXType type) {
        int count = 0;
        // Searches the whole scene rather than the FX container, because the cloud hangs under the
        // unit's view while it lasts.
        for (FXObject* effect : Platform::FindObjectsOfType<FXObject>()) {
            count += effect->FXType() == type && effect->GetGameObject().ActiveInHierarchy() ? 1 : 0;
        }
        return count;
    };
    board.Unit(unit).IceBallUnitStep(1, 1.0f, 0.0f, true, 0.0f, {});
    board.Unit(unit).ToxicBallUnitStep(1, 1, 0.0f, true, 0, 4, 0.5f, {}, 0.0f);
    board.Frames(2);
    EXPECT_EQ(shown(FXType::IceBallBulletLocalImpact), 1);
    EXPECT_EQ(shown(FXType::ToxicBallBulletLocalImpact), 1);
    EXPECT_EQ(shown(FXType::IceBallStun), 1);
    ASSERT_EQ(shown(FXType::ToxicBallPassiveDamage), 1);
    // The cloud travels with the unit.
    bool onUnit = false;
    for (FXObject* effect : Platform::FindObjectsOfType<FXObject>()) {
        if (effect->FXType() == FXType::ToxicBallPassiveDamage) {
            onUnit = effect->GetGameObject().IsChildOf(board.world->View(unit)->GetGameObject());
        }
    }
    EXPECT_TRUE(onUnit);
    // The stun lasts its second (nothing stands ahead); the cloud its four ticks of 0.5 s.
    board.Seconds(1.2);
    // A little over 1.2 s after the hits the one-second stun is over, while the cloud's 4 x 0.5 =
    // 2 s are still running.
    EXPECT_EQ(shown(FXType::IceBallStun), 0);
    EXPECT_EQ(shown(FXType::ToxicBallPassiveDamage), 1);
    // The unit is killed at about 1.2 s, and the half second after it ends near 1.7 s. That is
    // still short of the cloud's own 2 s, so its disappearance has to come from the death and not
    // from its last tick.
    board.Unit(unit).TakeDamageUnitStep(DamageType::Auto, 5000, 0, 0.0f, false, false);
    board.Seconds(0.5);
    EXPECT_TRUE(board.world->IsRemoved(unit));
    EXPECT_EQ(shown(FXType::ToxicBallPassiveDamage), 0) << "the cloud went back with its unit's death";
    // A second unit is poisoned and the battle ends while its cloud shows: nothing is left out
    // (the sanitizer build checks that nothing leaks).
    const int second = board.AtWall(Veltrane::App::UnitType::Default, 1000, 0, 1);
    // Ten ticks of 0.5 s make 5 s, so the cloud is still in use when the board is destroyed at the
    // end of the test.
    board.Unit(second).ToxicBallUnitStep(1, 1, 0.0f, true, 0, 10, 0.5f, {}, 0.0f);
    board.Frames(2);
    EXPECT_EQ(shown(FXType::ToxicBallPassiveDamage), 1);
}

} // namespace
