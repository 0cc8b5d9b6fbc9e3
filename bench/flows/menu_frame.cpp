// The menu screen in a window drawn by SDL's software renderer (the offscreen video driver): a
// frame drawn in full (goal: under 1 ms in Release), and a still frame of the whole run (input,
// updates, layout, the draw list), which is not drawn again.
#include "flows/scenes/MenuScreen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace Platform;

std::unique_ptr<Runtime> MenuRun(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    RuntimeOptions options;
    options.headless = false;
    options.virtualTime = true;
    options.softwareRenderer = true;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.logToFile = false;
    std::unique_ptr<Runtime> run;
    try {
        run = std::make_unique<Runtime>(options);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
    Scene scene = run->GetEngine().Scenes().CreateScene("Menu");
    Veltrane::App::Scenes::MenuScreen::Build(scene);
    // Past the first layouts and uploads.
    run->RunFrames(3);
    return run;
}

void BM_MenuFrameDrawnSoftware(benchmark::State& state) {
    std::unique_ptr<Runtime> run = MenuRun(state);
    if (!run) {
        return;
    }
    auto& backend = dynamic_cast<SdlBackend&>(run->Render().Backend());
    const int64_t drawn = backend.DrawnFrameCount();
    for (auto _ : state) {
        backend.Invalidate();
        run->Render().RenderFrame(run->GetEngine());
    }
    if (backend.DrawnFrameCount() - drawn != static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("a frame was not drawn");
    }
    state.SetLabel(backend.RendererName());
}
BENCHMARK(BM_MenuFrameDrawnSoftware)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameStill(benchmark::State& state) {
    std::unique_ptr<Runtime> run = MenuRun(state);
    if (!run) {
        return;
    }
    auto& backend = dynamic_cast<SdlBackend&>(run->Render().Backend());
    const int64_t drawn = backend.DrawnFrameCount();
    for (auto _ : state) {
        run->RunFrames(1);
    }
    state.counters["drawn"] = static_cast<double>(backend.DrawnFrameCount() - drawn);
}
BENCHMARK(BM_MenuFrameStill)->Unit(benchmark::kMicrosecond);

} // namespace
