/*
 * Runs the remote config hub and the Firebase-backed service behind it against a values file in a
 * temporary folder, and checks what reaches a collector. The collector names the keys and their
 * defaults, and gets back one map of values with a status. RemoteWorld wires everything and runs
 * the start-up fetch before a test body begins. Game time passes only through Frames, while
 * connectivity changes go through SetOnline, whose probe needs real time too. Fetch attempts are
 * counted by log text, so rewording those messages breaks the tests.
 */
#include "platform/io/Files.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/NetworkFixtures.h"
#include "services/connectivity/InternetConnectionServant.h"
#include "services/remoteconfig/FirebaseRemoteConfigServant.h"
#include "services/remoteconfig/RemoteConfigServant.h"
#include "tests/platform/sdk/SdkWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Veltrane::Core;

// One call as the collector received it. The values are copied, so a later delivery does not alter
// an earlier one.
struct Delivery {
    IRemoteConfigCollector::Values values;
    FetchStatus status;
};

struct TestCollector final : IRemoteConfigCollector {
    const Values& Keys() const override { return keys; }
    bool IsReady() const override { return true; }
    const Platform::Subject<Platform::Unit>& OnFetchCompletedEvent() const override { return completed; }
    void OnFetchCompleted(const Values& values, FetchStatus status) override { deliveries.push_back({values, status}); }
    Values keys;
    Platform::Subject<Platform::Unit> completed;
    std::vector<Delivery> deliveries;
};

struct RemoteWorld {
    explicit RemoteWorld(const std::map<std::string, std::string>& settings, const char* remoteValues, bool offline = false)
        : sdk(settings) {
        // The file has to be there before the services load, because the start-up fetch in this
        // constructor reads it. A null pointer writes no file.
        if (remoteValues != nullptr) {
            Platform::Files::WriteText(sdk.temp.Path() / Platform::RemoteConfig::DefaultFile, remoteValues);
        }
        collector = std::make_shared<TestCollector>();
        collector->keys["level_1"] = "default_1";
        // A key without a default. When the server has no value for it either, it is still in the
        // delivered map, holding nullopt.
        collector->keys["level_2"] = std::nullopt;
        network = std::make_shared<InternetConnectionServant>();
        ConnectivitySettings connectivity;
        // Probe addresses are numbered from 1 and the array from 0, hence the n - 1 below.
        for (int n = 1; n <= Platform::NetworkFixtures::Count; ++n) {
            connectivity.testUrls[static_cast<std::size_t>(n - 1)] = fixtures.ProbeUrl(n);
        }
        connectivity.requestTimeout = 2;
        network->Configure(&client, connectivity);
        // Going offline has to come before the services are built, or the start-up fetch would
        // find a connection.
        if (offline) {
            SetOnline(false);
        }
        hub = std::make_shared<RemoteConfigServant>();
        remote = std::make_shared<FirebaseRemoteConfigServant>();
        // The two services refer to each other: the hub gets the remote service here, and the
        // remote service gets the hub through CollectDependencies. Both links must be in place
        // before either Load starts.
        hub->Construct({collector}, remote);
        remote->Construct(network, sdk.sdk.get());
        remote->CollectDependencies({hub});
        loads.push_back(hub->Load());
        loads.push_back(remote->Load());
        // Twenty seconds of frames let the first fetch end, even one that hangs until its
        // time-out, so tests begin with a delivery already made.
        sdk.Frames(60 * 20);
    }
    void SetOnline(bool online) {
        network->SetInternetSimulation(!online);
        const Platform::Task<bool> probe = network->CheckInternetOnce({});
        // The probe goes through an HttpClient, whose work takes real time. Each frame is paired
        // with a 1 ms sleep, since frames alone could use up the 4000 steps before an answer
        // arrives.
        for (int i = 0; i < 4000 && !probe.IsCompleted(); ++i) {
            sdk.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves this function only, and the caller carries on. It also requires
        // the function to return void.
        ASSERT_EQ(network->IsConnected().Value(), online);
    }
    // Matches part of a message, case included, and counts a message once even if the text occurs
    // in it twice. The tests read the numbers as totals since the world was built.
    size_t Logged(const std::string& text) const {
        const std::vector<std::string> texts = sdk.record->Texts();
        return static_cast<size_t>(
            std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; }));
    }

    // The SDK, the fixtures and the client are declared ahead of the services and so outlive them;
    // the connectivity service was given a pointer to the client.
    SdkTests::SdkWorld sdk;
    Platform::NetworkFixtures fixtures{[] { return Platform::IClock::Current().UtcNow(); }};
    Platform::HttpClient client;
    std::shared_ptr<TestCollector> collector;
    std::shared_ptr<InternetConnectionServant> network;
    std::shared_ptr<RemoteConfigServant> hub;
    std::shared_ptr<FirebaseRemoteConfigServant> remote;
    std::vector<Platform::Task<>> loads;
};

