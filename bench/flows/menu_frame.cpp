// The menu's screens (home and top bar) in a window drawn by SDL's software renderer (the offscreen video driver): a
// frame drawn in full (goal: under 1 ms in Release), and a still frame of the whole run (input,
// updates, layout, the draw list), which is not drawn again.
#include "bench/support/OffscreenRun.h"
#include "flows/scenes/MenuInstaller.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Platform;

// A windowed run showing the menu, past its first layouts and uploads; null (and the benchmark
// skipped) without SDL's offscreen driver.
struct MenuRun {
    std::unique_ptr<Runtime> run;
    SdlBackend* backend = nullptr;
    int64_t drawnBefore = 0;

    explicit MenuRun(benchmark::State& state) {
        run = Bench::OffscreenSoftwareRun(state);
        if (!run) {
            return;
        }
        Veltrane::App::Scenes::MenuInstaller::BuildScreen(run->GetEngine(), run->GetEngine().Scenes().CreateScene("Menu"));
        run->RunFrames(3);
        backend = &dynamic_cast<SdlBackend&>(run->Render().Backend());
        drawnBefore = backend->DrawnFrameCount();
    }
    int64_t Drawn() const { return backend->DrawnFrameCount() - drawnBefore; }
};

void BM_MenuFrameDrawnSoftware(benchmark::State& state) {
    MenuRun menu(state);
    if (!menu.backend) {
        return;
    }
    for (auto _ : state) {
        menu.backend->Invalidate();
        menu.run->Render().RenderFrame(menu.run->GetEngine());
    }
    if (menu.Drawn() != static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("a frame was not drawn");
    }
    state.SetLabel(menu.backend->RendererName());
}
BENCHMARK(BM_MenuFrameDrawnSoftware)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameStill(benchmark::State& state) {
    MenuRun menu(state);
    if (!menu.backend) {
        return;
    }
    for (auto _ : state) {
        menu.run->RunFrames(1);
    }
    state.counters["drawn"] = static_cast<double>(menu.Drawn());
}
BENCHMARK(BM_MenuFrameStill)->Unit(benchmark::kMicrosecond);

} // namespace
