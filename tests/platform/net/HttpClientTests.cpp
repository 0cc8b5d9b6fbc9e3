/*
 * Runs HttpClient against a server in the same process and checks how requests end: with an
 * answer, an error, a time-out, a cancel or a shutdown. Transfers finish on a worker, but their
 * results reach the awaiting coroutine on the main thread, so the tests keep running frames while
 * they wait. A small coroutine records each outcome and counts its resumptions, which shows that a
 * request completes no more than once. The server's handlers report back through atomics. The last
 * test needs no client and feeds route tables to the reachability check from files.
 */
#include "platform/net/HttpClient.h"
#include "platform/testing/LoopbackServer.h"
#include "tests/platform/async/AsyncTestSupport.h"
#include "tests/support/SelfSignedCertificate.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

using Testing::AsyncTest;
using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time can't distort the measured limits.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Awaits like a game coroutine and counts how often it resumed.
struct Awaited {
    // 0 means still waiting and 1 means done; 2 would mean that one request was completed twice.
    int resumed = 0;
    bool canceled = false;
    std::optional<HttpResponse> response;
    // Stays -1 until the coroutine resumes.
    std::int64_t frame = -1;
};

// The request is taken by value, so the coroutine owns it while suspended. `out` is only a
// reference and must outlive the wait.
Task<> AwaitRequest(Task<HttpResponse> request, Awaited& out) {
    try {
        out.response = co_await request;
    } catch (const OperationCanceledException&) {
        out.canceled = true;
    }
    // Reached after an answer and after a cancel alike, so both count as one resumption.
    out.frame = Scheduler::Get().FrameCount();
    ++out.resumed;
}

class HttpClientTest : public AsyncTest {
protected:
    // Routes are added before Start(), so the server never runs with only some of them. The
    // handlers run on the server's threads, not on the test's.
    HttpClientTest() {
        auto& http = server.Http();
        http.Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("hello " + request.get_header_value("Cache-Control"), "text/plain");
        });
        http.Get("/hang", [this](const httplib::Request& request, httplib::Response& response) {
            // Counted before the hold, so a test can see that the request has arrived while it is
            // still unanswered.
            ++hangs;
            server.Hold(request);
            response.status = 503;
        });
        http.Get(R"(/redirect/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            // "/redirect/5" passes through 4, 3, 2, 1 and 0, which makes five redirects before
            // "arrived"; "/redirect/6" needs one more.
            const int left = std::stoi(request.matches[1]);
            if (left == 0) {
                response.set_content("arrived", "text/plain");
            } else {
                response.set_redirect("/redirect/" + std::to_string(left - 1));
            }
        });
        http.Get(R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            // The whole body is set at once, so its length is announced up front, unlike in the
            // stream below.
            response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "application/octet-stream");
        });
        // No length announced: the cap must hold while the body streams.
        http.Get(R"(/stream/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            const std::size_t total = std::stoul(request.matches[1]);
            response.set_chunked_content_provider("application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                // Sends at most 64 KiB a call: 2,097,152 bytes take 32 calls, and the next one
                // finds the offset at the total and ends the body. A failed write returns false,
                // which stops the stream early.
                const std::string chunk(std::min<std::size_t>(64 * 1024, total - offset), 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // A byte every 20 ms for 10 s.
        http.Get("/drip", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "text/plain",
                [this](std::size_t offset, httplib::DataSink& sink) {
                    // Set before the first sleep, so a test learns that the body has begun without
                    // waiting for a byte to arrive.
                    dripping = true;
                    if (offset >= 500) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    // A write fails once the client has gone. The callback below sets the same
                    // flag when the provider is released, so either event reports the end.
                    if (!sink.write(".", 1)) {
                        dripStopped = true;
                        return false;
                    }
                    return true;
                },
                [this](bool) { dripStopped = true; });
        });
        // Counts requests that the server has dealt with, which lets a test show that none got
        // through.
        http.set_logger([this](const httplib::Request&, const httplib::Response&) { ++requests; });
        server.Start();
    }

    // Runs frames (sleeping a little between them) until `task` completes or `seconds` pass.
    template <class T>
    bool PumpUntil(const Task<T>& task, double seconds = 10) {
        const auto start = Clock::now();
        // Without frames the task would never complete, since results are delivered on them. The
        // time limit turns a hang into a false return, which the caller has to check.
        while (!task.IsCompleted() && SecondsSince(start) < seconds) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    }
    // For stretches in which nothing more should happen: a late or second completion gets the
    // chance to show itself.
    void PumpFor(double seconds) {
        const auto start = Clock::now();
        while (SecondsSince(start) < seconds) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    LoopbackServer server;
    // Written on the server's threads and read on the test's, so these have to be atomic.
    std::atomic<int> hangs{0};
    std::atomic<int> requests{0};
    std::atomic<bool> dripping{false};
    std::atomic<bool> dripStopped{false};
};

