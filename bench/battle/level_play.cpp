// Whole levels headless, as the game runs them for a new player.
//
// BM_MainPackLevelAutokill: the main pack's first level from the battle's start to its win, a kill
// every half second of battle time and the first card of every level-up taken (goal: at least
// 1000x real time, that is 3 minutes of battle under 180 ms of CPU). "battle_s" is the battle
// time played, "x_real" battle time over the CPU time spent.
//
// BM_MainPackLevelBot: the same level as the bot plays it (the hero's own automatic attack only,
// the first card at every level-up), from the battle's start to the rewards of the win (the same
// goal).
//
// BM_BattleStart: the frames that build the battle scene and start its battle over a group of
// the eight kinds in two skins each (goal: under 20 ms).
#include "battle/scenes/Autoplay.h"
#include "battle/scenes/BattleCommands.h"
#include "battle/stages/SessionController.h"
#include "battle/time/TimeScaleManager.h"
#include "game/MossgateRun.h"
#include "game/StartScene.h"
#include "platform/async/Lifetime.h"
#include "platform/di/SceneContext.h"
#include "platform/io/DataFolder.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/NetworkSteps.h"
#include "tests/battle/support/GameBattle.h"
#include "tests/battle/support/LevelGroupFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Game {
    std::unique_ptr<Platform::Runtime> run;
    std::unique_ptr<Platform::NetworkSteps> network;
    std::map<std::string, Scenes::BattleCommands::Command> commands;

    Game() {
        Platform::RuntimeOptions options;
        options.headless = true;
        options.seed = 5;
        options.temporaryDataDir = true;
        options.logToStdout = false;
        options.logToFile = false;
        options.defineSettings = MossgateRun::DefineSettings;
        run = std::make_unique<Platform::Runtime>(options);
        network = std::make_unique<Platform::NetworkSteps>(*run);
        Scenes::BattleCommands::Register(
            [this]() -> Platform::Engine& { return run->GetEngine(); },
            [this](std::string name, Scenes::BattleCommands::Command command) { commands[name] = std::move(command); });
    }
    void Start() {
        MossgateRun::Register(*run);
        run->GetEngine().Scenes().LoadScene(MossgateScenes::StartScene);
    }
    Platform::Scene BattleScene() { return run->GetEngine().Scenes().GetSceneByName(MossgateScenes::GameScene); }
    Platform::Container* Battle() { return BattleTest::GameBattle(*run); }
    void UntilBattle() {
        for (int i = 0; i < 600 && Battle() == nullptr; ++i) {
            run->RunFrames(1);
        }
        if (Battle() == nullptr) {
            throw std::runtime_error("no battle");
        }
    }
};

void ReportPace(benchmark::State& state, double battleSeconds, double cpuSeconds) {
    state.counters["battle_s"] = battleSeconds / static_cast<double>(state.iterations());
    state.counters["x_real"] = cpuSeconds > 0.0 ? battleSeconds / cpuSeconds : 0.0;
}

void BM_MainPackLevelAutokill(benchmark::State& state) {
    double battleSeconds = 0.0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        game->Start();
        game->UntilBattle();
        Platform::Container& battle = *game->Battle();
        auto session = battle.Resolve<SessionController>();
        auto clock = battle.Resolve<TimeScaleManager>();
        bool won = false;
        Platform::Lifetime life;
        session->OnLevelComplete().Subscribe(life, [&](const Veltrane::Core::LevelsReport&) { won = true; });
        game->commands.at("battle.autokill")({"0.5", "cards"});
        state.ResumeTiming();

        const double cpuStart = CpuSeconds();
        double played = 0.0;
        for (int frame = 0; frame < 60 * 600 && !won; ++frame) {
            game->run->RunFrames(1);
            played += clock->DeltaTime.Value();
        }
        cpuSeconds += CpuSeconds() - cpuStart;
        battleSeconds += played;

        state.PauseTiming();
        if (!won) {
            state.SkipWithError("the level was not won within 10 minutes");
        }
        life.End();
        game.reset();
        state.ResumeTiming();
    }
    ReportPace(state, battleSeconds, cpuSeconds);
}
BENCHMARK(BM_MainPackLevelAutokill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MainPackLevelBot(benchmark::State& state) {
    double battleSeconds = 0.0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        Scenes::Autoplay::Options options;
        options.levels = 1;
        std::optional<Scenes::Autoplay> bot(std::in_place, game->run->GetEngine(), options);
        game->Start();
        game->UntilBattle();
        state.ResumeTiming();

        const double cpuStart = CpuSeconds();
        for (int frame = 0; frame < 60 * 600 && bot->Reports().empty(); ++frame) {
            game->run->RunFrames(1);
        }
        cpuSeconds += CpuSeconds() - cpuStart;

        state.PauseTiming();
        if (bot->Reports().empty() || !bot->Reports().front().won) {
            state.SkipWithError("the bot did not win the level within 10 minutes");
        } else {
            battleSeconds += bot->Reports().front().battleTime;
        }
        bot.reset();
        game.reset();
        state.ResumeTiming();
    }
    ReportPace(state, battleSeconds, cpuSeconds);
}
BENCHMARK(BM_MainPackLevelBot)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BattleStart(benchmark::State& state) {
    using LevelPlayTest::StageText;
    using LevelPlayTest::UnitEntry;
    const int kinds[] = {1, 2, 4, 5, 6, 7, 8, 10}; // every kind a unit of the board is
    StageText stage{{}, {2.0}, {3}};
    for (int kind : kinds) {
        for (int skin : {1, 2}) {
            stage.units.push_back(UnitEntry{kind, 2, 0, false, skin});
        }
    }
    for (auto _ : state) {
        auto game = std::make_unique<Game>();
        LevelPlayTest::WriteGroup(game->run->Data().Root(), {stage, stage, stage});
        game->Start();
        // Timed from the frame that loads the battle scene to the one its battle has started in;
        // the shell's frames before are not the battle's start.
        double seconds = 0.0;
        bool loading = false;
        for (int i = 0; i < 1200 && game->Battle() == nullptr; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            game->run->RunFrames(1);
            const std::chrono::duration<double> frame = std::chrono::steady_clock::now() - begin;
            loading = loading || game->BattleScene().IsValid();
            seconds += loading ? frame.count() : 0.0;
        }
        if (game->Battle() == nullptr) {
            state.SkipWithError("no battle");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_BattleStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
