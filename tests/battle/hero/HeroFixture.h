#pragma once

// The hero on the units board, shooting at dummies: still targets that enter the hero's attack
// area when told to and count the damage they are given.

#include "sandbox/HeroSandbox.h"
#include "tests/battle/support/FakeUnit.h"
#include "tests/battle/units/UnitsFixture.h"

#include <memory>
#include <vector>

namespace BattleTest {

// Gun of the hero runs: magazine 5, cooldown 0.5 s (0.8 less the two bought grades).
inline void DummiesGun(AbilitiesContent& content) {
    auto& gun = content.guns->GunsConfigs.front();
    gun.CartridgesCount = 5;
    gun.Cooldown = 0.8f;
    content.guns->SpeedBullet = 40.0f;
}

struct HeroBoard : UnitsBoard {
    std::unique_ptr<HeroWorld> hero;
    Platform::Subject<IUnitController*> entered;
    Platform::Subject<IUnitController*> destroyed;
    std::vector<FakeUnit*> dummies;
    Platform::CompositeDisposable feeds;

    explicit HeroBoard(std::function<void(AbilitiesContent&)> adjust = DummiesGun) : UnitsBoard(std::move(adjust)) {
        hero = std::make_unique<HeroWorld>(run, *world, abilities.run.context.GetContainer());
        feeds.Add(world->Units().SubscribeOnDamageAreaEnter(entered.AsObservable()));
        feeds.Add(world->Units().SubscribeOnDestroyUnit(destroyed.AsObservable()));
    }
    ~HeroBoard() {
        feeds.Clear();
        hero.reset();
    }

    // A dummy at (x, 1, z), inside the attack area from now on.
    FakeUnit& Dummy(float x, float z) {
        FakeUnit& unit = FakeUnit::Make(scene, {x, 1.0f, z});
        unit.GetGameObject().SetLayer(Platform::LayerNames().NameToLayer("Enemy"));
        dummies.push_back(&unit);
        entered.OnNext(&unit);
        return unit;
    }
    void Kill(FakeUnit& unit) {
        unit.Destroy();
        destroyed.OnNext(&unit);
    }
    std::vector<std::string> EventTexts() const {
        std::vector<std::string> texts;
        for (const auto& e : hero->Events()) {
            texts.push_back(e.what);
        }
        return texts;
    }
    double TimeOf(const std::string& what, int nth = 0) const {
        for (const auto& e : hero->Events()) {
            if (e.what == what && nth-- == 0) {
                return e.time;
            }
        }
        return -1.0;
    }
};

} // namespace BattleTest
