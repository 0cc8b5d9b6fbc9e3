// 500 live enemy units on the board, headless: 400 walking their lanes (moves, range checks, the
// registry's sorted lists) and 100 striking the wall every 2 s. Goal: a whole frame under 0.6 ms
// of CPU in Release on one core (the board not drawn; drawn into the headless draw list beside).
// And the cost of one hit on a living unit, flat however many hits it has taken before.
#include "battle/units/IUnitController.h"
#include "battle/units/UnitView.h"
#include "bench/battle/BenchBoard.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "sandbox/BattleSandbox.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

struct Board {
    std::unique_ptr<Platform::Runtime> run;
    std::unique_ptr<SandboxAbilities> abilities;
    std::unique_ptr<BattleWorld> world;

    Board() {
        run = BenchBoard::QuietRun();
        Platform::Scene scene = BenchBoard::ActiveBattleScene(*run);
        abilities = std::make_unique<SandboxAbilities>(run->GetRandom());
        world = std::make_unique<BattleWorld>(*run, scene, abilities->context.GetContainer());
        run->GetEngine().RunFrames(1);
    }
    ~Board() {
        world.reset();
        abilities.reset();
    }
};

void BM_UnitsFrame(benchmark::State& state) {
    Board board;
    BattleWorld& world = *board.world;
    BenchBoard::PlaceCrowd(world);
    // Arg 0: the units' own frame, the camera off; 1: with the headless draw list of the board too.
    if (Platform::Camera* camera = world.Camera()) {
        camera->SetEnabled(state.range(0) != 0);
    }
    board.run->GetEngine().RunFrames(180);
    const int strikesBefore = world.Strikes();
    for (auto _ : state) {
        board.run->GetEngine().RunFrames(1);
        // Drawn as well, as the window draws every frame (headless frames are built on demand).
        board.run->Render().Flush();
    }
    state.counters["strikes_per_frame"] =
        benchmark::Counter(static_cast<double>(world.Strikes() - strikesBefore) / static_cast<double>(state.iterations()));
    state.counters["attackers"] = static_cast<double>(world.Attackers().AttackersCount());
}
BENCHMARK(BM_UnitsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_HitOnALivingUnit(benchmark::State& state) {
    Board board;
    BattleWorld& world = *board.world;
    const int unit = world.Place(UnitType::Default, SkinType::SkinType1, 2, 0, 2000000000, 0, 0.01f);
    IUnitController* controller = world.Unit(unit);
    for (int64_t i = 0; i < state.range(0); ++i) {
        controller->TakeDamageUnitStep(DamageType::Auto, 1, 0, 0.0f, false, false);
    }
    for (auto _ : state) {
        controller->TakeDamageUnitStep(DamageType::Auto, 1, 0, 0.0f, false, false);
    }
    state.counters["showing_steps"] = static_cast<double>(world.VisualizingSteps(unit));
}
BENCHMARK(BM_HitOnALivingUnit)->Arg(0)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
