/*
 * Runs scenario steps that script the network and the time services, then checks what an HTTP
 * client sees of them over the loopback address. The fixture builds a quiet Runtime with a
 * ScenarioRunner on top. A test plays a script, sends a GET through the runtime's own client and
 * steps frames until the coroutine ends. It then compares the reply, and the frame it arrived in,
 * with what the script ordered. The last test needs no runtime, because it only parses lines.
 */
#include "platform/base/Clock.h"
#include "platform/io/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/testing/NetworkSteps.h"
#include "platform/testing/ScenarioRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

using namespace Platform;

namespace {

struct Fetched {
    std::optional<HttpResponse> response;
    std::int64_t frame = -1;
};

// The url is taken by value so that it lives in the coroutine's own frame across the suspension.
// `out` is a reference, so the caller must keep it alive until the task completes.
Task<> Fetch(HttpClient& client, std::string url, int timeout, Fetched& out) {
    HttpRequest request;
    request.url = std::move(url);
    request.headers = {{"Cache-Control", "no-cache"}};
    request.timeoutSeconds = timeout;
    out.response = co_await client.Get(std::move(request));
    // Read straight after the await resumes, so it names the frame in which the reply was
    // delivered.
    out.frame = Engine::Current().GetScheduler().FrameCount();
}

// The UTC time a reply of time service n carries.
std::optional<DateTime> TimeOf(int n, const std::string& body) {
    const auto json = nlohmann::json::parse(body);
    if (n == 1) {
        return DateTime::TryParseIso(json.at("datetime").get<std::string>());
    }
    if (n == 2) {
        // This service sends whole seconds in separate fields, so the fraction of a second is lost
        // and the result can be almost 1 s early.
        return DateTime(json.at("year").get<int>(), json.at("month").get<int>(), json.at("day").get<int>(), json.at("hour").get<int>(),
                        json.at("minute").get<int>(), json.at("seconds").get<int>(), DateTimeKind::Utc);
    }
    return DateTime::TryParseIso(json.at("currentDateTime").get<std::string>());
}

class NetworkStepsTest : public ::testing::Test {
protected:
    NetworkStepsTest() {
        RuntimeOptions options;
        options.temporaryDataDir = true;
        options.logToStdout = false;
        options.recordLog = true;
        options.seed = 3;
        run = std::make_unique<Runtime>(options);
        runner = std::make_unique<ScenarioRunner>(*run);
    }

    // Turns the asynchronous request into a blocking call by stepping one frame at a time. The cap
    // of 2000 frames is about 33 s at 60 frames a second, well above the 600 frames a 10 s timeout
    // takes. A request that completes at once runs no frame.
    Fetched Get(const std::string& url, int timeout = 10) {
        Fetched fetched;
        Task<> task = Fetch(run->Http(), url, timeout, fetched);
        for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) {
            run->RunFrames(1);
        }
        EXPECT_TRUE(task.IsCompleted());
        return fetched;
    }

    // Declared before the runner, which works on this runtime, so the runner is destroyed first.
    std::unique_ptr<Runtime> run;
    std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(NetworkStepsTest, TimeServiceStepsScriptTheLoopbackServices) {
    struct Case {
        const char* script;
        int service;
        bool success;
        long status;
        double skewSeconds; // of the reported time against the device clock
    };
    // The cases share one runtime, so the device clock carries over. The jump of 7200 s puts the
    // device two hours ahead and the service reads -7200 against it; the jump back in the next
    // case cancels it, so the skew is 0 again.
    const Case cases[] = {
        {"timeservice 1 ok", 1, true, 200, 0},
        {"timeservice 2 ok", 2, true, 200, 0},
        {"timeservice 3 ok", 3, true, 200, 0},
        {"timeservice 2 skew -3600s", 2, true, 200, -3600},
        {"timeservice 1 skew +90s", 1, true, 200, 90},
        {"timeservice 3 fail", 3, false, 500, 0},
        // The player moves the device clock: the services keep the true time.
        {"timeservice 3 ok\nclock jump 7200s", 3, true, 200, -7200},
        {"clock jump -7200s\ntimeservice 1 ok", 1, true, 200, 0},
    };
    const Settings& settings = run->GetSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScenarioResult result = runner->RunText(c.script);
        ASSERT_TRUE(result.Succeeded()) << result.transcript;
        const std::string url = settings.GetString(NetworkFixtures::TimeServiceUrlSetting(c.service));
        EXPECT_EQ(url, runner->Network().Fixtures().TimeServiceUrl(c.service));
        EXPECT_TRUE(url.starts_with("http://127.0.0.1:")) << url;
        Fetched fetched = Get(url);
        ASSERT_TRUE(fetched.response.has_value());
        EXPECT_EQ(fetched.response->success, c.success) << fetched.response->errorText;
        EXPECT_EQ(fetched.response->status, c.status);
        if (c.success) {
            auto reported = TimeOf(c.service, fetched.response->body);
            ASSERT_TRUE(reported.has_value()) << fetched.response->body;
            const double skew = (*reported - run->Clock().UtcNow()).TotalSeconds();
            // The tolerance leaves room for a reply cut to whole seconds and for the time that
            // passes while frames run.
            EXPECT_NEAR(skew, c.skewSeconds, 1.5) << fetched.response->body;
        }
    }
}