TEST(RemoteConfigServant, AFetchDeliversActivatedValuesOrDefaultsToTheCollector) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        const char* file;
        FetchStatus status;
        std::optional<std::string> level1;
        std::optional<std::string> level2;
        const char* logged;
        const char* summary;
    };
    // A value counts as coming from the server only if it is present and not empty. With level_1
    // empty and level_2 "b", level_1 falls back to default_1 and the summary says 1 from the
    // server, 1 default. After a failed fetch both keys count as defaults, although level_2 has
    // none and is delivered as nullopt.
    const std::vector<Case> cases{
        {"both fetched",
         {},
         R"({"level_1": "a", "level_2": "b"})",
         FetchStatus::Success,
         "a",
         "b",
         "Fetch success",
         "Remote config: 2 keys, 2 from the server, 0 defaults"},
        {"one missing",
         {},
         R"({"level_2": "b"})",
         FetchStatus::Success,
         "default_1",
         "b",
         "Fetch success",
         "Remote config: 2 keys, 1 from the server, 1 defaults"},
        {"empty value",
         {},
         R"({"level_1": "", "level_2": "b"})",
         FetchStatus::Success,
         "default_1",
         "b",
         "Fetch success",
         "Remote config: 2 keys, 1 from the server, 1 defaults"},
        {"fail",
         {{"sdk.remote.fetch", "fail"}},
         R"({"level_1": "a"})",
         FetchStatus::Failed,
         "default_1",
         std::nullopt,
         "Can't fetch from remote",
         "Remote config: 2 keys, 0 from the server, 2 defaults"},
        {"hang past the time-out",
         {{"sdk.remote.fetch", "hang"}},
         R"({"level_1": "a"})",
         FetchStatus::Failed,
         "default_1",
         std::nullopt,
         "Can't fetch from remote",
         "Remote config: 2 keys, 0 from the server, 2 defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteWorld world(c.settings, c.file);
        // There is exactly one delivery whatever the outcome, so a failed or hanging fetch still
        // gives the collector an answer.
        ASSERT_EQ(world.collector->deliveries.size(), 1u);
        const Delivery& delivery = world.collector->deliveries[0];
        EXPECT_EQ(delivery.status, c.status);
        EXPECT_EQ(world.remote->Status(), c.status);
        EXPECT_EQ(delivery.values.at("level_1"), c.level1);
        EXPECT_EQ(delivery.values.at("level_2"), c.level2);
        EXPECT_EQ(world.Logged(c.logged), 1u);
        EXPECT_EQ(world.Logged("Try fetch..."), 1u);
        // This line is logged after a failed fetch as well, so it does not show that server values
        // arrived.
        EXPECT_EQ(world.Logged("Config props were set from remote"), 1u);
        // One summary line; a key without a value is no warning.
        EXPECT_EQ(world.Logged(c.summary), 1u);
        EXPECT_EQ(world.Logged("Something wrong when trying to get "), 0u);
    }
}

TEST(RemoteConfigServant, OfflineAtStartEndsFailedAndAReconnectionFetches) {
    RemoteWorld world({}, R"({"level_1": "a", "level_2": "b"})", true);
    ASSERT_EQ(world.collector->deliveries.size(), 1u);
    EXPECT_EQ(world.collector->deliveries[0].status, FetchStatus::Failed);
    EXPECT_EQ(world.collector->deliveries[0].values.at("level_1"), "default_1");
    EXPECT_EQ(world.remote->Status(), FetchStatus::Failed);
    // Without a connection no attempt is made, yet the collector has already been given its
    // defaults.
    EXPECT_EQ(world.Logged("Try fetch..."), 0u);

    // Nothing else asks for a fetch here. The return of the connection alone triggers the second
    // delivery.
    world.SetOnline(true);
    world.sdk.Frames(60 * 5);
    ASSERT_EQ(world.collector->deliveries.size(), 2u);
    EXPECT_EQ(world.collector->deliveries[1].status, FetchStatus::Success);
    EXPECT_EQ(world.collector->deliveries[1].values.at("level_1"), "a");
    EXPECT_EQ(world.Logged("Try fetch..."), 1u);
}

