/*
 * Measures that the tween engine runs without touching the heap once it is warm. One test counts
 * allocations over frames of endless tweens and sequences, the other over the making and finishing
 * of short tweens.
 */
#include "TweenTestSupport.h"

#include "tests/support/AllocationCounter.h"

namespace Platform {
namespace {

using Testing::TweenTest;
using TweenAllocation = TweenTest;
using TestSupport::AllocationsDuring;

TEST_F(TweenAllocation, SteadyFramesDoNotAllocate) {
    std::vector<float> values(200);
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        // Durations run from 0.3 to 2.29 s, so loop ends fall in different frames and are covered
        // by the count.
        engine.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.3f + 0.01f * static_cast<float>(i))
            .SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart)
            .OnUpdate([] {});
    }
    for (int s = 0; s < 20; ++s) {
        auto sequence = engine.CreateSequence();
        sequence.Append(engine.Value(0.0f, 1.0f, 0.2f, [](float) {}))
            .AppendCallback([] {})
            .Join(engine.Value(0.0f, 1.0f, 0.1f, [](float) {}))
            .AppendInterval(0.1f)
            .SetLoops(-1, s % 2 ? LoopType::Yoyo : LoopType::Restart);
    }
    // The first frames may still allocate, so they run before the counting starts.
    Frames(3, 1.0f / 60.0f);
    const long allocations = AllocationsDuring([&] { Frames(240, 1.0f / 60.0f); });
    EXPECT_EQ(allocations, 0);
    // 200 tweens and 20 sequences; nested tweens are not counted.
    EXPECT_EQ(engine.ActiveCount(), 220);
}

TEST_F(TweenAllocation, FinishedTweensAreRecycled) {
    // After a warm-up the engine reuses its slots; only the tween's own callables allocate.
    for (int i = 0; i < 50; ++i) {
        // Zero duration lets these end within the two frames, leaving slots to reuse.
        engine.Value(0.0f, 1.0f, 0.0f, [](float) {});
    }
    Frames(2);
    const long allocations = AllocationsDuring([&] {
        for (int i = 0; i < 50; ++i) {
            engine.Value(0.0f, 1.0f, 0.0f, [](float) {});
        }
        Frames(2);
    });
    EXPECT_LE(allocations, 50) << "one driver per tween, nothing per frame";
}

} // namespace
} // namespace Platform