TEST_F(HttpClientTest, LoopbackCasesEndAsTheyShould) {
    // bodyStart is a prefix, so an empty one accepts any body. atLeast and atMost bound the real
    // time in seconds.
    struct Case {
        const char* name;
        std::string path;
        int timeoutSeconds;
        bool success;
        HttpError error;
        long status;
        std::string bodyStart;
        double atLeast;
        double atMost;
    };
    // The expected status is the last one received: 302 when the redirects run out, 200 when the
    // headers were fine but the body was too large, and 0 when no answer came. The 1 MiB row is
    // exactly 1,048,576 bytes, which shows that the cap is inclusive.
    const std::vector<Case> cases = {
        {"success, headers sent", "/hello", 10, true, HttpError::None, 200, "hello no-cache", 0, 5},
        {"not found", "/nothing-here", 10, false, HttpError::Status, 404, "", 0, 5},
        {"a peer that never answers ends at its 1 s time-out", "/hang", 1, false, HttpError::Timeout, 0, "", 0.9, 2.5},
        {"5 redirects are followed", "/redirect/5", 10, true, HttpError::None, 200, "arrived", 0, 5},
        {"6 redirects fail", "/redirect/6", 10, false, HttpError::TooManyRedirects, 302, "", 0, 5},
        {"a body of exactly 1 MiB passes", "/bytes/1048576", 10, true, HttpError::None, 200, "xxxx", 0, 5},
        {"a 2 MiB body is over the 1 MiB cap", "/bytes/2097152", 10, false, HttpError::BodyTooLarge, 200, "", 0, 5},
        {"a 2 MiB stream of unknown length is over the cap", "/stream/2097152", 10, false, HttpError::BodyTooLarge, 200, "", 0, 5},
    };
    HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = server.Url(c.path);
        request.headers = {{"Cache-Control", "no-cache"}};
        request.timeoutSeconds = c.timeoutSeconds;
        const auto start = Clock::now();
        Awaited awaited;
        Task<> waiter = AwaitRequest(client.Get(request), awaited);
        ASSERT_TRUE(PumpUntil(waiter, 8));
        const double elapsed = SecondsSince(start);
        // Runs on for a moment after completion, so that a second resumption would be counted.
        PumpFor(0.05);
        EXPECT_EQ(awaited.resumed, 1);
        ASSERT_TRUE(awaited.response.has_value());
        const HttpResponse& r = *awaited.response;
        EXPECT_EQ(r.success, c.success) << r.errorText;
        EXPECT_EQ(r.error, c.error) << ToString(r.error) << ": " << r.errorText;
        EXPECT_EQ(r.status, c.status);
        // The error text is empty exactly when the request succeeded.
        EXPECT_EQ(r.success, r.errorText.empty());
        EXPECT_TRUE(r.body.starts_with(c.bodyStart)) << r.body.substr(0, 40);
        EXPECT_GE(elapsed, c.atLeast);
        EXPECT_LE(elapsed, c.atMost);
    }
    EXPECT_EQ(client.PendingCount(), 0u);
    // Over-cap and redirect-limit failures are logged.
    int warnings = 0;
    for (const auto& entry : log->Entries()) {
        warnings += entry.level == LogLevel::Warning && entry.text.find("HTTP GET") != std::string::npos;
    }
    // One for the sixth redirect and one for each of the two oversized bodies. The 404 and the
    // time-out add no warning for "HTTP GET".
    EXPECT_EQ(warnings, 3);
}

