#include "platform/async/Async.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Platform;

Task<> EveryFrame(long& counter) {
    while (true) {
        co_await NextFrame();
        ++counter;
    }
}

Task<> EveryFrameWithToken(long& counter, CancellationToken token) {
    while (true) {
        co_await NextFrame(token);
        ++counter;
    }
}

// `count` looping coroutines made by start(counter), then one frame's continuation phase per
// iteration.
template <class Start>
void ResumeEachFrame(benchmark::State& state, Start start) {
    const int count = static_cast<int>(state.range(0));
    Scheduler scheduler;
    Scheduler::Scope scope(scheduler);
    long counter = 0;
    std::vector<Task<>> tasks;
    tasks.reserve(count);
    for (int i = 0; i < count; ++i) {
        tasks.push_back(start(counter));
    }
    for (auto _ : state) {
        scheduler.BeginFrame(1.0 / 60.0);
        scheduler.RunContinuations();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * count);
    scheduler.Shutdown();
}

// 10 000 coroutines suspended on NextFrame, all resumed in one continuation phase.
void BM_ResumeNextFrame(benchmark::State& state) { ResumeEachFrame(state, EveryFrame); }
BENCHMARK(BM_ResumeNextFrame)->Arg(10000);

// The same, each wait bound to a token (registration and unregistration per wait).
void BM_ResumeNextFrameWithToken(benchmark::State& state) {
    CancellationTokenSource destroyed;
    ResumeEachFrame(state, [&](long& counter) { return EveryFrameWithToken(counter, destroyed.Token()); });
}
BENCHMARK(BM_ResumeNextFrameWithToken)->Arg(10000);

Task<> AwaitSource(Task<> task, long& counter) {
    co_await task;
    ++counter;
}

// 10 000 coroutines awaiting one completion source, resumed inside TrySetResult. Includes
// starting them (frame and task allocation).
void BM_StartAndResumeOnCompletion(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scheduler scheduler;
    Scheduler::Scope scope(scheduler);
    long counter = 0;
    std::vector<Task<>> tasks;
    tasks.reserve(count);
    for (auto _ : state) {
        TaskCompletionSource<> source;
        for (int i = 0; i < count; ++i) {
            tasks.push_back(AwaitSource(source.GetTask(), counter));
        }
        source.TrySetResult();
        tasks.clear();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StartAndResumeOnCompletion)->Arg(10000);

// Timed waits: Delay checked per frame until due.
Task<> DelayLoop(long& counter) {
    while (true) {
        co_await Delay(1.0 / 60.0);
        ++counter;
    }
}

void BM_ResumeDelay(benchmark::State& state) { ResumeEachFrame(state, DelayLoop); }
BENCHMARK(BM_ResumeDelay)->Arg(10000);

} // namespace
