#include "platform/base/LogService.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Platform;

// A canvas of 400 buttons (20 x 20 cells of 54 x 96 units, filling the 1080 x 1920 canvas), as a
// busy screen has. The goal: one pointer event under 50 us in a Release build.
struct Screen400 {
    LogService log;
    LogService::Scope logScope{log};
    RenderSystem render;
    RenderSystem::Scope renderScope{render};
    Engine engine;
    Engine::Scope engineScope{engine};
    Input input;
    Input::Scope inputScope{input};
    UiSystem ui;
    UiSystem::Scope uiScope{ui};
    Scene scene = engine.Scenes().CreateScene("Bench");
    int clicks = 0;

    Screen400() {
        GameObject& canvasObject = scene.CreateGameObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        for (int row = 0; row < 20; ++row) {
            for (int column = 0; column < 20; ++column) {
                GameObject& o = canvasObject.CreateChild("Cell " + std::to_string(row) + "," + std::to_string(column));
                auto& rect = o.AddComponent<RectTransform>();
                rect.SetAnchors({0, 0}, {0, 0});
                rect.SetPivot({0, 0});
                rect.SetSizeDelta({54, 96});
                rect.SetAnchoredPosition({54.0f * static_cast<float>(column), 96.0f * static_cast<float>(row)});
                o.AddComponent<Image>();
                o.AddComponent<Button>().OnClick().Subscribe([this] { ++clicks; }).Detach();
            }
        }
        Canvas::ForceUpdateCanvases();
        // Warm the hit lists and the pointer data.
        ui.Events().RaycastUi({1, 1});
    }
};

// The first cell is drawn first, so it is tested last: every element is looked at.
constexpr glm::vec2 FirstCell{5.0f, 5.0f};

void BM_UiRaycast400(benchmark::State& state) {
    Screen400 s;
    for (auto _ : state) {
        RaycastResult hit = s.ui.Events().RaycastUi(FirstCell);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_UiRaycast400);

// One pointer event per iteration: a press or a release on the first cell (raycast, enter/exit,
// down or up and click dispatch, selection, transitions).
void BM_UiPointerEvent400(benchmark::State& state) {
    Screen400 s;
    bool down = false;
    for (auto _ : state) {
        down = !down;
        s.input.QueueTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, FirstCell);
        s.input.Update();
        s.ui.Events().Process(s.input);
    }
    benchmark::DoNotOptimize(s.clicks);
    state.counters["clicks"] = static_cast<double>(s.clicks);
}
BENCHMARK(BM_UiPointerEvent400);

// A finger held and moved: the per-frame cost while dragging over the screen.
void BM_UiPointerMove400(benchmark::State& state) {
    Screen400 s;
    s.input.QueueTouch(0, TouchPhase::Began, FirstCell);
    s.input.Update();
    s.ui.Events().Process(s.input);
    float x = 5.0f;
    for (auto _ : state) {
        x = x > 500.0f ? 5.0f : x + 1.0f;
        s.input.QueueTouch(0, TouchPhase::Moved, {x, 5.0f});
        s.input.Update();
        s.ui.Events().Process(s.input);
    }
}
BENCHMARK(BM_UiPointerMove400);

// Submitting the 400 buttons into a draw list: the UI's share of a rendered frame.
void BM_UiDraw400(benchmark::State& state) {
    Screen400 s;
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        s.ui.DrawCanvases(list, nullptr);
        benchmark::DoNotOptimize(list.Size());
    }
}
BENCHMARK(BM_UiDraw400);

} // namespace