TEST_F(HttpClientTest, ACancelMidTransferCompletesOnceAsCancelledAndAbortsTheTransfer) {
    HttpClient client;
    CancellationTokenSource source;
    Awaited awaited;
    Task<> waiter = AwaitRequest(client.Get({server.Url("/drip"), {}, 10, 0}, source.Token()), awaited);
    const auto start = Clock::now();
    // Waits until the body is under way, so the cancel hits a running transfer and not a
    // connection being set up.
    while (!dripping && SecondsSince(start) < 5) {
        PumpFor(0.01);
    }
    ASSERT_TRUE(dripping);
    PumpFor(0.1);
    // Makes sure that the request is still waiting; otherwise the checks after the cancel would
    // prove nothing.
    ASSERT_EQ(awaited.resumed, 0);
    source.Cancel();
    // Inside Cancel(), on the main thread.
    EXPECT_EQ(awaited.resumed, 1);
    EXPECT_TRUE(awaited.canceled);
    // The late end of the transfer changes nothing, and the server sees the connection go.
    const auto afterCancel = Clock::now();
    while (!dripStopped && SecondsSince(afterCancel) < 5) {
        PumpFor(0.01);
    }
    EXPECT_TRUE(dripStopped);
    // Left alone, the drip would last about 10 s, so an end within 3 s must come from the abort.
    EXPECT_LT(SecondsSince(afterCancel), 3.0);
    PumpFor(0.1);
    EXPECT_EQ(awaited.resumed, 1);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, ACancelRacingTheEndResumesOnce) {
    HttpClient client;
    // The sleep runs from 0 to 4 ms, four rounds of each, so the cancel can land before, during or
    // after the transfer. No frame runs before it, so a finished result is still undelivered.
    for (int round = 0; round < 20; ++round) {
        CancellationTokenSource source;
        Awaited awaited;
        Task<> waiter = AwaitRequest(client.Get({server.Url("/hello"), {}, 10, 0}, source.Token()), awaited);
        // Let the transfer finish on the worker, then cancel before its result is drained.
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 5));
        source.Cancel();
        PumpFor(0.03);
        EXPECT_EQ(awaited.resumed, 1);
        // Either outcome is fine, as the timing decides it; what matters is that exactly one of
        // them happens.
        EXPECT_TRUE(awaited.canceled || (awaited.response && awaited.response->success));
    }
}

TEST_F(HttpClientTest, AKeptConnectionServesTheNextRequestUntilTheClientClosesItsIdleOnes) {
    // A server of its own, held by pointer so that the test can destroy it and time how long that
    // takes.
    auto kept = std::make_unique<LoopbackServer>();
    std::mutex portsLock;
    std::vector<int> ports;
    kept->Http().Get("/port", [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard hold(portsLock);
        // The client's port identifies the connection: two requests with the same port shared one.
        ports.push_back(request.remote_port);
        response.set_content("ok", "text/plain");
    });
    kept->Http().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        response.set_content("late", "text/plain");
    });
    kept->KeepConnections();
    kept->Start();
    // Keeping connections has to be chosen before Start(); afterwards the call throws.
    EXPECT_THROW(kept->KeepConnections(), std::logic_error);

    HttpClient client;
    auto get = [&] {
        Task<HttpResponse> task = client.Get({kept->Url("/port"), {}, 10, 0});
        ASSERT_TRUE(PumpUntil(task));
        EXPECT_TRUE(task.Result().success) << task.Result().errorText;
    };
    get();
    get();
    client.CloseIdleConnections();
    get();
    {
        const std::lock_guard hold(portsLock);
        // The second request reuses the first one's connection. The third follows
        // CloseIdleConnections() and has to open a new one, seen as a different port.
        ASSERT_EQ(ports.size(), 3u);
        EXPECT_EQ(ports[0], ports[1]);
        EXPECT_NE(ports[1], ports[2]);
    }
    // Asked while a transfer runs: its connection is closed once it has ended. The server's
    // keep-alive time is seconds, so a connection left open would hold its stop that long.
    Task<HttpResponse> slow = client.Get({kept->Url("/slow"), {}, 10, 0});
    // Must not cut off the running transfer: the request below still has to succeed.
    client.CloseIdleConnections();
    ASSERT_TRUE(PumpUntil(slow));
    EXPECT_TRUE(slow.Result().success) << slow.Result().errorText;
    PumpFor(0.1);
    const auto stop = Clock::now();
    kept.reset();
    EXPECT_LT(SecondsSince(stop), 2.0);
}

