/*
 * Checks the scripted network endpoints by calling them with a real HttpClient. Tests set a
 * probe's or time service's script and fetch its URL through Get, which runs frames until the
 * reply is in and measures the time taken. Probes are judged by error, duration and request count,
 * time services by the JSON they return for the fixture's fixed time.
 */
#include "platform/net/HttpClient.h"
#include "platform/testing/NetworkFixtures.h"
#include "tests/platform/async/AsyncTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

namespace Platform {
namespace {

class NetworkFixturesTest : public Testing::AsyncTest {
protected:
    // Waits in real time, because the client's time-outs and the scripted delays do too. The limit
    // of 8 seconds lies above the longest time-out used here, 5, so reaching it means the task is
    // stuck.
    HttpResponse Get(const std::string& url, int timeout, double& seconds) {
        const auto start = std::chrono::steady_clock::now();
        Task<HttpResponse> task = client.Get({url, {}, timeout, 0});
        while (!task.IsCompleted() && std::chrono::steady_clock::now() - start < std::chrono::seconds(8)) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_TRUE(task.IsCompleted());
        // An unfinished task has already failed the check above; its result is not read, and an
        // empty response is returned instead.
        return task.IsCompleted() ? task.Result() : HttpResponse{};
    }

    // Declared before fixtures, whose clock function reads this member on each call.
    DateTime now = DateTime(2025, 3, 1, 9, 30, 15, DateTimeKind::Utc);
    NetworkFixtures fixtures{[this] { return now; }};
    HttpClient client;
};

TEST_F(NetworkFixturesTest, ProbesAnswerAsScripted) {
    using Answer = EndpointScript::Answer;
    struct Case {
        const char* name;
        int probe;
        EndpointScript script;
        int timeout;
        HttpError error;
        // Only a lower bound, since a busy machine can always take longer. The hang row allows 0.9
        // for a time-out of 1 second.
        double atLeast;
    };
    const Case cases[] = {
        {"ok", 1, {Answer::Ok, 0, 0}, 5, HttpError::None, 0},
        {"fail", 2, {Answer::Fail, 0, 0}, 5, HttpError::Status, 0},
        {"slow but in time", 3, {Answer::Ok, 0.3, 0}, 5, HttpError::None, 0.3},
        {"hang until the time-out", 1, {Answer::Hang, 0, 0}, 1, HttpError::Timeout, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures.SetProbe(c.probe, c.script);
        // Probe 1 serves two rows and its count carries over, so the check is for one more request
        // than before.
        const int before = fixtures.ProbeRequests(c.probe);
        double seconds = 0;
        HttpResponse response = Get(fixtures.ProbeUrl(c.probe), c.timeout, seconds);
        EXPECT_EQ(response.error, c.error) << response.errorText;
        EXPECT_GE(seconds, c.atLeast);
        EXPECT_EQ(fixtures.ProbeRequests(c.probe), before + 1);
    }
}

TEST_F(NetworkFixturesTest, TimeServicesReplyInTheirThreeShapes) {
    // The offset of -60 seconds applies to service 2 alone: it reports 09:29:15, while services 1
    // and 3 keep 09:30:15.
    fixtures.SetTimeService(2, {EndpointScript::Answer::Ok, 0, -60});
    double seconds = 0;
    const auto first = nlohmann::json::parse(Get(fixtures.TimeServiceUrl(1), 5, seconds).body);
    EXPECT_EQ(first.at("datetime"), "2025-03-01T09:30:15.000000+00:00");
    EXPECT_EQ(first.at("unixtime"), now.ToUnixSeconds());
    const auto second = nlohmann::json::parse(Get(fixtures.TimeServiceUrl(2), 5, seconds).body);
    EXPECT_EQ(second.at("year"), 2025);
    EXPECT_EQ(second.at("month"), 3);
    EXPECT_EQ(second.at("day"), 1);
    EXPECT_EQ(second.at("hour"), 9);
    EXPECT_EQ(second.at("minute"), 29);
    EXPECT_EQ(second.at("seconds"), 15);
    EXPECT_EQ(second.at("timeZone"), "UTC");
    const auto third = nlohmann::json::parse(Get(fixtures.TimeServiceUrl(3), 5, seconds).body);
    EXPECT_EQ(third.at("currentDateTime"), "2025-03-01T09:30:15Z");
    // Follows from the date: 1 March 2025 is a Saturday.
    EXPECT_EQ(third.at("dayOfTheWeek"), "Saturday");
    EXPECT_TRUE(fixtures.TimeServiceUrl(2).ends_with("/api/Time/current/zone?timeZone=UTC"));
}

} // namespace
} // namespace Platform
