// The fail and pause windows over and over in one battle of the game, headless: 200 falls of the
// wall each revived from the fail window, and 200 pauses each ended with Continue (goal: each
// cycle under 5 ms of CPU, its frames included). After the cycles nothing may be left behind: no
// window, no dimming background, no hold on the battle clock, no subscription more than before.
// A level-up the battle brings between the cycles (the revive's strike kills) is answered with
// its first card, as the bot answers it. "cpu_ms_max" is the dearest cycle, "over_5ms" how many
// cycles went over the goal; "left" is 0 when nothing was left behind.
#include "game/MossgateRun.h"
#include "game/StartScene.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/NetworkSteps.h"
#include "tests/battle/support/BattleWindowsDriver.h"
#include "tests/battle/support/GameBattle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>

namespace {

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A new player's game, in its first battle.
struct SoakGame {
    std::unique_ptr<Platform::Runtime> run;
    std::unique_ptr<Platform::NetworkSteps> network;
    std::optional<BattleTest::BattleWindowsDriver> windows;

    SoakGame() {
        Platform::RuntimeOptions options;
        options.headless = true;
        options.seed = 7;
        options.temporaryDataDir = true;
        options.logToStdout = false;
        options.logToFile = false;
        options.defineSettings = MossgateRun::DefineSettings;
        run = std::make_unique<Platform::Runtime>(options);
        network = std::make_unique<Platform::NetworkSteps>(*run);
        MossgateRun::Register(*run);
        run->GetEngine().Scenes().LoadScene(MossgateScenes::StartScene);
        for (int i = 0; i < 600 && BattleTest::GameBattle(*run) == nullptr; ++i) {
            run->RunFrames(1);
        }
        if (Platform::Container* battle = BattleTest::GameBattle(*run)) {
            windows.emplace(*run, *battle);
            // Past the battle's opening.
            run->RunFrames(120);
        }
    }
};

// Subscriptions on the battle's long-lived values that the flows and their windows read (the
// clock's pause flag, the wall's health, the balances the revive is priced in and pays). The
// clock's scale is left out: every ability a level-up brings follows it.
size_t Observers(const BattleTest::BattleWindowsDriver& w) {
    return w.clock->IsPause.ObserverCount() + w.health->Health.ObserverCount() +
           w.wallet->GetCurrencyValue(CurrenciesType::Diamonds).ObserverCount() +
           w.wallet->GetCurrencyValue(CurrenciesType::Coins).ObserverCount();
}

template <class Cycle>
void Soak(benchmark::State& state, Cycle cycle) {
    SoakGame game;
    if (!game.windows) {
        state.SkipWithError("no battle");
        return;
    }
    BattleTest::BattleWindowsDriver& w = *game.windows;
    const size_t observersBefore = Observers(w);
    double dearest = 0.0;
    int over = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        if (!cycle(w)) {
            state.SkipWithError("a cycle did not come back to the running battle");
            return;
        }
        const double spent = CpuSeconds() - start;
        dearest = std::max(dearest, spent);
        over += spent > 0.005 ? 1 : 0;
    }
    state.counters["cpu_ms_max"] = dearest * 1000.0;
    state.counters["over_5ms"] = over;
    const bool left = !w.NothingLeft() || Observers(w) != observersBefore || w.queue->WaitingCount() != 0;
    state.counters["left"] = left ? 1.0 : 0.0;
    if (left) {
        state.SkipWithError("the cycles left a window, a background, a hold or a subscription behind");
    }
}

// The wall falls; the fail window offers the revive; it is paid and the battle goes on.
void BM_FailReviveCycle(benchmark::State& state) {
    Soak(state, [](BattleTest::BattleWindowsDriver& w) {
        if (!w.Settle()) {
            return false;
        }
        w.SetDiamonds(15);
        w.WallFalls();
        FailWindow* window = w.Shown<FailWindow>();
        if (window == nullptr || !w.FramesUntil([&] { return window->ContinueCompletionSource.has_value(); })) {
            return false;
        }
        window->OnContinueClicked();
        return w.Settle();
    });
}
BENCHMARK(BM_FailReviveCycle)->Iterations(200)->Unit(benchmark::kMillisecond);

// The pause button; the pause window's Continue; the battle goes on.
void BM_PauseContinueCycle(benchmark::State& state) {
    Soak(state, [](BattleTest::BattleWindowsDriver& w) {
        if (!w.Settle()) {
            return false;
        }
        if (!w.PressPause()) {
            return false;
        }
        PauseWindow* window = w.Shown<PauseWindow>();
        if (window == nullptr || window->_continueButton.Get() == nullptr) {
            return false;
        }
        window->_continueButton->Press();
        return w.Settle();
    });
}
BENCHMARK(BM_PauseContinueCycle)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
