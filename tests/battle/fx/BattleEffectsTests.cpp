/*
 * Plays pooled battle effects through FXFactory and checks when each one goes back to its pool.
 * The fixture registers three templates, binds one pool per template and gives the factory a
 * config that ties effect types to templates. A test then creates an effect, advances battle time
 * and counts the children of the board's effects container. That count stands for the number of
 * playing effects, because a returned effect leaves the container. The tests share no state: each
 * builds its own fixture, and the first one does so for each case.
 */
#include "battle/fx/FXFactory.h"
#include "gamedata/configs/FxConfig.h"
#include "platform/json/Json.h"

#include "../support/BattleObjectsRun.h"

#include <gtest/gtest.h>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

namespace {

// Five particles leave at once and live 0.3 s, with no steady emission, so a non-looping system
// runs dry soon after its burst. With the duration of 0.2 s that Blood uses, the particles are
// gone well before the 0.7 s limit of its case.
Platform::ParticleSystemSettings Burst(float duration, bool looping) {
    Platform::ParticleSystemSettings settings;
    settings.duration = duration;
    settings.looping = looping;
    settings.startLifetime = 0.3f;
    settings.burst = 5;
    settings.emissionRate = 0.0f;
    return settings;
}

struct EffectsRun : BattleTest::BattleObjectsRun {
    std::shared_ptr<FXFactory> factory = std::make_shared<FXFactory>();

    // Setup runs from the bottom up: templates first, then the pools that name them by key, then
    // the factory that draws from those pools.
    EffectsRun() {
        auto& prefabs = run.GetEngine().Prefabs();
        // An impact with a glow, ended by its duration.
        prefabs.Register("Fx/Impact", [](Platform::GameObject& root) {
            auto& fx = root.AddComponent<AttackPositionFXObject>();
            fx._fxType = FXType::DefaultBulletImpact;
            fx._particleSystem = &root.AddComponent<Platform::ParticleSystem>(Burst(1.0f, false));
            Platform::GameObject& glow = root.CreateChild("Glow");
            // The glow must come back to this place on reuse. A height other than zero tells a
            // restored position from one that was merely zeroed.
            glow.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
            fx._attackGlow = &glow.AddComponent<Platform::ParticleSystem>(Burst(1.0f, false));
            fx._effects = {fx._particleSystem, fx._attackGlow};
        });
        // Blood ends when its particles are gone.
        prefabs.Register("Fx/Blood", [](Platform::GameObject& root) {
            auto& fx = root.AddComponent<FXObject>();
            fx._fxType = FXType::Blood;
            fx._stopByDuration = false;
            fx._particleSystem = &root.AddComponent<Platform::ParticleSystem>(Burst(0.2f, false));
            fx._effects = {fx._particleSystem};
        });
        // A looping template meant to end by its particles: it would never return.
        prefabs.Register("Fx/Stun", [](Platform::GameObject& root) {
            auto& fx = root.AddComponent<StunFXObject>();
            fx._fxType = FXType::IceBallStun;
            fx._stopByDuration = false;
            fx._particleSystem = &root.AddComponent<Platform::ParticleSystem>(Burst(2.0f, true));
            fx._particles = {fx._particleSystem};
            fx._effects = {fx._particleSystem};
            fx._timeAbsPercent = 0.5f;
        });
        container.Start();
        for (auto [name, key] :
             {std::pair{"DefaultBulletImpact", "Fx/Impact"}, std::pair{"Blood", "Fx/Blood"}, std::pair{"IceBallStun", "Fx/Stun"}}) {
            // With one initial object per pool, a request made after a return gets the same object
            // again, which two tests below rely on.
            container.BindMemoryPool<FXPool>(
                name, {.initialSize = 1, .maxSize = 10, .templateKey = key, .groupName = std::string("FX-Pool-") + name});
        }
        // Type 8 is listed twice, and Fx/Other has neither a template nor a pool here, so creating
        // Blood also covers a config with a duplicate type.
        auto config = std::make_shared<FxConfig>(Platform::Json::FromText<FxConfig>(R"({"_fxSettingsList": [
            {"_fxType": 100, "_fxObject": "Fx/Impact"}, {"_fxType": 8, "_fxObject": "Fx/Blood"},
            {"_fxType": 108, "_fxObject": "Fx/Stun"}, {"_fxType": 8, "_fxObject": "Fx/Other"}]})"));
        factory->Construct(&container, Platform::Ref<BoardController>(*board), config);
        factory->Initialize();
    }

    size_t Playing() const { return board->FXContainer()->GetGameObject().ChildCount(); }
};

