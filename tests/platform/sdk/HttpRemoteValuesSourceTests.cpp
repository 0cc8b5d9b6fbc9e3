#include "platform/sdk/HttpRemoteValuesSource.h"
#include "platform/testing/LoopbackServer.h"
#include "tests/platform/async/AsyncTestSupport.h"
#include "tests/platform/sdk/SdkWorld.h"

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
        log->Clear();
        HttpClientOptions options;
        options.offline = c.offline;
        HttpClient client(options);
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
    ASSERT_FALSE(fetch.IsCompleted());
    cancel.Cancel();
    EXPECT_TRUE(fetch.IsCanceled());
}

// The run reads its remote values over HTTP when "sdk.remote.url" names an address, else from the file.
TEST(RemoteValuesOverHttp, TheSettingPointsTheStandInAtTheAddress) {
    LoopbackServer server;
    server.Http().Get("/values.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"level_1":"remote"})", "application/json");
    });
    server.Start();
    struct Case {
        const char* name;
        bool withUrl;
        const char* expected;
    };
    const Case cases[] = {{"url set", true, "remote"}, {"no url: the file", false, "from file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> settings;
        if (c.withUrl) settings["sdk.remote.url"] = server.Url("/values.json");
        SdkTests::SdkWorld world(settings, true);
        Files::WriteText(world.temp.Path() / RemoteConfig::DefaultFile, R"({"level_1": "from file"})");
        RemoteConfig& remote = world.sdk->Remote();
        remote.SetConfigSettings(5000, 1000);
        std::optional<RemoteFetchOutcome> outcome;
        remote.Fetch(0, [&outcome](RemoteFetchOutcome o) { outcome = o; });
        for (int i = 0; i < 5000 && !outcome; ++i) {
            world.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(outcome, RemoteFetchOutcome::Success);
        remote.Activate();
        EXPECT_EQ(remote.GetValue("level_1"), c.expected);
    }
}

} // namespace
} // namespace Platform
