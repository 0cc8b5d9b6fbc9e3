/*
 * Measures the scene engine's own costs: frames over idle components, frames over updating ones,
 * copying and resolving a reference, and creating and destroying a small templated object. Each
 * benchmark builds a fresh World, fills its scene and then times one repeated step. The two frame
 * benchmarks run untimed frames first, so that start-up work stays out of the result.
 */
#include "platform/base/LogService.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Platform;

// Authored-style components that only react to lifecycle events.
class IdleView : public Component {
public:
    int awoken = 0;

protected:
    void Awake() override { ++awoken; }
    void OnEnable() override { ++awoken; }
};

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.0f; }
};

// Members are built top to bottom and torn down in reverse, so the log and its scope are there
// before the engine starts and until after it is gone.
struct World {
    LogService log;
    LogService::Scope logScope{log};
    Engine engine;
    Engine::Scope scope{engine};
    Scene scene = engine.Scenes().CreateScene("Bench");
};

// The goal: a frame of 5 000 idle components well under 0.2 ms.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    // Five components share an object: 5000 components make 1000 objects.
    for (int i = 0; i < count / 5; ++i) {
        GameObject& o = world.scene.CreateGameObject("Idle");
        for (int k = 0; k < 5; ++k) {
            o.AddComponent<IdleView>();
        }
    }
    world.engine.RunFrames(2); // the idle ones leave the frame lists in the first frame
    for (auto _ : state) {
        world.engine.RunFrames(1);
    }
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.scene.CreateGameObject("Busy").AddComponent<Spinner>();
    }
    world.engine.RunFrames(1);
    for (auto _ : state) {
        world.engine.RunFrames(1);
    }
    // An item is one component update, so a frame with 1000 components counts as 1000.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RefCheck(benchmark::State& state) {
    World world;
    GameObject& o = world.scene.CreateGameObject("Target");
    Ref<Spinner> ref(o.AddComponent<Spinner>());
    for (auto _ : state) {
        // The copy is made inside the loop, so its cost is measured together with the lookup.
        Ref<Spinner> copy = ref;
        benchmark::DoNotOptimize(copy.Get());
    }
}
BENCHMARK(BM_RefCheck);

// A pooled-style churn: instantiate a small template, destroy it, free at the frame end.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    World world;
    // An instance is two objects with one component each, the root's updating and the child's
    // idle.
    world.engine.Prefabs().Register("Bullet", [](GameObject& root) {
        root.AddComponent<Spinner>();
        root.CreateChild("Trail").AddComponent<IdleView>();
    });
    GameObject& parent = world.scene.CreateGameObject("Bullets");
    for (auto _ : state) {
        GameObject& bullet = world.engine.Prefabs().Instantiate("Bullet", &parent);
        bullet.Destroy();
        // Part of the measured cost: the frame's end is what frees the bullet, and without it
        // destroyed ones would pile up between iterations.
        world.engine.RunFrames(1);
    }
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

} // namespace
