/*
 * Checks that connection probes left without an answer do not hold up the frame loop. It paces the
 * same scheduler twice, first idle and then while a connectivity check waits on a fixture server
 * that hangs, and compares the longest frame of each stretch. The result is in the counters; the
 * reported time is just how long both stretches took.
 */
#include "bench/support/PacedFrames.h"
#include "platform/async/Async.h"
#include "platform/base/Clock.h"
#include "platform/base/LogService.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/NetworkFixtures.h"
#include "services/connectivity/InternetConnectionServant.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace Platform;
using Steady = std::chrono::steady_clock;

// Goal: while all three connection probes hang for their 10 s time-out each (one after another,
// about 30 s), no frame is more than 1 ms slower than an idle frame. Counters: idle_max_ms, probing_max_ms, extra_ms, goal_met.
void BM_FramesWhileAllProbesHang(benchmark::State& state) {
    LogService log;
    LogService::Scope logScope(log);
    Scheduler scheduler;
    Scheduler::Scope scope(scheduler);
    NetworkFixtures fixtures([] { return IClock::Current().UtcNow(); });
    HttpClient client;
    Veltrane::Core::ConnectivitySettings settings;
    // Probes are numbered from 1 and the array from 0: probe 3 fills testUrls[2].
    for (int n = 1; n <= NetworkFixtures::Count; ++n) {
        fixtures.SetProbe(n, {EndpointScript::Answer::Hang, 0, 0});
        settings.testUrls[static_cast<std::size_t>(n - 1)] = fixtures.ProbeUrl(n);
    }
    for (auto _ : state) {
        Veltrane::Core::InternetConnectionServant servant;
        servant.Configure(&client, settings);
        const auto start = Steady::now();
        // The baseline comes before the check is started. Its condition is never true, so it runs
        // the full 2 s.
        const double idle = Bench::LongestFrameMs(scheduler, 2.0, [] { return false; });
        Task<bool> probe = servant.CheckInternetOnce({});
        // Ends at the first frame that finds the check completed; 35 s leaves room beyond the
        // expected 30 s or so.
        const double probing = Bench::LongestFrameMs(scheduler, 35.0, [&] { return probe.IsCompleted(); });
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - start).count());
        state.counters["idle_max_ms"] = idle;
        state.counters["probing_max_ms"] = probing;
        state.counters["extra_ms"] = probing - idle;
        state.counters["goal_met"] = probing - idle <= 1.0 ? 1 : 0;
        // Completion is tested first, so the result is read only from a finished task. A result of
        // true is an error as well, since no probe was answered.
        if (!probe.IsCompleted() || probe.Result()) {
            state.SkipWithError("the hanging probes did not end as failed at their time-outs");
        }
        fixtures.Server().ReleaseHeld();
    }
    scheduler.Shutdown();
}
BENCHMARK(BM_FramesWhileAllProbesHang)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
