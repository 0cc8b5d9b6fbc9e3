// The menu's entry for a returning player (one level won), headless: the frames from the menu
// scene's load to the end of its entry (five screens loaded, the tab bar and the top bar shown,
// home selected and shown; goal: under 30 ms of CPU). "frames" is how many frames that took.
#include "flows/scenes/MenuManager.h"
#include "game/MossgateRun.h"
#include "game/StartScene.h"
#include "platform/di/SceneContext.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/NetworkSteps.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>

namespace {

using namespace Veltrane::App;

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Game {
    std::unique_ptr<Platform::Runtime> run;
    std::unique_ptr<Platform::NetworkSteps> network;

    Game() {
        Platform::RuntimeOptions options;
        options.headless = true;
        options.virtualTime = true;
        options.seed = 5;
        options.temporaryDataDir = true;
        options.logToStdout = false;
        options.logToFile = false;
        options.defineSettings = MossgateRun::DefineSettings;
        run = std::make_unique<Platform::Runtime>(options);
        network = std::make_unique<Platform::NetworkSteps>(*run);
        // A player with one won level starts in the menu.
        const std::filesystem::path datas = run->Data().Root() / "datas";
        std::filesystem::create_directories(datas);
        Platform::Files::WriteText(datas / "GameData.json", "{\"MainLevelsCompleted\":1}");
        MossgateRun::Register(*run);
        run->GetEngine().Scenes().LoadScene(MossgateScenes::StartScene);
    }
    Platform::Container* Menu() {
        Platform::Scene scene = run->GetEngine().Scenes().GetSceneByName(MossgateScenes::MenuScene);
        if (!scene.IsValid() || !scene.IsLoaded()) {
            return nullptr;
        }
        auto* context = Platform::FindFirstComponentOfType<Platform::SceneContext>(scene, true);
        return context != nullptr && context->GetContainer().HasBinding<Scenes::MenuManager>() ? &context->GetContainer() : nullptr;
    }
    bool Entered() {
        Platform::Container* menu = Menu();
        return menu != nullptr && menu->Resolve<Scenes::MenuManager>()->IsEntered();
    }
};

void BM_MenuEntry(benchmark::State& state) {
    double frames = 0;
    // The time is the CPU time of the entry's frames alone (set by hand), the frame that loads the
    // menu scene (its container is made and its entry starts there) included.
    for (auto _ : state) {
        Game game;
        double spent = 0;
        int frame = 0;
        bool loaded = false;
        for (int i = 0; i < 1800 && !game.Entered(); ++i) {
            const double start = CpuSeconds();
            game.run->RunFrames(1);
            const double took = CpuSeconds() - start;
            loaded = loaded || game.Menu() != nullptr;
            if (loaded) {
                spent += took;
                ++frame;
            }
        }
        if (!game.Entered()) {
            state.SkipWithError("the menu's entry did not end");
            return;
        }
        state.SetIterationTime(spent);
        frames += frame;
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