TEST_F(NetworkStepsTest, AHangingServiceEndsAtTheVirtualTimeOutWithoutRealWaiting) {
    ASSERT_TRUE(runner->RunText("timeservice 2 hang").Succeeded());
    const std::int64_t start = run->GetScheduler().FrameCount();
    const auto real = std::chrono::steady_clock::now();
    Fetched fetched = Get(runner->Network().Fixtures().TimeServiceUrl(2), 10);
    ASSERT_TRUE(fetched.response.has_value());
    EXPECT_EQ(fetched.response->error, HttpError::Timeout);
    // 10 s of frames at 1/60 s.
    EXPECT_NEAR(static_cast<double>(fetched.frame - start), 600.0, 1.0);
    // The ten seconds pass on the virtual clock; a client waiting in real time would break this
    // limit.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - real).count(), 5.0);
    EXPECT_EQ(runner->Network().Fixtures().TimeServiceRequests(2), 1);
}

TEST_F(NetworkStepsTest, NetworkOfflineFailsRequestsAtOnceUntilOnline) {
    NetworkFixtures& fixtures = runner->Network().Fixtures();
    ASSERT_TRUE(runner->RunText("network offline").Succeeded());
    EXPECT_TRUE(run->Http().IsOffline());
    EXPECT_FALSE(run->Http().IsReachable());
    const std::int64_t start = run->GetScheduler().FrameCount();
    Fetched offline = Get(fixtures.ProbeUrl(1));
    EXPECT_EQ(offline.response->error, HttpError::Offline);
    // The failure arrives without a frame passing, and the probe's count of 0 shows that nothing
    // was sent.
    EXPECT_EQ(offline.frame, start);
    EXPECT_EQ(fixtures.ProbeRequests(1), 0);

    ASSERT_TRUE(runner->RunText("network online").Succeeded());
    EXPECT_TRUE(run->Http().IsReachable());
    Fetched online = Get(fixtures.ProbeUrl(1));
    EXPECT_TRUE(online.response->success);
    EXPECT_EQ(fixtures.ProbeRequests(1), 1);
}

TEST(NetworkStepsScript, BadNetworkStepsAreRejected) {
    // A skew needs an explicit sign and a time unit, so "30s" and "+30 frames" are both refused.
    // Service numbers run from 1 to 3.
    for (const char* line : {"network sideways", "network", "timeservice 0 ok", "timeservice 4 ok", "timeservice 1 slow",
                             "timeservice 1 skew 30s", "timeservice 1 skew +30 frames", "timeservice 1 skew"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ScenarioScript::Parse(line).IsValid());
    }
    ScenarioScript ok = ScenarioScript::Parse("network offline\ntimeservice 3 skew -1.5s\n");
    ASSERT_TRUE(ok.IsValid());
    // For a network step the flag means offline; for a time service step the count holds the
    // service number.
    EXPECT_TRUE(ok.steps[0].flag);
    EXPECT_EQ(ok.steps[1].count, 3);
    EXPECT_DOUBLE_EQ(ok.steps[1].duration.amount, -1.5);
}

} // namespace
