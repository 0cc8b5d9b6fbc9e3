#include "bench/support/PacedFrames.h"
#include "platform/async/Async.h"
#include "platform/base/LogService.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace Platform;
using Steady = std::chrono::steady_clock;

// A run's scheduler and log, and a loopback server, for one benchmark.
struct Loopback {
    LogService log;
    LogService::Scope logScope{log};
    Scheduler scheduler;
    Scheduler::Scope scope{scheduler};
    LoopbackServer server;
};

// Frames paced at 60 per second for `seconds`, or until every request in `until` has ended.
double LongestFrameMs(Scheduler& scheduler, double seconds, const std::vector<Task<HttpResponse>>& until = {}) {
    return Bench::LongestFrameMs(scheduler, seconds, [&until] {
        return !until.empty() && std::all_of(until.begin(), until.end(), [](const auto& t) { return t.IsCompleted(); });
    });
}

// Goal: while three requests hang for their whole 10 s time-out, no frame is more than 1 ms slower
// than an idle frame. Counters: idle_max_ms, hanging_max_ms, extra_ms, goal_met.
void BM_FramesWhileThreeRequestsHang(benchmark::State& state) {
    Loopback loopback;
    Scheduler& scheduler = loopback.scheduler;
    LoopbackServer& server = loopback.server;
    server.Http().Get("/hang", [&server](const httplib::Request& request, httplib::Response& response) {
        server.Hold(request);
        response.status = 503;
    });
    server.Start();
    HttpClient client;
    for (auto _ : state) {
        const auto start = Steady::now();
        const double idle = LongestFrameMs(scheduler, 2.0);
        std::vector<Task<HttpResponse>> requests;
        for (int i = 0; i < 3; ++i) {
            requests.push_back(client.Get({server.Url("/hang"), {}, 10, 0}));
        }
        const double hanging = LongestFrameMs(scheduler, 12.0, requests);
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - start).count());
        state.counters["idle_max_ms"] = idle;
        state.counters["hanging_max_ms"] = hanging;
        state.counters["extra_ms"] = hanging - idle;
        state.counters["goal_met"] = hanging - idle <= 1.0 ? 1 : 0;
        for (const auto& request : requests) {
            if (!request.IsCompleted() || request.Result().error != HttpError::Timeout) {
                state.SkipWithError("a hanging request did not end at its time-out");
            }
        }
    }
    scheduler.Shutdown();
}
BENCHMARK(BM_FramesWhileThreeRequestsHang)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Loopback GETs per second, `range(0)` in flight at a time, frames run back to back. At most 4:
// the loopback server listens with a short backlog, and more simultaneous connects wait for a SYN
// retry (a second), which would measure the server, not the client.
void BM_LoopbackGets(benchmark::State& state) {
    Loopback loopback;
    Scheduler& scheduler = loopback.scheduler;
    LoopbackServer& server = loopback.server;
    server.Http().Get("/hello", [](const httplib::Request&, httplib::Response& response) { response.set_content("hello", "text/plain"); });
    server.Start();
    HttpClient client;
    const int parallel = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<Task<HttpResponse>> requests;
        for (int i = 0; i < parallel; ++i) {
            requests.push_back(client.Get({server.Url("/hello"), {}, 10, 0}));
        }
        while (!std::all_of(requests.begin(), requests.end(), [](const auto& t) { return t.IsCompleted(); })) {
            Bench::Frame(scheduler);
        }
        for (const auto& request : requests) {
            if (!request.Result().success) {
                state.SkipWithError("a loopback GET failed");
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * parallel);
    scheduler.Shutdown();
}
BENCHMARK(BM_LoopbackGets)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
