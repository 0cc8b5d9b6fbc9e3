// The win screen headless: one frame of the whole run with the extra-reward window up (stars,
// reward cells, the dart's aim sweeping, 40 fly-in icons in the air; goal: under 0.3 ms of CPU in
// Release), and one tween phase of 50, 200 and 500 endless tweens (it should grow linearly).
#include "core/flyin/FlyInTemplates.h"
#include "core/flyin/RefilingServant.h"
#include "core/widgets/UiKit.h"
#include "economy/RefillingAttractor.h"
#include "flows/level/ExtraRewardWindow.h"
#include "flows/level/LevelFlowTemplates.h"
#include "platform/anim/SceneTweens.h"
#include "platform/anim/TweenEngine.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "tests/support/RunSprites.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;
using Veltrane::Core::UiKit;

// Measures the cost of a busy win screen and of the tween engine alone, both in headless runs set
// up by the same options. WinScreen assembles the reward window by hand, with its icons, fly-in
// servant and canvas, and starts its animations as tasks that advance as frames are run.
// BM_WinScreenFrame then times whole frames and calls FlyIn again each time the servant has no
// running spawner left. BM_TweenPhase uses no window: it fills a scene with looping scale tweens
// and ticks only the tween engine.
RuntimeOptions Headless() {
    RuntimeOptions options;
    options.headless = true;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.logToFile = false;
    return options;
}

struct WinScreen {
    // Must stay the first member: the scene is created from the run's engine while the members are
    // initialised, and the run is destroyed last, after the scene handle and the shared servant
    // and icons.
    Runtime run{Headless()};
    Scene scene = run.GetEngine().Scenes().CreateScene("Game");
    std::shared_ptr<Veltrane::Core::RefilingServant> flyIns = std::make_shared<Veltrane::Core::RefilingServant>();
    std::shared_ptr<IconsConfig> icons = std::make_shared<IconsConfig>();
    ExtraRewardWindow* window = nullptr;
    GameObject* canvas = nullptr;
    std::vector<RefillingAttractor*> counters;

    WinScreen() {
        Engine& engine = run.GetEngine();
        LevelFlowTemplates::Register(engine.Prefabs(), Platform::Testing::RunSprites());
        Veltrane::Core::FlyInTemplates::Register(engine.Prefabs());
        canvas = &scene.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject& spawners = UiKit::MakeStretched(*canvas, "SpawnersRoot").GetGameObject();
        flyIns->Construct({Ref<Transform>(&spawners.GetTransform())}, engine);
        Json::Populate(*icons, R"({"CurrenciesIconConfigs":[{"CurrenciesType":100,"BaseIcon":"UI/Dot"},
                                  {"CurrenciesType":102,"BaseIcon":"UI/Dot"},{"CurrenciesType":500,"BaseIcon":"UI/Dot"}]})");
        window = &engine.Prefabs().Instantiate<ExtraRewardWindow>(LevelFlowTemplates::ExtraRewardWindowKey, canvas);
        window->Construct(std::nullopt, {}, icons, Platform::RenderSystem::TryCurrent());
        window->RewardsPanel()->Construct(icons, flyIns);
        window->Initialize();
        window->Show();
        // The star and reward animations are started as tasks on the window, not waited for here,
        // so both are under way together when the frames below are run.
        StartTask(*window, window->Animations()->SpawnStarsAnimation());
        StartTask(
            *window,
            window->RewardsPanel()->GenerateRewards(
                false, {{CurrenciesType::Coins, 20}, {CurrenciesType::Experience, 20}, {CurrenciesType::PlayerExperience, 30}}, true));
        // The dart is put on its centre anchor before it starts moving, so each run's sweep begins
        // from the same place.
        window->Animations()->_dart->SetPosition(window->Animations()->_centerDartAnchor->Position());
        window->GetDart()->StartMoving();
        // Moves the started animations on before anything is timed, so the opening of the window
        // is not part of the measured frames.
        run.RunFrames(120);
    }
    // Two fly-ins of 20 icons each from their cells (each serves one fly-in) to their counters.
    void FlyIn() {
        // The counters are made and given to the servant on the first call only. Later calls find
        // the list filled and reuse the same two targets, so repeated fly-ins don't pile up
        // objects on the canvas and make later frames dearer.
        if (counters.empty()) {
            for (AttractorPlaceType place : {AttractorPlaceType::InGameTopHudCoins, AttractorPlaceType::InGameTopHudExperience}) {
                auto& rect = UiKit::MakeRect(*canvas, "Counter", {200, 100}, {300, 800});
                auto& target = rect.GetGameObject().AddComponent<RefillingAttractor>();
                target._place = place;
                flyIns->InitializeResource(target);
                counters.push_back(&target);
            }
        }
        for (const auto& cell : window->RewardsPanel()->Cells()) {
            cell->AddToRefilingServant();
        }
        for (RefillingAttractor* target : counters) {
            // The counter's name is used twice: alone as the destination, and after the panel
            // prefix as the source, so each counter is paired with the cell of the same place.
            // Only coins and experience have counters, so the player experience reward sends no
            // icons. Two transactions of 20 give the 40 icons.
            const std::string place = target->AttractorName();
            flyIns->AddRefillTransaction(std::make_shared<Veltrane::Core::RefillTransaction>(
                "in_game_base_reward_panel-" + place, place, 0, 20,
                UiKit::Sprite(Platform::Testing::RunSprites(), Veltrane::Core::Theme::DotSprite)));
        }
        StartTask(*window, flyIns->ShowRefillingAsync({}));
        // Lets the new fly-ins get going before the caller goes back to timing frames.
        run.RunFrames(20);
    }
};

void BM_WinScreenFrame(benchmark::State& state) {
    WinScreen screen;
    screen.FlyIn();
    for (auto _ : state) {
        screen.run.RunFrames(1);
        // Keep icons in the air: a new pair of fly-ins whenever the last ones landed.
        if (screen.flyIns->RunningSpawnerCount() == 0) {
            // FlyIn runs 20 frames of its own besides queuing the transactions. With the clock
            // running, that work would be charged to a single measured frame.
            state.PauseTiming();
            screen.FlyIn();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WinScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_TweenPhase(benchmark::State& state) {
    Runtime run{Headless()};
    Scene scene = run.GetEngine().Scenes().CreateScene("Game");
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject& object = scene.CreateGameObject("Tweened");
        // With -1 loops a tween never finishes, so the number of live tweens stays at the argument
        // however many iterations are run.
        TweenScale(object.GetTransform(), 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    // Two whole frames pass first, so work done when the tweens are new stays out of the timed
    // ticks.
    run.RunFrames(2);
    for (auto _ : state) {
        // Ticks the engine directly with a fixed step of a sixtieth of a second for both deltas,
        // leaving layout, input and the rest of the frame out of the figure.
        run.Tweens().Tick(1.0f / 60.0f, 1.0f / 60.0f);
    }
    // Gives the benchmark library the tween count as N, which the linear fit requested at
    // registration needs.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TweenPhase)->Arg(50)->Arg(200)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

} // namespace