TEST_F(HttpClientTest, SelfSignedServerIsRefusedUnlessItsCaIsGiven) {
    // The certificate's files live in this folder, so it is declared first and destroyed last.
    Testing::TempFolder folder;
    Testing::SelfSignedCertificate certificate(folder.Path());
    LoopbackServer tls(certificate.certificate, certificate.key);
    tls.Http().Get("/secure", [](const httplib::Request&, httplib::Response& response) { response.set_content("secret", "text/plain"); });
    tls.Start();

    struct Case {
        const char* name;
        std::string caFile;
        bool success;
        HttpError error;
    };
    // The same server is used in both rounds. The CA file is set when a client is constructed, so
    // each round makes its own client.
    for (const Case& c : {Case{"system CAs only", "", false, HttpError::Certificate},
                          Case{"its own CA file", certificate.certificate.string(), true, HttpError::None}}) {
        SCOPED_TRACE(c.name);
        HttpClientOptions options;
        options.caFile = c.caFile;
        HttpClient client(options);
        Task<HttpResponse> task = client.Get({tls.Url("/secure"), {}, 5, 0});
        ASSERT_TRUE(PumpUntil(task));
        const HttpResponse& r = task.Result();
        EXPECT_EQ(r.success, c.success) << r.errorText;
        EXPECT_EQ(r.error, c.error) << r.errorText;
        // A refused connection must deliver none of the body, not merely report an error.
        EXPECT_EQ(r.body, c.success ? "secret" : "");
    }
}

TEST_F(HttpClientTest, OfflineFailsAtOnceWithoutConnecting) {
    HttpClientOptions options;
    options.offline = true;
    HttpClient client(options);
    EXPECT_FALSE(client.IsReachable());
    Task<HttpResponse> task = client.Get({server.Url("/hello"), {}, 10, 0});
    // Checked before any frame has run: the failure is there when Get() returns.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().success);
    EXPECT_EQ(task.Result().error, HttpError::Offline);
    PumpFor(0.1);
    // Still zero after more frames, so nothing was sent late either.
    EXPECT_EQ(requests, 0);

    // Back online, the same client reaches the server.
    client.SetOffline(false);
    Task<HttpResponse> online = client.Get({server.Url("/hello"), {}, 10, 0});
    ASSERT_TRUE(PumpUntil(online));
    EXPECT_TRUE(online.Result().success);
    // Exactly one: the request made while offline was not kept back and sent after the switch.
    EXPECT_EQ(requests, 1);
}

