/*
 * Drives the connectivity servant against scripted local probe addresses and checks its state, its
 * events and its log lines. The fixture points the servant at those addresses, counts the
 * connected and disconnected events, and advances game time frame by frame while real requests
 * complete. Some tests call Start to run the periodic loop and finish with Terminate; others ask
 * for a single probe through CheckInternetOnce, so that no loop adds requests to the counts.
 * Changing the probe scripts midway is what makes the connection appear to drop or return.
 */
#include "services/connectivity/InternetConnectionServant.h"

#include "platform/base/Clock.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/NetworkFixtures.h"
#include "tests/platform/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Veltrane::Core {
namespace {

using Answer = Platform::EndpointScript::Answer;

// Counts entries at Warning or above, whereas CountLines takes the recorded texts whatever their
// level. The difference between the two shows failures that were logged quietly.
int CountWarnings(const Platform::RecordingLogSink& log, const std::string& text) {
    int count = 0;
    for (const auto& entry : log.Entries()) {
        count += entry.level >= Platform::LogLevel::Warning && entry.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

int CountLines(const Platform::RecordingLogSink& log, const std::string& text) {
    int count = 0;
    for (const std::string& line : log.Texts()) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The connection events are static rather than tied to one servant, and the handlers write to this
// fixture's counters, so their subscriptions are held as members next to those counters.
class InternetConnectionServantTest : public Platform::Testing::AsyncTest {
protected:
    InternetConnectionServantTest() {
        ConnectivitySettings settings;
        for (int n = 1; n <= Platform::NetworkFixtures::Count; ++n) {
            // Probes are numbered from 1 and the settings array from 0: probe 1 fills slot 0.
            settings.testUrls[static_cast<std::size_t>(n - 1)] = fixtures.ProbeUrl(n);
        }
        settings.requestTimeout = 2;
        servant.Configure(&client, settings);
        _connected = InternetConnectionServant::OnInternetConnected().Subscribe([this] { ++connectedEvents; });
        _disconnected = InternetConnectionServant::OnInternetDisconnected().Subscribe([this] { ++disconnectedEvents; });
    }

    void SetAllProbes(Answer answer) {
        for (int n = 1; n <= Platform::NetworkFixtures::Count; ++n) {
            fixtures.SetProbe(n, {answer, 0, 0});
        }
    }

    // Frames of `step` game seconds until `done` holds; gives the game seconds that passed.
    template <class Predicate>
    double RunUntil(Predicate done, double step = 0.05, double realLimit = 8) {
        const auto start = std::chrono::steady_clock::now();
        double gameSeconds = 0;
        while (!done() && std::chrono::steady_clock::now() - start < std::chrono::duration<double>(realLimit)) {
            Frame(step);
            gameSeconds += step;
            // The short sleep leaves real time for the requests; without it game time would race
            // far ahead of them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(done());
        return gameSeconds;
    }

    // Takes the task over, runs frames until it completes and gives its result, so a caller with a
    // named task has to move it in.
    template <class T>
    T Await(Platform::Task<T> task) {
        RunUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }

    // The servant gets an empty dependency list before it loads. The load task is kept rather than
    // awaited, and each test runs frames up to the state it needs.
    void Start() {
        servant.CollectDependencies(std::vector<Servant*>{});
        _load = servant.Load();
    }

    // Members are destroyed in reverse order, so the servant goes before the client whose address
    // it was given, and the client before the fixtures that answer it.
    Platform::NetworkFixtures fixtures{[] { return Platform::IClock::Current().UtcNow(); }};
    Platform::HttpClient client;
    InternetConnectionServant servant;
    int connectedEvents = 0;
    int disconnectedEvents = 0;

private:
    Platform::Disposable _connected;
    Platform::Disposable _disconnected;
    Platform::Task<> _load;
};

TEST_F(InternetConnectionServantTest, LosingAndRegainingTheProbesRaisesOneEventEach) {
    Start();
    RunUntil([&] { return servant.ConnectionStatus().Value() == ConnectionStatus::Connected; });
    EXPECT_TRUE(servant.IsConnected().Value());
    // Reaching Connected for the first time raises no event. The counters only grow, so a sum of 0
    // means that both are 0.
    EXPECT_EQ(disconnectedEvents + connectedEvents, 0);

    SetAllProbes(Answer::Fail);
    const double lost = RunUntil([&] { return !servant.IsConnected().Value(); });
    // The next periodic probe notices: within the interval plus one probe (whose frames depend on
    // the machine), so well before a second interval.
    EXPECT_LT(lost, 2 * servant.Settings().checkInterval);
    EXPECT_EQ(servant.ConnectionStatus().Value(), ConnectionStatus::Disconnected);
    EXPECT_EQ(CountLines(*log, "Интернет отключен"), 1);
    EXPECT_EQ(disconnectedEvents, 1);

    SetAllProbes(Answer::Ok);
    RunUntil([&] { return servant.IsConnected().Value(); });
    // Two more periods of good probes change nothing further.
    RunUntil([&] { return fixtures.ProbeRequests(1) >= 6; });
    EXPECT_EQ(CountLines(*log, "Интернет подключен"), 1);
    EXPECT_EQ(connectedEvents, 1);
    EXPECT_EQ(disconnectedEvents, 1);
    servant.Terminate();
}

// Offline, the loop probes every few seconds; only the change of state is warned about (one line
// per failing address, once), not every probe.
TEST_F(InternetConnectionServantTest, StayingOfflineWarnsOnceAtTheChange) {
    // The probes fail before the servant starts, so it goes offline without ever having been
    // Connected.
    SetAllProbes(Answer::Fail);
    Start();
    RunUntil([&] { return fixtures.ProbeRequests(1) >= 4; });
    EXPECT_FALSE(servant.IsConnected().Value());
    EXPECT_EQ(CountWarnings(*log, "Ошибка при проверке URL "), Platform::NetworkFixtures::Count);
    EXPECT_EQ(CountLines(*log, "Интернет отключен"), 1);
    // The colon after the address ends the match, so a longer address that begins the same way is
    // not counted.
    EXPECT_GE(CountLines(*log, "Ошибка при проверке URL " + fixtures.ProbeUrl(1) + ": "), 4) << "each probe is still at Debug";
    servant.Terminate();
}

// Addresses are asked in order until one answers: the first fails, the second succeeds, and the
// third gets 0 requests.
TEST_F(InternetConnectionServantTest, AFailingFirstEndpointIsLoggedAndTheThirdIsNeverAsked) {
    fixtures.SetProbe(1, {Answer::Fail, 0, 0});
    EXPECT_TRUE(Await(servant.CheckInternetOnce({})));
    EXPECT_EQ(CountLines(*log, "Ошибка при проверке URL "), 1);
    EXPECT_EQ(CountLines(*log, "Ошибка при проверке URL " + fixtures.ProbeUrl(1) + ": "), 1);
    EXPECT_EQ(CountWarnings(*log, "Ошибка при проверке URL "), 0) << "still online: no change to warn about";
    EXPECT_EQ(fixtures.ProbeRequests(2), 1);
    EXPECT_EQ(fixtures.ProbeRequests(3), 0);
}

TEST_F(InternetConnectionServantTest, ProbesFailAtOnceWithoutRequestsWhenOfflineOrSimulating) {
    struct Case {
        const char* name;
        bool offline;
        bool simulate;
        bool expected;
    };
    const Case cases[] = {
        {"online", false, false, true},
        {"client offline", true, false, false},
        {"simulated offline", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set in each case, so "simulated offline" also puts the client back
        // online and tests the simulation alone.
        client.SetOffline(c.offline);
        servant.SetInternetSimulation(c.simulate);
        // Request counts run on across the cases, so only the difference made by this probe is
        // checked.
        const int before = fixtures.ProbeRequests(1);
        Platform::Task<bool> probe = servant.CheckInternetOnce({});
        // This has to be checked before Await, which might run frames and hide a probe that needed
        // one.
        if (!c.expected) {
            // No request and no frame needed.
            ASSERT_TRUE(probe.IsCompleted());
        }
        EXPECT_EQ(Await(std::move(probe)), c.expected);
        EXPECT_EQ(fixtures.ProbeRequests(1) - before, c.expected ? 1 : 0);
        EXPECT_EQ(servant.IsConnected().Value(), c.expected);
    }
    servant.SetInternetSimulation(false);
    servant.ToggleInternetSimulation();
    EXPECT_TRUE(servant.IsSimulatingOffline());
}

// The slow probe reaches the server while it still answers Ok, then the scripts change and a newer
// probe fails first. The older one still returns true to its own caller, but the shared state
// keeps the newer result and stays Disconnected.
TEST_F(InternetConnectionServantTest, AnOlderProbeFinishingLastDoesNotOverwriteANewerResult) {
    fixtures.SetProbe(1, {Answer::Ok, 0.6, 0});
    Platform::Task<bool> older = servant.CheckInternetOnce({});
    // Let the slow request reach the server before the endpoints go down.
    RunUntil([&] { return fixtures.ProbeRequests(1) == 1; });
    SetAllProbes(Answer::Fail);
    EXPECT_FALSE(Await(servant.CheckInternetOnce({})));
    EXPECT_FALSE(servant.IsConnected().Value());
    EXPECT_TRUE(Await(std::move(older)));
    EXPECT_FALSE(servant.IsConnected().Value());
    EXPECT_EQ(servant.ConnectionStatus().Value(), ConnectionStatus::Disconnected);
}

TEST_F(InternetConnectionServantTest, TheNoInternetMessageIsAWarningOffAndroid) {
    servant.ShowNoInternetMessage();
    EXPECT_TRUE(log->Contains(Platform::LogLevel::Warning, "Нет подключения к интернету"));
}

} // namespace
} // namespace Veltrane::Core