TEST(BattleEffects, EachKindReturnsByItsOwnRuleAndFreezesWithTheBattleClock) {
    struct Case {
        const char* name;
        FXType type;
        float stillThere; // battle seconds at which it still plays
        float gone;       // and by which it is back in its pool
    };
    const Case cases[] = {
        {"by duration", FXType::DefaultBulletImpact, 0.9f, 1.1f},
        {"by its particles stopping", FXType::Blood, 0.15f, 0.7f},
        {"a looping template falls back to its duration", FXType::IceBallStun, 1.9f, 2.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectsRun run;
        FXObject* fx = run.factory->Create(c.type, {2.0f, 0.0f, 3.0f});
        EXPECT_EQ(fx->GetTransform().Position(), glm::vec3(2.0f, 0.0f, 3.0f));
        EXPECT_EQ(run.Playing(), 1u);

        run.clock->Pause(true);
        run.Frames(1);
        EXPECT_EQ(fx->Effects()[0]->SimulationSpeed(), 0.0f);
        // Five seconds outlast the longest duration here, 2 s, so an effect that ignored the pause
        // would be gone by the check.
        run.Seconds(5.0f);
        EXPECT_EQ(run.Playing(), 1u) << "a paused battle holds its effects";
        run.clock->Pause(false);
        run.Frames(1);
        EXPECT_EQ(fx->Effects()[0]->SimulationSpeed(), 1.0f);

        run.Seconds(c.stillThere);
        EXPECT_EQ(run.Playing(), 1u);
        // Seconds counts on from the current moment, so just the difference is added: the impact
        // is checked at about 0.9 s and again at about 1.1 s, on both sides of its 1 s duration.
        run.Seconds(c.gone - c.stillThere);
        EXPECT_EQ(run.Playing(), 0u);
    }
}

TEST(BattleEffects, AnEffectDeactivatedBySomethingElseGoesBackToItsPool) {
    EffectsRun run;
    FXObject* fx = run.factory->Create(FXType::DefaultBulletImpact, {});
    // No frame runs between this call and the check, so the return has to happen within the
    // deactivation itself.
    fx->GetGameObject().SetActive(false);
    EXPECT_EQ(run.Playing(), 0u);
    // Reused at the next request, and it plays its whole duration again.
    EXPECT_EQ(run.factory->Create(FXType::DefaultBulletImpact, {}), fx);
    run.Seconds(0.9f);
    EXPECT_EQ(run.Playing(), 1u);
}

TEST(BattleEffects, AnImpactGlowStartsAtItsAuthoredPlaceEachTime) {
    EffectsRun run;
    auto* impact = dynamic_cast<AttackPositionFXObject*>(run.factory->Create(FXType::DefaultBulletImpact, {}));
    ASSERT_NE(impact, nullptr);
    impact->ApplyAttackPoint({0.5f, 0.0f, 0.0f});
    impact->ApplyAttackPoint({0.5f, 0.0f, 0.0f});
    // The offsets add up: from the authored (0, 1, 0), two steps of 0.5 along x give (1, 1, 0).
    EXPECT_EQ(impact->_attackGlow->GetTransform().LocalPosition(), glm::vec3(1.0f, 1.0f, 0.0f));
    // Past the 1 s duration, so the impact has gone back by itself before the next request.
    run.Seconds(1.2f);
    auto* again = dynamic_cast<AttackPositionFXObject*>(run.factory->Create(FXType::DefaultBulletImpact, {}));
    // If another object came back, the position check below would pass on a fresh copy and prove
    // nothing about the reset.
    ASSERT_EQ(again, impact);
    EXPECT_EQ(again->_attackGlow->GetTransform().LocalPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST(BattleEffects, AStunsParticlesLastTheirShareOfTheStunAndItsScaleIsReset) {
    EffectsRun run;
    auto* stun = dynamic_cast<StunFXObject*>(run.factory->Create(FXType::IceBallStun, {}));
    ASSERT_NE(stun, nullptr);
    // The 3 s stun times the template's share of 0.5 gives 1.5 s, which replaces the 2 s the
    // particle system was built with.
    stun->Prepare(3.0f);
    EXPECT_FLOAT_EQ(stun->_particles[0]->Duration(), 1.5f);
    EXPECT_TRUE(stun->_particles[0]->IsPlaying());
    stun->GetTransform().SetLocalScale(glm::vec3(2.0f));
    // Deactivation sends the stun to its pool, and the scale has to be undone on the way, or the
    // next stun would appear twice as large.
    stun->GetGameObject().SetActive(false);
    EXPECT_EQ(stun->GetTransform().LocalScale(), glm::vec3(1.0f));
    // This type has no config entry and no pool in the fixture, and the factory answers with an
    // exception rather than a null effect.
    EXPECT_THROW(run.factory->Create(FXType::LightningStrike, {}), Platform::KeyNotFoundException);
}

} // namespace