TEST_F(HttpClientTest, QuitEndsTransfersAndNothingResumesAfterIt) {
    // Held by pointer so that the client outlives the shutdown and is destroyed as the last step.
    auto client = std::make_unique<HttpClient>();
    Awaited hanging;
    Awaited finishing;
    Task<> first = AwaitRequest(client->Get({server.Url("/hang"), {}, 10, 0}), hanging);
    Task<> second = AwaitRequest(client->Get({server.Url("/hello"), {}, 10, 0}), finishing);
    // The second transfer may well have finished on the worker: its result must not run.
    const auto start = Clock::now();
    while (hangs == 0 && SecondsSince(start) < 5) {
        // Sleeps without running frames, because a frame could deliver the "/hello" result before
        // the shutdown.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto quit = Clock::now();
    scheduler.Shutdown();
    // The hanging request has a 10 s time-out, so finishing within 2 s means that it was aborted
    // and not waited for.
    EXPECT_LT(SecondsSince(quit), 2.0);
    EXPECT_EQ(client->PendingCount(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Runs the queue once more on purpose: a result left over from before the shutdown would
    // resume its coroutine here.
    scheduler.RunContinuations();
    EXPECT_EQ(hanging.resumed, 0);
    EXPECT_EQ(finishing.resumed, 0);
    client.reset();
}

TEST_F(HttpClientTest, HeadlessCompletionsLandOnTheFrameTheirLatencyEnds) {
    HttpClientOptions options;
    options.virtualTime = true;
    options.virtualLatency = 0.25;
    HttpClient client(options);
    // Tells the client whether the server is holding the request that came from a given port.
    client.SetHeldProbe([this](std::uint16_t port) { return server.IsHolding(port); });
    constexpr double step = 1.0 / 60.0;
    // Counts frames by adding up steps, not by dividing, so it rounds as a clock advanced frame by
    // frame does. The small tolerance absorbs that rounding: 0.25 s at 60 steps a second is due on
    // frame 15, not 16.
    auto dueFrame = [](double seconds) {
        std::int64_t frame = 0;
        double time = 0;
        while (time < seconds - 1e-9) {
            ++frame;
            time += step;
        }
        return frame;
    };

    struct Case {
        const char* name;
        std::string path;
        int timeoutSeconds;
        bool success;
        HttpError error;
        double landsAt;
    };
    for (const Case& c : {Case{"an answer lands at the latency", "/hello", 10, true, HttpError::None, 0.25},
                          Case{"a held request ends at its virtual time-out", "/hang", 2, false, HttpError::Timeout, 2.0}}) {
        SCOPED_TRACE(c.name);
        const std::int64_t startFrame = scheduler.FrameCount();
        const double startTime = scheduler.RealtimeSinceStartup();
        Awaited awaited;
        Task<> waiter = AwaitRequest(client.Get({server.Url(c.path), {}, c.timeoutSeconds, 0}), awaited);
        const auto start = Clock::now();
        // 400 steps are about 6.7 virtual seconds, well past the 2 s time-out, so a lost
        // completion ends the loop and doesn't hang it.
        for (int i = 0; i < 400 && awaited.resumed == 0; ++i) {
            Frame(step);
        }
        EXPECT_EQ(awaited.resumed, 1);
        ASSERT_TRUE(awaited.response.has_value());
        EXPECT_EQ(awaited.response->success, c.success);
        EXPECT_EQ(awaited.response->error, c.error);
        // The second case starts later on the same scheduler, so the expected frame is a
        // difference between two points in time and not a count from zero.
        EXPECT_EQ(awaited.frame - startFrame, dueFrame(startTime + c.landsAt) - dueFrame(startTime));
        // The held request cost no real waiting beyond its arrival at the server.
        EXPECT_LT(SecondsSince(start), 3.0);
    }
}

// Route tables come in as text files, so the result does not depend on the machine's own network.
TEST(Reachability, ADefaultRouteMustBeUpAndOffTheLoopback) {
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string v6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                  "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n";
    const std::string v6Local = "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
                                "00000000000000000000000000000000 00000100 00000001 00000000 00000001 eth0\n";
    struct Case {
        const char* name;
        std::string ipv4;
        std::string ipv6;
        bool expected;
    };
    // Only the flags column separates the first row from the one that is down, 0003 against 0002.
    // The IPv6 row has an IPv4 table with nothing but its header, so one family is enough.
    const Case cases[] = {
        {"an IPv4 default route", header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", "", true},
        {"a local network only", header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", v6Local, false},
        {"a default route that is down", header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", "", false},
        {"a default route on the loopback", header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", "", false},
        {"an IPv6 default route", header, v6Default, true},
        {"no tables", "", "", false},
    };
    Testing::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v4 = folder.Path() / "route";
        const auto v6 = folder.Path() / "ipv6_route";
        // Both files are removed on each round. Otherwise a case with an empty table would read
        // the one left by the case before it, and "no tables" would not test missing files.
        std::filesystem::remove(v4);
        std::filesystem::remove(v6);
        if (!c.ipv4.empty()) {
            std::ofstream(v4) << c.ipv4;
        }
        if (!c.ipv6.empty()) {
            std::ofstream(v6) << c.ipv6;
        }
        EXPECT_EQ(HasDefaultRoute(v4.string(), v6.string()), c.expected);
    }
}

} // namespace
} // namespace Platform
