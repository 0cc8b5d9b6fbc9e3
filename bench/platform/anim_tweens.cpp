/*
 * Measures the tween engine under three loads: independent looping tweens, looping sequences, and
 * tweens that are made and finished at once. The tweens write through lambdas into local storage,
 * which DoNotOptimize or the captures keep in use. The two looping cases build their set and tick
 * once before timing, so the timed loop holds only Tick; the third times creation together with
 * its Tick.
 */
#include "platform/anim/TweenEngine.h"

#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include <vector>

namespace {

using namespace Platform;

// One frame of the tween phase with 500 live tweens: endless loops keep the set steady, so the
// loop measures playing, not creating.
void BM_TweenFrame500(benchmark::State& state) {
    TweenEngine engine;
    std::vector<float> floats(400);
    std::vector<glm::vec3> positions(100);
    for (size_t i = 0; i < floats.size(); ++i) {
        // The index spreads the settings: durations run from 0.5 to 0.99 s in 50 steps, so loops
        // do not all end on the same frame, and the loop type and ease mix in six combinations.
        engine
            .To<float>([&floats, i] { return floats[i]; }, [&floats, i](float v) { floats[i] = v; }, 1.0f,
                       0.5f + 0.01f * static_cast<float>(i % 50))
            .SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart)
            .SetEase(i % 3 ? Ease::OutQuad : Ease::InOutSine);
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        engine
            .To<glm::vec3>([&positions, i] { return positions[i]; }, [&positions, i](glm::vec3 v) { positions[i] = v; },
                           glm::vec3(1.0f, 2.0f, 3.0f), 1.0f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetId("TimersID");
    }
    // The first tick stays outside the timed loop, so any work the engine does only on a tween's
    // first frame is not counted.
    engine.Tick(1.0f / 60.0f, 1.0f / 60.0f);
    for (auto _ : state) {
        engine.Tick(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(floats.data());
    }
    state.counters["tweens"] = static_cast<double>(engine.ActiveCount());
}
BENCHMARK(BM_TweenFrame500)->Unit(benchmark::kMicrosecond);

// The same count made of 100 looping sequences of 5 tweens each.
void BM_SequenceFrame500(benchmark::State& state) {
    TweenEngine engine;
    std::vector<float> values(500);
    for (size_t s = 0; s < 100; ++s) {
        auto sequence = engine.CreateSequence();
        for (size_t i = 0; i < 5; ++i) {
            // Each tween owns one slot: sequence 2, tween 3 writes values[13]. The raw pointer
            // stays valid only while the vector is not resized.
            float* v = &values[s * 5 + i];
            sequence.Append(engine.Value(0.0f, 1.0f, 0.2f, [v](float x) { *v = x; }));
        }
        // The loop is set on the sequence and not on its tweens, so the five steps and the empty
        // callback repeat as one unit.
        sequence.AppendCallback([] {}).SetLoops(-1);
    }
    engine.Tick(1.0f / 60.0f, 1.0f / 60.0f);
    for (auto _ : state) {
        engine.Tick(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_SequenceFrame500)->Unit(benchmark::kMicrosecond);

// Creating and finishing short tweens: the cost a burst of one-shot effects pays.
void BM_CreateAndFinish(benchmark::State& state) {
    TweenEngine engine;
    float value = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // The duration is zero, so the single Tick below is enough to end the whole batch.
            engine.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.0f);
        }
        engine.Tick(1.0f / 60.0f, 1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndFinish)->Unit(benchmark::kMicrosecond);

} // namespace
