/*
 * Runs the attribution servant inside a ConsentWorld and checks which events and connections it
 * produces. AttributionWorld puts the session and counts in place first, then the connectivity
 * servant and the lifecycle component, and loads the attribution servant last, so values present
 * at load can be told from later changes. The tests then change a count, the focus or the
 * connection and read back the attribution file or the connection count.
 */
#include "core/app/ApplicationLifecycle.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/NetworkFixtures.h"
#include "services/sdk/TenjinServant.h"
#include "tests/services/sdk/ConsentWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace Veltrane::Core;
using ConsentTests::ConsentWorld;
using TenjinCore::TenjinServant;

// ConsentWorld::Load is not called here, so its own servants stay unloaded and only the
// attribution servant runs. The world is declared first and so destroyed last, after the members
// that use its engine and app data.
struct AttributionWorld {
    explicit AttributionWorld(std::string key = "attribution-placeholder-key", int32_t session = 1) {
        // These must be set before Load, since the tests expect 3 and 5 to count as already known.
        // A session of 0 makes the first-start event go out; the default of 1 keeps it out of the
        // other tests.
        world.appData->Session.SetValue(session);
        world.appData->PurchaseCount.SetValue(3);
        world.appData->AdWatchedCount.SetValue(5);
        network = std::make_shared<InternetConnectionServant>();
        ConnectivitySettings connectivity;
        // Fixtures are numbered from 1 and testUrls from 0, so fixture 1 fills testUrls[0].
        for (int n = 1; n <= Platform::NetworkFixtures::Count; ++n) {
            connectivity.testUrls[static_cast<std::size_t>(n - 1)] = fixtures.ProbeUrl(n);
        }
        connectivity.requestTimeout = 2;
        network->Configure(&client, connectivity);
        auto config = std::make_shared<MarketingConfig>();
        config->TenjinKey = std::move(key);
        Platform::Scene scene = world.sdk.engine->Scenes().CreateScene("Start");
        lifecycle = &scene.CreateGameObject("ApplicationLifecycle").AddComponent<ApplicationLifecycle>();
        lifecycle->Construct(world.sdk.clock, Platform::Input::TryCurrent());
        world.Frames(1); // starts it
        tenjin = std::make_shared<TenjinServant>();
        tenjin->Construct(config, lifecycle, network, world.appData, world.sdk.sdk.get());
        load = tenjin->Load();
        world.Frames(1);
    }
    // Terminate runs before members are destroyed, while the network, the lifecycle component and
    // the app data still exist.
    ~AttributionWorld() { tenjin->Terminate(); }
    // The simulation flag means offline, hence the negation. The probe needs real time as well as
    // frames, so each round gives it both, for at most 4000 rounds. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    void SetOnline(bool online) {
        network->SetInternetSimulation(!online);
        const Platform::Task<bool> probe = network->CheckInternetOnce({});
        for (int i = 0; i < 4000 && !probe.IsCompleted(); ++i) {
            world.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(network->IsConnected().Value(), online);
    }
    // A line without a value reads as "-", which gives "first_engine=-". A value must be stored as
    // text, because the JSON library throws when a number is asked for as a string.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const auto& line : world.Lines(Platform::Attribution::File)) {
            sent.push_back(line.value("name", std::string()) + "=" + line.value("value", std::string("-")));
        }
        return sent;
    }
    int Connections() const { return world.sdk.sdk->GetAttribution().Connections(); }

    ConsentWorld world;
    Platform::NetworkFixtures fixtures{[] { return Platform::IClock::Current().UtcNow(); }};
    Platform::HttpClient client;
    std::shared_ptr<InternetConnectionServant> network;
    ApplicationLifecycle* lifecycle = nullptr;
    std::shared_ptr<TenjinServant> tenjin;
    Platform::Task<> load;
};

// Only changes after the start are sent; the counts present at start and repeats of a value are not.
TEST(Attribution, SendsEachNewCountButNotTheOnesPresentAtStart) {
    AttributionWorld a;
    EXPECT_EQ(a.tenjin->State(), ServantState::Ready);
    a.world.appData->PurchaseCount.SetValue(4);
    a.world.appData->PurchaseCount.SetValue(4);
    a.world.appData->AdWatchedCount.SetValue(6);
    EXPECT_EQ(a.Sent(), (std::vector<std::string>{"purchase=4", "ad_watched=6"}));
}

TEST(Attribution, TheFirstStartIsSentOnce) {
    AttributionWorld first("attribution-placeholder-key", 0);
    EXPECT_EQ(first.Sent(), std::vector<std::string>{"first_engine=-"});
    AttributionWorld later("attribution-placeholder-key", 1);
    EXPECT_TRUE(later.Sent().empty());
}

TEST(Attribution, AnEmptyKeyIsLoggedAndNothingIsSent) {
    // Session 0 and a changed purchase count each give a line in the tests above; here neither
    // does, though the servant still becomes Ready.
    AttributionWorld a("", 0);
    EXPECT_EQ(a.tenjin->State(), ServantState::Ready);
    a.world.appData->PurchaseCount.SetValue(4);
    EXPECT_TRUE(a.Sent().empty());
    EXPECT_EQ(a.Connections(), 0);
    const auto texts = a.world.sdk.record->Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "[Tenjin] API Key не указан!"), texts.end());
}

// Connected at start (once, and once more for the connection flag's current value); regained
// focus and a connection that comes back connect again, losing either does nothing.
TEST(Attribution, RegainedFocusAndReconnectionConnectAgain) {
    AttributionWorld a;
    EXPECT_EQ(a.Connections(), 2);
    a.lifecycle->OnApplicationFocus(false);
    // The frame gives a wrongly triggered connection the chance to show up before the count is
    // compared.
    a.world.Frames(1);
    EXPECT_EQ(a.Connections(), 2);
    a.lifecycle->OnApplicationFocus(true);
    a.world.Frames(1);
    EXPECT_EQ(a.Connections(), 3);
    a.SetOnline(false);
    EXPECT_EQ(a.Connections(), 3);
    a.SetOnline(true);
    EXPECT_EQ(a.Connections(), 4);
}

} // namespace
