// One headless frame of a crowded battle board (goal: under 1 ms of CPU in Release on one core):
// 500 walking units over five lanes, 50 of the hero's bullets in flight and the boosters' board
// objects (two vortices, three saws, a rocket strike, a wave), ten ice stuns and ten poison clouds
// on units, on the battle clock. The frame is the whole engine step: the units'
// walks and range checks, their steps, tweens, particles and physics queries. The third board
// adds what the hero's gun hits show: twelve big guys wear a skin that shows their health and take
// a gun hit in turn, ten a second (a fast gun's rate), each again before its label fades, so the
// twelve labels stay up beside the hits' numbers, flashes, impacts and blood.
#include "battle/units/UnitView.h"
#include "bench/battle/BenchBoard.h"
#include "hero/boosters/BoosterObjectTemplates.h"
#include "hero/bullets/Bullet.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "sandbox/BattleSandbox.h"
#include "sandbox/HeroSandbox.h"
#include "tests/battle/abilities/AbilitiesFixture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Veltrane::App::Scenes::Game;
using Veltrane::App::SkinType;
using Veltrane::App::UnitType;

struct CrowdedBoard {
    std::unique_ptr<Platform::Runtime> run;
    std::unique_ptr<BattleTest::AbilitiesBattle> abilities;
    Platform::Scene scene;
    std::unique_ptr<BattleWorld> world;
    std::unique_ptr<HeroWorld> hero;
    std::vector<Bullet*> bullets;
    static constexpr size_t Labels = 12;
    static constexpr int FramesBetweenHits = 6;
    std::vector<int> labelled;
    size_t nextHit = 0;
    int frame = 0;

    CrowdedBoard(int units, bool boosters, bool hits) {
        run = BenchBoard::QuietRun();
        abilities = std::make_unique<BattleTest::AbilitiesBattle>();
        scene = BenchBoard::ActiveBattleScene(*run);
        world = std::make_unique<BattleWorld>(*run, scene, abilities->run.context.GetContainer());
        constexpr std::array<UnitType, 8> kinds{UnitType::Default, UnitType::BigGuy,   UnitType::Digger,    UnitType::HelmetMan,
                                                UnitType::SnowMan, UnitType::ToxicMan, UnitType::Bomberman, UnitType::HelmetDigger};
        for (int i = 0; i < units; ++i) {
            // Slow and tough: they are still walking when the measure ends.
            const UnitType kind = kinds[static_cast<size_t>(i) % kinds.size()];
            const bool label = hits && kind == UnitType::BigGuy && labelled.size() < Labels;
            const int unit = world->Place(kind, label ? SkinType::SkinType2 : SkinType::SkinType1, i % 5, i / 5, 1000000, 1, 0.05f);
            if (label) {
                labelled.push_back(unit);
            }
        }
        if (boosters) {
            // Slow shots above the crowd: they stay in the air for the whole measure.
            hero = std::make_unique<HeroWorld>(*run, *world, abilities->run.context.GetContainer());
            for (int i = 0; i < 50; ++i) {
                const glm::vec3 from = world->Cell(i % 5, i / 5) + glm::vec3(0.0f, 5.0f, 0.0f);
                if (Bullet* bullet = hero->Bullets().Create(Veltrane::App::Scenes::BulletType::Default, from)) {
                    bullet->MoveBullet(from + glm::vec3(0.0f, 0.0f, -20.0f), 0.01f, nullptr, nullptr);
                    bullets.push_back(bullet);
                }
            }
            Platform::PrefabRegistry& prefabs = run->GetEngine().Prefabs();
            auto put = [&](const char* key, int lane, int row) {
                Platform::GameObject& object = prefabs.Instantiate(BoosterObjectTemplates::LookKey(key), scene);
                object.GetTransform().SetPosition(world->Cell(lane, row));
            };
            put(BoosterObjectTemplates::FreezeKey, 1, 3);
            put(BoosterObjectTemplates::FreezeKey, 3, 8);
            for (int saw = 0; saw < 3; ++saw) {
                put(BoosterObjectTemplates::SawKey, saw * 2, 5 + saw);
            }
            put(BoosterObjectTemplates::HyperAttackKey, 2, 4);
            put(BoosterObjectTemplates::BlastWaveKey, 2, 2);
            // The hit effects that stay on units: ten stuns and ten poison clouds for the whole
            // measure (the units get their hit feedback in the first frame).
            run->GetEngine().RunFrames(1);
            for (int i = 0; i < 10; ++i) {
                world->Unit(i)->IceBallUnitStep(1, 100000.0f, 0.0f, true, 0.0f, {});
                world->Unit(i + 10)->ToxicBallUnitStep(1, 1, 0.0f, true, 0, 100000, 100.0f, {}, 0.0f);
            }
        }
        run->GetEngine().RunFrames(3);
    }
    // Every sixth frame the next labelled big guy takes a gun hit.
    void Hit() {
        if (labelled.empty() || frame++ % FramesBetweenHits != 0) {
            return;
        }
        world->Unit(labelled[nextHit])->TakeDamageUnitStep(Veltrane::App::DamageType::Auto, 1, 1, 0.0f, false, false);
        nextHit = (nextHit + 1) % labelled.size();
    }
    ~CrowdedBoard() {
        hero.reset();
        world.reset();
        abilities.reset();
    }
};

void BM_BattleFullFrame(benchmark::State& state) {
    CrowdedBoard board(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(1) == 2);
    for (auto _ : state) {
        board.Hit();
        board.run->GetEngine().RunFrames(1);
        // Drawn as well, as the window draws every frame (headless frames are built on demand).
        board.run->Render().Flush();
    }
    state.counters["units"] = static_cast<double>(state.range(0));
    int flying = 0;
    for (Bullet* bullet : board.bullets) {
        flying += bullet->IsFlying() ? 1 : 0;
    }
    state.counters["bullets"] = flying;
    // Health labels up when the measure ends.
    int labels = 0;
    for (int unit : board.labelled) {
        const Platform::Text* label = board.world->View(unit)->HealthText.Get();
        labels += label != nullptr && label->GetGameObject().ActiveInHierarchy() ? 1 : 0;
    }
    state.counters["labels"] = labels;
}
// 1000 and 2000 units show whether the frame grows linearly with the crowd.
BENCHMARK(BM_BattleFullFrame)
    ->Args({500, 1})
    ->Args({500, 2})
    ->Args({500, 0})
    ->Args({100, 0})
    ->Args({1000, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
