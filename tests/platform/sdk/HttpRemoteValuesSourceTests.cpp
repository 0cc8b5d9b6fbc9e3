/*
 * Runs HttpRemoteValuesSource against a loopback web server and checks what a fetch gives for a
 * good reply, a server error, an offline client and a cancellation. The fixture registers the
 * three routes before it starts the server. Each test then starts a fetch and runs frames, through
 * Pump or Frames, while the reply is on its way.
 */
#include "platform/sdk/HttpRemoteValuesSource.h"
#include "platform/testing/LoopbackServer.h"
#include "tests/platform/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace Platform {
namespace {

class HttpRemoteValuesSourceTest : public Testing::AsyncTest {
protected:
    HttpRemoteValuesSourceTest() {
        server.Http().Get("/values.json", [](const httplib::Request& request, httplib::Response& response) {
            // A request without this header gets 400, so the "served" case also proves that the
            // source asks for an uncached copy.
            if (request.get_header_value("Cache-Control") != "no-cache") {
                response.status = 400;
                return;
            }
            response.set_content(R"({"ad_interval":"45","shop_open":"true"})", "application/json");
        });
        server.Http().Get("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        server.Http().Get("/slow", [this](const httplib::Request& request, httplib::Response& response) {
            server.Hold(request);
            response.status = 503;
        });
        server.Start();
    }

    template <class T>
    bool Pump(const Task<T>& task) {
        // The sleep gives the network real time between frames. With at least 1 ms a round, an
        // unfinished task is given at least five seconds before Pump returns false.
        for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    }

    LoopbackServer server;
};

TEST_F(HttpRemoteValuesSourceTest, GivesTheServedJsonOrNone) {
    struct Case {
        const char* name;
        std::string path;
        bool offline;
        std::optional<std::string> expected;
        bool warned;
    };
    const Case cases[] = {
        {"served", "/values.json", false, R"({"ad_interval":"45","shop_open":"true"})", false},
        {"server error", "/broken", false, std::nullopt, true},
        {"offline", "/values.json", true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log lives as long as the fixture, so without this the warning from "server error"
        // would also satisfy the "offline" row.
        log->Clear();
        HttpClientOptions options;
        options.offline = c.offline;
        HttpClient client(options);
        // The query carries a key so that the last check of the loop can prove that neither
        // success nor failure writes it to the log.
        HttpRemoteValuesSource source(client, server.Url(c.path) + "?key=k3y");
        Task<std::optional<std::string>> fetch = source.FetchJson({});
        ASSERT_TRUE(Pump(fetch));
        EXPECT_EQ(fetch.Result(), c.expected);
        EXPECT_EQ(log->Contains(LogLevel::Warning, "Remote values from"), c.warned);
        EXPECT_FALSE(log->Contains("k3y"));
    }
}

TEST_F(HttpRemoteValuesSourceTest, ACancelledFetchEndsCancelled) {
    HttpClient client;
    HttpRemoteValuesSource source(client, server.Url("/slow"));
    CancellationTokenSource cancel;
    Task<std::optional<std::string>> fetch = source.FetchJson(cancel.Token());
    Frames(3);
    // The fetch must still be running here, otherwise the cancellation below would have nothing to
    // end.
    ASSERT_FALSE(fetch.IsCompleted());
    cancel.Cancel();
    // No frame runs after Cancel, so the task has to be cancelled by the time that call returns.
    EXPECT_TRUE(fetch.IsCanceled());
}

} // namespace
} // namespace Platform