TEST(RemoteConfigServant, AReconnectionRefetchesOnlyAfterAFailedFetch) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        // A total that includes the start-up fetch: 1 means the reconnection fetched nothing, 2
        // means it fetched once more.
        size_t fetchesAfterReconnection;
        size_t identical;
    };
    const std::vector<Case> cases{
        {"after success", {}, 1u, 1u},
        {"after failure", {{"sdk.remote.fetch", "fail"}}, 2u, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteWorld world(c.settings, R"({"level_1": "a"})");
        ASSERT_EQ(world.Logged("Try fetch..."), 1u);
        // The world is already connected at this point, so the connection has to drop first for
        // its return to count as a reconnection.
        world.SetOnline(false);
        world.SetOnline(true);
        world.sdk.Frames(60 * 20);
        EXPECT_EQ(world.Logged("Try fetch..."), c.fetchesAfterReconnection);
        EXPECT_EQ(world.Logged("Identecli dictionarys"), c.identical);
    }
}

TEST(RemoteConfigServant, ChangedValuesAtTheSourceAreFetchedAgainOnceEvenWhileAFetchRuns) {
    RemoteWorld world({}, R"({"level_1": "a"})");
    // The connected flag, delivered when the SDK side subscribes, meets the hub's fetch under way.
    EXPECT_EQ(world.Logged("Already fetching"), 1u);
    ASSERT_EQ(world.collector->deliveries.size(), 1u);
    // Changes the source file only. The service hears of it through RequestRefetch.
    const auto values = [&](const char* text) {
        Platform::Files::WriteText(world.sdk.temp.Path() / Platform::RemoteConfig::DefaultFile, text);
    };

    values(R"({"level_1": "b"})");
    world.sdk.sdk->Remote().RequestRefetch();
    world.sdk.Frames(60 * 2);
    ASSERT_EQ(world.collector->deliveries.size(), 2u);
    EXPECT_EQ(world.collector->deliveries[1].values.at("level_1"), "b");

    // Two requests while a slow fetch runs: one more fetch after it, which reads the last values.
    world.sdk.sdk->Script().SetLatency("remote", 1.0);
    values(R"({"level_1": "c"})");
    world.sdk.sdk->Remote().RequestRefetch();
    // Two frames let the slowed fetch begin, so the next two requests arrive while it is running.
    world.sdk.Frames(2);
    values(R"({"level_1": "d"})");
    world.sdk.sdk->Remote().RequestRefetch();
    world.sdk.sdk->Remote().RequestRefetch();
    world.sdk.Frames(60 * 5);
    // The deliveries are the start-up one, the one with "b", the slowed fetch, and a single fetch
    // for the last two requests: 4 in all. Without merging there would be 5. Dropping requests
    // made during a fetch would leave 3, and "d" might not be delivered.
    ASSERT_EQ(world.collector->deliveries.size(), 4u);
    EXPECT_EQ(world.collector->deliveries[3].values.at("level_1"), "d");
    EXPECT_EQ(world.Logged("Try fetch..."), 4u);
    // Still the one line from start-up: a refetch request that meets a running fetch is kept for
    // later, not turned away as the connected flag was.
    EXPECT_EQ(world.Logged("Already fetching"), 1u);

    // A stopped service fetches no more.
    world.remote->Terminate();
    world.sdk.sdk->Remote().RequestRefetch();
    world.sdk.Frames(60 * 3);
    EXPECT_EQ(world.collector->deliveries.size(), 4u);
}

TEST(RemoteConfigServant, SetRemoteDefaultsRejectsAKeyHeldTwice) {
    RemoteWorld world({}, R"({})");
    auto second = std::make_shared<TestCollector>();
    // Keys must be unique across collectors. This one is new and accepted, while level_1 below
    // already belongs to the world's collector, so adding it again throws.
    second->keys["other"] = "x";
    EXPECT_NO_THROW(world.hub->TryAddCollectors(second));
    auto clash = std::make_shared<TestCollector>();
    clash->keys["level_1"] = "y";
    EXPECT_THROW(world.hub->TryAddCollectors(clash), Platform::ArgumentException);
}

} // namespace
