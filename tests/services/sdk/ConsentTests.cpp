/*
 * Plays whole starts of the consent servant and the SDK servants that depend on it, and checks
 * what has happened before and after the alert is answered. The world's settings script the alert,
 * Load starts the servants and Frames moves them on; an answer queued in between releases those
 * waiting for consent. Restart carries over only what was saved, which separates recorded consent
 * from consent that held for a single run.
 */
#include "services/remoteconfig/RemoteConfigServant.h"
#include "services/sdk/FacebookServant.h"
#include "tests/services/sdk/ConsentWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace Veltrane::Core;
using ConsentTests::ConsentWorld;

// Counts recorded SDK calls of that name in the current run. Restart begins the records anew, so
// an alert shown once before it and once after it counts as 1, not 2.
size_t Calls(const ConsentWorld& world, const std::string& name) { return world.sdk.sdk->Records().Find(name).size(); }

// First start: the alert waits through a link for the answer; accept records and saves consent.
// The next start shows nothing and saves once more.
TEST(Consent, AnAcceptedAlertIsRecordedAndNotAskedAgain) {
    ConsentWorld world(ConsentWorld::Settings{{"sdk.alert.show", "terms"}});
    world.Load();
    world.Frames(60);
    // An ASSERT, because the next line takes the front of the same result and must not do so when
    // it is empty.
    ASSERT_EQ(Calls(world, "alert.show"), 1u);
    const Platform::SdkCall& shown = *world.sdk.sdk->Records().Find("alert.show").front();
    EXPECT_EQ(shown.args.front(), (std::pair<std::string, std::string>{"title", "GDPR"}));
    EXPECT_EQ(world.gdpr->State(), ServantState::Initializing) << "a link leaves the alert waiting";
    EXPECT_EQ(world.firebase->State(), ServantState::Initializing);
    EXPECT_FALSE(world.sdk.sdk->SecondAnalytics().IsActivated());

    // The alert is still open behind the link, so this answer completes the first request and the
    // servants waiting on it go on.
    world.sdk.sdk->Alert().QueueAnswer(Platform::AlertOutcome::Accept);
    world.Frames(60);
    EXPECT_EQ(world.gdpr->State(), ServantState::Ready);
    EXPECT_TRUE(world.gdpr->HasConsent());
    EXPECT_TRUE(world.appData->Gdpr.Value());
    EXPECT_EQ(world.saveCount, 1);
    EXPECT_EQ(world.firebase->State(), ServantState::Ready);
    EXPECT_TRUE(world.sdk.sdk->Crashes().HasUserId());
    EXPECT_TRUE(world.sdk.sdk->SecondAnalytics().IsActivated());

    world.Restart();
    world.Load();
    world.Frames(60);
    EXPECT_EQ(Calls(world, "alert.show"), 0u);
    EXPECT_EQ(world.gdpr->State(), ServantState::Ready);
    EXPECT_TRUE(world.gdpr->HasConsent());
    // Restart set saveCount back to 0, so this 1 is a new save made by the second run and not the
    // first one seen again.
    EXPECT_EQ(world.saveCount, 1);
    EXPECT_TRUE(world.sdk.sdk->SecondAnalytics().IsActivated());
}

