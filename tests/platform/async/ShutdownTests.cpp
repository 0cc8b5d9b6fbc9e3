/*
 * Checks what Scheduler::Shutdown does to work in flight: suspended coroutines, posted callbacks,
 * repeating timers and worker jobs. The coroutines write to a Counters object held by reference,
 * so a test can tell a frame that was resumed, or that caught something, from one that was
 * destroyed while suspended. Most tests build up pending work, shut down, then drive the scheduler
 * again to show that nothing moves. The rest cover a wait begun after shutdown and a shutdown
 * attempted from inside an update hook.
 */
#include "AsyncTestSupport.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace Platform::Testing {
namespace {

using ShutdownTest = AsyncTest;
using namespace std::chrono_literals;

struct Counters {
    int resumed = 0;
    int caught = 0;
    int destroyed = 0;
};

// Lives in a coroutine frame as a local, so its destructor counts the frame's end whether the body
// finished or was destroyed at a suspension point. The Counters must outlive the frame.
struct CountDestroy {
    explicit CountDestroy(Counters& counters) : _counters(counters) {}
    ~CountDestroy() { ++_counters.destroyed; }
    Counters& _counters;
};

// Each kind suspends on a different wait. The catch-all would count a cancellation thrown into the
// frame, so caught staying at 0 proves that the frame was dropped rather than resumed with an
// exception.
Task<> WaitsForever(Counters& counters, int kind, CancellationToken token, Task<> gate) {
    CountDestroy guard(counters);
    try {
        switch (kind) {
        case 0: co_await NextFrame(token); break;
        case 1: co_await Delay(100.0, token); break;
        case 2: co_await WaitUntil([] { return false; }, token); break;
        case 3: co_await WaitForEndOfFrame(token); break;
        case 4: co_await gate.WithCancellation(token); break;
        }
        ++counters.resumed;
    } catch (...) {
        ++counters.caught;
    }
}

Task<> AwaitsAnother(Counters& counters, Task<> inner) {
    CountDestroy guard(counters);
    co_await inner;
    ++counters.resumed;
}

TEST_F(ShutdownTest, CancelsTokensDropsContinuationsAndDestroysSuspendedFrames) {
    Counters counters;
    CancellationTokenSource sceneToken;
    scheduler.CancelOnShutdown(sceneToken);
    bool shutdownTokenFired = false;
    scheduler.ShutdownToken().RegisterForever([&] { shutdownTokenFired = true; });
    TaskCompletionSource<> gate;
    std::vector<Task<>> tasks;
    for (int kind = 0; kind < 5; ++kind) {
        tasks.push_back(WaitsForever(counters, kind, sceneToken.Token(), gate.GetTask()));
        // The handle is copied into the coroutine's parameter before push_back can reallocate the
        // vector, so passing tasks.back() here is fine.
        tasks.push_back(AwaitsAnother(counters, tasks.back()));
    }
    bool posted = false;
    scheduler.Post([&] { posted = true; });
    int timerRuns = 0;
    scheduler.InvokeEvery(1.0, Clock::Scaled, [&] { ++timerRuns; }).Detach();
    // Five waits and five coroutines awaiting them make ten, and kind 4 adds one. The posted
    // callback and the timer add no frame.
    EXPECT_EQ(scheduler.LiveFrameCount(), 11u) << "ten plus the WithCancellation wrapper";

    scheduler.Shutdown();

    EXPECT_TRUE(sceneToken.IsCancellationRequested());
    EXPECT_TRUE(shutdownTokenFired);
    EXPECT_EQ(counters.resumed, 0);
    EXPECT_EQ(counters.caught, 0) << "cancellation at shutdown resumes nobody";
    // The wrapper frame has no CountDestroy, hence 10 here against 11 live frames above.
    EXPECT_EQ(counters.destroyed, 10);
    EXPECT_EQ(scheduler.LiveFrameCount(), 0u);
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
    for (const Task<>& task : tasks) {
        EXPECT_TRUE(task.IsCanceled());
    }

    // Nothing runs afterwards, and frames are no longer driven.
    scheduler.BeginFrame(5.0);
    scheduler.RunContinuations();
    scheduler.RunEndOfFrame();
    gate.TrySetResult();
    EXPECT_FALSE(posted);
    EXPECT_EQ(timerRuns, 0);
    EXPECT_FALSE(scheduler.Dispatcher().Post([] {}));
    EXPECT_TRUE(scheduler.IsShutDown());
}

TEST_F(ShutdownTest, WaitsStartedAfterShutdownNeverResumeAndGoWithTheScheduler) {
    // Declared outside the block because the frame's guard still writes to it while the block's
    // locals are torn down.
    Counters counters;
    {
        Scheduler local;
        Scheduler::Scope scope(local);
        local.Shutdown();
        Task<> late = WaitsForever(counters, 0, {}, CompletedTask());
        EXPECT_FALSE(late.IsCompleted());
        local.BeginFrame(1.0);
        local.RunContinuations();
        EXPECT_EQ(counters.resumed, 0);
        EXPECT_EQ(counters.destroyed, 0);
    }
    EXPECT_EQ(counters.destroyed, 1);
    EXPECT_EQ(counters.resumed + counters.caught, 0);
}

TEST_F(ShutdownTest, CannotRunFromInsideAPhase) {
    bool threw = false;
    Disposable hook = scheduler.AddUpdateHook([&] {
        try {
            // The hook runs during RunUpdate, so this call lands in the middle of a phase. The
            // exception is caught here, before it can leave the hook.
            scheduler.Shutdown();
        } catch (const InvalidOperationException&) {
            threw = true;
        }
    });
    scheduler.RunUpdate();
    EXPECT_TRUE(threw);
    EXPECT_FALSE(scheduler.IsShutDown());
}

TEST_F(ShutdownTest, JoinsWorkersAndDropsTheirResults) {
    auto started = std::make_shared<std::atomic<int>>(0);
    std::vector<Task<int>> jobs;
    for (int i = 0; i < 6; ++i) {
        jobs.push_back(RunOnWorker([started](std::stop_token stop) {
            ++*started;
            // A job returns only after a stop request, so each one that starts keeps its worker
            // busy until Shutdown asks it to stop.
            while (!stop.stop_requested()) {
                std::this_thread::sleep_for(1ms);
            }
            return 1;
        }));
    }
    // Needs two jobs running at the same time. The other four cannot start while those two hold
    // their workers, which is why the count may not exceed 2 at the end.
    while (*started < 2) {
        std::this_thread::sleep_for(1ms);
    }
    scheduler.Shutdown();
    for (const Task<int>& job : jobs) {
        EXPECT_TRUE(job.IsCanceled());
    }
    EXPECT_LE(*started, 2) << "jobs not started when shutdown came are dropped";
}

} // namespace
} // namespace Platform::Testing
