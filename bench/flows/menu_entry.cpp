// The menu's entry for a returning player (one level won), headless: the frames from the menu
// scene's load to the end of its entry (five screens loaded, the tab bar and the top bar shown,
// home selected and shown; goal: under 30 ms of CPU). "frames" is how many frames that took.
// Then the idle menu in a window drawn by SDL's software renderer (the offscreen video driver),
// once every tab has been opened and the player is back home (goal: a frame under 1 ms): a frame
// as the game runs it, and a frame drawn again in full.
#include "bench/support/OffscreenRun.h"
#include "flows/scenes/MenuManager.h"
#include "flows/scenes/MenuTabs.h"
#include "game/MossgateRun.h"
#include "game/StartScene.h"
#include "platform/di/SceneContext.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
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

    // Headless, or (given the benchmark's state) in an offscreen window on the software renderer.
    explicit Game(benchmark::State* windowed = nullptr) {
        const auto adjust = [](Platform::RuntimeOptions& options) {
            options.seed = 5;
            options.defineSettings = MossgateRun::DefineSettings;
        };
        if (windowed != nullptr) {
            run = Bench::OffscreenSoftwareRun(*windowed, adjust);
            if (!run) {
                return;
            }
        } else {
            Platform::RuntimeOptions options;
            options.headless = true;
            options.virtualTime = true;
            options.temporaryDataDir = true;
            options.logToStdout = false;
            options.logToFile = false;
            adjust(options);
            run = std::make_unique<Platform::Runtime>(options);
        }
        network = std::make_unique<Platform::NetworkSteps>(*run);
        // A player with one won level starts in the menu.
        const std::filesystem::path datas = run->Data().Root() / "datas";
        std::filesystem::create_directories(datas);
        Platform::Files::WriteText(datas / "GameData.json", "{\"MainLevelsCompleted\":1}");
        if (windowed != nullptr) {
            // Consent given at an earlier start (a window would ask for it).
            Platform::Files::WriteText(datas / "AppData.json", "{\"Gdpr\":{\"Value\":true}}");
            // Every tutorial passed: the idle menu is measured, not the talents tutorial's overlay
            // that a level-2 visit would open over it.
            Platform::Files::WriteText(datas / "TutorialData.json", "{\"CompletedTutorials\":[1,2,3,4]}");
        }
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

// The menu in a window, entered, every tab opened once and home selected again, past its
// animations; null (and the benchmark skipped) without SDL's offscreen driver.
struct IdleMenu {
    std::unique_ptr<Game> game;
    Platform::SdlBackend* backend = nullptr;
    int64_t drawnBefore = 0;

    explicit IdleMenu(benchmark::State& state) {
        game = std::make_unique<Game>(&state);
        if (!game->run) {
            return;
        }
        for (int i = 0; i < 1800 && !game->Entered(); ++i) {
            game->run->RunFrames(1);
        }
        if (!game->Entered()) {
            state.SkipWithError("the menu's entry did not end");
            return;
        }
        auto tabs = game->Menu()->Resolve<MenuTabsController>();
        for (MenuTabCategories tab : {MenuTabCategories::UpgradeActiveAbilities, MenuTabCategories::UpgradeTalents, MenuTabCategories::Shop,
                                      MenuTabCategories::CharacterShop, MenuTabCategories::Home}) {
            MenuTabButton* button = tabs->GetMenuTabsPanel()->Find(tab);
            if (button == nullptr) {
                state.SkipWithError("a tab is missing");
                return;
            }
            tabs->OnTabSelect(*button);
            game->run->RunFrames(90);
        }
        game->run->RunFrames(120);
        backend = &dynamic_cast<Platform::SdlBackend&>(game->run->Render().Backend());
        drawnBefore = backend->DrawnFrameCount();
    }
};

void BM_MenuIdleFrameEveryTabLoaded(benchmark::State& state) {
    IdleMenu menu(state);
    if (menu.backend == nullptr) {
        return;
    }
    for (auto _ : state) {
        const double start = CpuSeconds();
        menu.game->run->RunFrames(1);
        state.SetIterationTime(CpuSeconds() - start);
    }
    // How many of the frames were drawn (an idle picture is not drawn again).
    state.counters["drawn"] =
        static_cast<double>(menu.backend->DrawnFrameCount() - menu.drawnBefore) / static_cast<double>(state.iterations());
    state.SetLabel(menu.backend->RendererName());
}
BENCHMARK(BM_MenuIdleFrameEveryTabLoaded)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MenuIdleFrameEveryTabLoadedDrawnInFull(benchmark::State& state) {
    IdleMenu menu(state);
    if (menu.backend == nullptr) {
        return;
    }
    for (auto _ : state) {
        const double start = CpuSeconds();
        menu.backend->Invalidate();
        menu.game->run->RunFrames(1);
        state.SetIterationTime(CpuSeconds() - start);
    }
    if (menu.backend->DrawnFrameCount() - menu.drawnBefore != static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("a frame was not drawn");
    }
    state.SetLabel(menu.backend->RendererName());
}
BENCHMARK(BM_MenuIdleFrameEveryTabLoadedDrawnInFull)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