// Without an accept the consent is not recorded, the services still start, and the next start
// asks again. Inside the editor nobody is asked: consent holds for the run and is not saved.
TEST(Consent, NoAcceptRecordsNothingAndTheServicesStillStart) {
    // The field alerts is the number of alert.show calls expected, and consent is what HasConsent
    // should give once the servant is Ready.
    struct Case {
        const char* what;
        ConsentWorld::Settings settings;
        bool withAlert;
        bool consent;
        size_t alerts;
    };
    const std::vector<Case> cases{
        {"dismissed", {{"sdk.alert.show", "dismiss"}}, true, false, 1},
        {"no alert to show", {}, false, false, 0},
        {"editor", {{"platform", "editor"}}, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConsentWorld world(c.settings);
        if (!c.withAlert) {
            // Replaces the configuration made in Start, and so must come before Load. Only the
            // consent servant loses its SDK; the others keep theirs, which is why they can still
            // become Ready.
            world.gdpr->Configure(world.appData, nullptr, {});
        }
        world.Load();
        world.Frames(60);
        EXPECT_EQ(world.gdpr->State(), ServantState::Ready);
        EXPECT_EQ(world.gdpr->HasConsent(), c.consent);
        EXPECT_FALSE(world.appData->Gdpr.Value());
        EXPECT_EQ(world.saveCount, 0);
        EXPECT_EQ(Calls(world, "alert.show"), c.alerts);
        EXPECT_EQ(world.firebase->State(), ServantState::Ready);
        EXPECT_EQ(world.appMetrica->State(), ServantState::Ready);
        if (!c.consent) {
            // The consent-gated steps are skipped: no user id, no second analytics SDK.
            EXPECT_FALSE(world.sdk.sdk->Crashes().HasUserId());
            EXPECT_FALSE(world.sdk.sdk->SecondAnalytics().IsActivated());
            EXPECT_EQ(Calls(world, "crash.set_user_id"), 0u);
        }
    }
    // A dismissal requests no save, so the pretend disk is still empty at Restart. The new AppData
    // then starts without consent and the alert is due again.
    ConsentWorld world(ConsentWorld::Settings{{"sdk.alert.show", "dismiss"}});
    world.Load();
    world.Frames(60);
    world.Restart();
    world.Load();
    world.Frames(60);
    EXPECT_EQ(Calls(world, "alert.show"), 1u) << "asked again at the next start";
}

// Adds the social SDK servant to the world. The servants list holds a second reference to it, so
// on destruction it lives on until Stop has halted the engine and clears the list.
struct FacebookWorld : ConsentWorld {
    using ConsentWorld::ConsentWorld;
    // Call this after construction and again after each Restart, but before Load. Start rebuilds
    // the list and the consent servant, and Load wires up and starts only what is in the list at
    // that moment.
    void AddFacebook() {
        facebook = std::make_shared<Facebook::FacebookServant>();
        facebook->Construct(gdpr, sdk.sdk.get());
        servants.push_back(facebook);
    }
    std::vector<std::string> Logged() const {
        std::vector<std::string> lines;
        for (const std::string& text : sdk.record->Texts()) {
            // rfind with position 0 can match only at the start of the text, so this is a prefix
            // test.
            if (text.rfind("Facebook", 0) == 0) {
                lines.push_back(text);
            }
        }
        return lines;
    }
    std::shared_ptr<Facebook::FacebookServant> facebook;
};

// Consent given at a later start runs the steps the dismissed start skipped, in that run.
TEST(Consent, ALaterAcceptRunsTheSkippedSteps) {
    FacebookWorld world(ConsentWorld::Settings{{"sdk.alert.show", "dismiss"}});
    world.AddFacebook();
    world.Load();
    world.Frames(60);
    EXPECT_EQ(world.facebook->State(), ServantState::Ready) << "a dismissal leaves nothing waiting";
    EXPECT_FALSE(world.sdk.sdk->GetSocial().AdvertiserIdCollection());
    EXPECT_FALSE(world.sdk.sdk->Crashes().HasUserId());
    EXPECT_FALSE(world.sdk.sdk->SecondAnalytics().IsActivated());

    world.Restart();
    world.AddFacebook();
    // Queued before Load, so the accept is already there when the alert of this run comes up.
    world.sdk.sdk->Alert().QueueAnswer(Platform::AlertOutcome::Accept);
    world.Load();
    world.Frames(60);
    EXPECT_TRUE(world.appData->Gdpr.Value());
    EXPECT_TRUE(world.sdk.sdk->GetSocial().AdvertiserIdCollection());
    EXPECT_TRUE(world.sdk.sdk->Crashes().HasUserId());
    EXPECT_TRUE(world.sdk.sdk->SecondAnalytics().IsActivated());
}

TEST(Consent, TheSocialSdkStartsAtOnceAndCollectsTheAdvertiserIdAfterConsent) {
    FacebookWorld world(ConsentWorld::Settings{{"sdk.alert.show", "terms"}});
    world.AddFacebook();
    world.Load();
    world.Frames(60);
    Platform::Social& social = world.sdk.sdk->GetSocial();
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_TRUE(social.AutoLogAppEvents());
    // Before an answer the SDK is initialized and logs app events; only the advertiser id, and
    // with it the servant's Ready state, waits for consent.
    EXPECT_FALSE(social.AdvertiserIdCollection());
    EXPECT_EQ(world.facebook->State(), ServantState::Initializing);
    world.sdk.sdk->Alert().QueueAnswer(Platform::AlertOutcome::Accept);
    world.Frames(10);
    EXPECT_EQ(world.facebook->State(), ServantState::Ready);
    EXPECT_TRUE(social.AdvertiserIdCollection());
    // Compares whole texts in order, so this also proves that the wait for consent came before the
    // end of initialization and that no other Facebook line was logged.
    EXPECT_EQ(world.Logged(), (std::vector<std::string>{"Facebook starte initialzing", "Facebook wait GDPR",
                                                        "Facebook initialzing finished", "Facebook AdvertiserIDCollectionEnabled"}));
    EXPECT_EQ(Calls(world, "social.activate_app"), 1u);
}

TEST(Consent, AnAlreadyStartedSocialSdkIsOnlyActivated) {
    // The alert gets no answer in this test, so a Ready servant cannot owe its state to consent.
    FacebookWorld world(ConsentWorld::Settings{{"sdk.alert.show", "hang"}});
    // The SDK is initialized directly and given 30 frames before the servant exists, so the
    // servant finds it running when it loads.
    world.sdk.sdk->GetSocial().Init({});
    world.Frames(30);
    world.AddFacebook();
    world.Load();
    world.Frames(5);
    EXPECT_EQ(world.facebook->State(), ServantState::Ready) << "does not wait for consent";
    EXPECT_FALSE(world.sdk.sdk->GetSocial().AdvertiserIdCollection());
    EXPECT_EQ(world.Logged(), std::vector<std::string>{"Facebook was initilized late"});
    EXPECT_EQ(Calls(world, "social.activate_app"), 1u);
}

// Remote configuration starts only after the crash-reporting SDK, and so after consent.
TEST(Consent, RemoteConfigurationWaitsForConsent) {
    ConsentWorld world(ConsentWorld::Settings{{"sdk.alert.show", "terms"}});
    auto hub = std::make_shared<RemoteConfigServant>();
    hub->Construct({}, nullptr);
    // Must be in the list before Load, which hands the whole list to each servant to find its
    // dependencies in.
    world.servants.push_back(hub);
    world.Load();
    world.Frames(60);
    // Even after 60 frames it has not begun its own start: the crash-reporting servant is held up
    // by the open alert, and this one waits for that servant.
    EXPECT_EQ(hub->State(), ServantState::WaitingForDependencies);
    world.sdk.sdk->Alert().QueueAnswer(Platform::AlertOutcome::Accept);
    world.Frames(30);
    EXPECT_EQ(hub->State(), ServantState::Ready);
}

} // namespace
