// The crowded board's frame of the units bench (400 walkers, 100 strikers; the camera on, as the
// floating texts face it) with the
// hero on it and 50 bullets always in flight, half homing on units and half straight and swept,
// and a hit effect and a damage number started every frame. Goal: under 0.8 ms of CPU in Release
// on one core.
#include "battle/fx/FXFactory.h"
#include "battle/texts/TweenTextFXController.h"
#include "battle/units/UnitView.h"
#include "bench/battle/BenchBoard.h"
#include "hero/bullets/Bullet.h"
#include "hero/bullets/BulletsFactory.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "sandbox/BattleSandbox.h"
#include "sandbox/HeroSandbox.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

constexpr int InFlight = 50;

struct HeroBoard {
    std::unique_ptr<Platform::Runtime> run;
    std::unique_ptr<SandboxAbilities> abilities;
    std::unique_ptr<BattleWorld> world;
    std::unique_ptr<HeroWorld> hero;
    int flying = 0;
    int launched = 0;

    HeroBoard() {
        run = BenchBoard::QuietRun();
        Platform::Scene scene = BenchBoard::ActiveBattleScene(*run);
        abilities = std::make_unique<SandboxAbilities>(run->GetRandom());
        world = std::make_unique<BattleWorld>(*run, scene, abilities->context.GetContainer());
        BenchBoard::PlaceCrowd(*world);
        hero = std::make_unique<HeroWorld>(*run, *world, abilities->context.GetContainer());
        run->GetEngine().RunFrames(180);
    }
    ~HeroBoard() {
        hero.reset();
        world.reset();
        abilities.reset();
    }

    // Tops the bullets up to InFlight: even launches home on a walker, odd ones fly straight
    // down a lane and on past the board.
    void Launch() {
        while (flying < InFlight) {
            const int lane = launched % 5;
            const glm::vec3 from = world->LaneEnd(lane) + glm::vec3(0.0f, 1.0f, 1.5f);
            Bullet* bullet = hero->Bullets().Create(Veltrane::App::Scenes::BulletType::Default, from);
            auto hit = [this](IUnitController*) { --flying; };
            auto miss = [this](glm::vec3) { --flying; };
            ++flying;
            if (launched % 2 == 0) {
                bullet->MoveBullet(world->Unit(launched % 400), 30.0f, hit, miss);
            } else {
                bullet->MoveBullet(world->Cell(lane, 30), 30.0f, hit, miss);
            }
            ++launched;
        }
    }
};

void BM_HeroFrame(benchmark::State& state) {
    HeroBoard board;
    const glm::vec3 point = board.world->Cell(2, 3) + glm::vec3(0.0f, 1.0f, 0.0f);
    // Arg: what the frame adds to the board's, bits: 1 the bullets, 2 the effects, 4 the texts.
    const int64_t parts = state.range(0);
    for (auto _ : state) {
        if ((parts & 1) != 0) {
            board.Launch();
        }
        if ((parts & 2) != 0) {
            board.hero->Effects().Create(FXType::DieSubstance, point);
        }
        if ((parts & 4) != 0) {
            board.hero->Texts().OnUnitTakeDamage(point, false, 25);
        }
        board.run->GetEngine().RunFrames(1);
        // Drawn as well, as the window draws every frame (headless frames are built on demand).
        board.run->Render().Flush();
    }
    state.counters["bullets"] = static_cast<double>(board.flying);
    state.counters["launched_per_frame"] =
        benchmark::Counter(static_cast<double>(board.launched) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeroFrame)->Arg(7)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
