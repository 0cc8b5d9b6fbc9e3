// One headless frame of a battle with 100 souls in flight to the experience bar and the
// lightning striking by itself on the battle clock (goal: under 0.9 ms of CPU in Release on one
// core): the souls' arcs and scale tweens, the bar, the boosters' readiness and the strikes.
#include "platform/render/RenderSystem.h"
#include "tests/battle/boosters/BoostersFixture.h"
#include "tests/battle/experience/ExperienceFixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace BattleTest;

struct SoulsAndLightning {
    static constexpr int Souls = 100;
    BoostersRun battle;
    ExperienceParts experience{battle, battle.abilities, Souls};

    SoulsAndLightning() {
        // A threshold no kill reaches: no level-up stops the battle.
        experience.Start({1'000'000'000});
        battle.abilities.Take(AbilityType::Lightning);
        for (int lane = 0; lane < 5; ++lane) {
            auto& unit = battle.Unit(lane, 3.0f + static_cast<float>(lane));
            battle.entering.OnNext(&unit);
        }
        TopUp();
        battle.Frames(3);
    }
    // Every soul that landed is sent again, so the sky stays full.
    void TopUp() {
        for (int i = experience.bar->SoulsInFlight(); i < Souls; ++i) {
            experience.Kill();
        }
    }
};

void BM_SoulsAndLightningFrame(benchmark::State& state) {
    SoulsAndLightning board;
    for (auto _ : state) {
        board.TopUp();
        board.battle.Frames(1);
        // Drawn as well, as the window draws every frame (headless frames are built on demand).
        board.battle.run.Render().Flush();
    }
    state.counters["souls"] = static_cast<double>(board.experience.bar->SoulsInFlight());
    state.counters["strikes"] = static_cast<double>(board.battle.used.size());
}
BENCHMARK(BM_SoulsAndLightningFrame)->Unit(benchmark::kMicrosecond);

} // namespace
