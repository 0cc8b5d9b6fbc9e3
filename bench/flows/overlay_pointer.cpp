// A touch hit-tested through the tutorials' darkening overlay over a screen of 500 talent-sized
// cells, each an image with a button: a touch inside the opening reaches the lit cell, one outside
// is taken by the overlay (goal: under 0.05 ms each in Release).
#include "flows/tutorial/TutorialTemplates.h"
#include "flows/tutorial/UpgradeTreeTutorialManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/RunSprites.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace Platform;
using Veltrane::App::TutorialTemplates;
using Veltrane::App::UpgradeTreeTutorialManager;

// Builds a headless scene of 500 button cells with the tutorial overlay added, and times single UI
// raycasts against it. OverlayRun does the set-up once: it lays out the cells, keeps one as the
// lit target, opens the overlay's spot on it and derives two screen points from its place.
// BM_OverlayPointer picks a point by its argument, casts at it in the timed loop, then compares
// the last hit with the lit cell's object. Layout has to run before the spot and points are taken,
// since they are read from the lit cell's transform.
struct OverlayRun {
    std::unique_ptr<Runtime> run;
    Button* lit = nullptr;
    glm::vec2 inside{0.0f};
    glm::vec2 outside{0.0f};

    OverlayRun() {
        RuntimeOptions options;
        options.headless = true;
        options.temporaryDataDir = true;
        options.logToStdout = false;
        options.logToFile = false;
        run = std::make_unique<Runtime>(options);
        Scene scene = run->GetEngine().Scenes().CreateScene("Menu");
        GameObject& canvas = scene.CreateGameObject("MenuCanvas");
        canvas.AddComponent<Canvas>();
        // 500 cells in a grid of 10 across, as a long list's content would hold them.
        for (int i = 0; i < 500; ++i) {
            GameObject& cell = scene.CreateGameObject("Cell" + std::to_string(i));
            cell.GetTransform().SetParent(&canvas.GetTransform(), false);
            auto& rect = cell.AddComponent<RectTransform>();
            rect.SetSizeDelta({100.0f, 36.0f});
            // The column is i % 10 and the row i / 10, each stepping by the cell's own size, so
            // neighbours touch without overlapping. Cell 255, the lit one, is column 5, row 25:
            // (-450 + 500, 900 - 900) = (50, 0), with other cells on every side of it.
            rect.SetAnchoredPosition({-450.0f + static_cast<float>(i % 10) * 100.0f, 900.0f - static_cast<float>(i / 10) * 36.0f});
            cell.AddComponent<Image>();
            Button& button = cell.AddComponent<Button>();
            if (i == 255) {
                lit = &button;
            }
        }
        TutorialTemplates::Register(run->GetEngine().Prefabs(), Platform::Testing::RunSprites());
        auto& manager =
            run->GetEngine().Prefabs().Instantiate<UpgradeTreeTutorialManager>(UpgradeTreeTutorialManager::TemplateKey, nullptr);
        run->RunFrames(1);
        Canvas::ForceUpdateCanvases();
        manager.SetSpot(lit->GetTransform().Position(), {0.0f, 0.0f, 0.0f, 0.72f}, {0.04f, 0.01f});
        inside = RectUtility::ScreenCenter(static_cast<const RectTransform&>(lit->GetTransform()), nullptr);
        // Same x as the lit cell but 400 further along y; the point has to clear the opening, or
        // the second case would measure the first one again.
        outside = inside + glm::vec2(0.0f, 400.0f);
    }
};

void BM_OverlayPointer(benchmark::State& state) {
    OverlayRun overlay;
    if (UiSystem::TryCurrent() == nullptr) {
        state.SkipWithError("the run has no UI");
        return;
    }
    EventSystem& events = UiSystem::Current().Events();
    const glm::vec2 point = state.range(0) == 0 ? overlay.inside : overlay.outside;
    // Declared outside the loop so that the last iteration's hit can be checked once timing is
    // over.
    GameObject* hit = nullptr;
    for (auto _ : state) {
        hit = events.RaycastUi(point).gameObject.Get();
        benchmark::DoNotOptimize(hit);
    }
    const bool reachedLit = hit == &overlay.lit->GetGameObject();
    // Argument 0 must reach the lit cell and argument 1 must not. A mismatch marks the run as an
    // error, so a quick raycast with the wrong answer is not reported as a good time.
    if (reachedLit != (state.range(0) == 0)) {
        state.SkipWithError("the touch went the wrong way");
    }
    state.SetLabel(state.range(0) == 0 ? "inside the opening" : "outside it");
}
BENCHMARK(BM_OverlayPointer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
