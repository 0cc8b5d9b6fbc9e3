/*
 * Checks the ad service and the mediation adapter through whole headless runs of the application.
 * Each test builds an AdsWorld, steps frames (60 to the second) until the provider is ready or a
 * stretch of time has passed, then compares results with counters, recorded SDK calls and the log.
 * Four of the AdServant tests inject a fake provider whose answers they script; the desktop and
 * MediationAdapter tests pass none and run the platform's own.
 */
#include "services/ads/EmptyAdProvider.h"
#include "services/ads/LevelPlayProvider.h"
#include "tests/services/ads/AdsWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Veltrane::Core;
using AdTests::AdsWorld;
using AdTests::FakeAdProvider;

const char* First = "analytics_first.log_event";
const std::vector<std::string> RewardedEvents{"request_rewarded_ad", "show_rewarded_ad"};

// Both fullscreen units take their load answers from this one queue, and an empty queue leaves a
// load unanswered, so six leave room for first loads and reloads. With reportsAtShow filled, a
// show runs to its close inside the provider call.
std::shared_ptr<FakeAdProvider> LoadingProvider() {
    auto provider = std::make_shared<FakeAdProvider>();
    provider->loadAnswers = {true, true, true, true, true, true};
    provider->reportsAtShow = {AdInternalResult::Showed, AdInternalResult::Closed};
    return provider;
}

TEST(AdServant, NothingIsShownOrReportedBeforeTheProviderIsReady) {
    auto provider = LoadingProvider();
    AdsWorld world(AdsWorld::Settings{{"sdk.alert.show", "hang"}}, provider);
    // Three seconds of frames with the consent alert still open: the provider's start must wait
    // for its answer.
    world.Frames(180);
    EXPECT_EQ(provider->initializeCalls, 0) << "consent is not settled yet";
    // No frame runs before the check, so the refusal has to come at once and not wait for
    // readiness. GetRewardedAd is null in this state, so callers must test it before use.
    const Platform::Task<AdResult> show = world.ads->TryShowRewardedAdAsync("game");
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result(), AdResult::Failed);
    EXPECT_TRUE(world.Events(First).empty());
    EXPECT_EQ(world.ads->GetRewardedAd(), nullptr);
}

// Once ready, both events go out for every show, whatever it answers; the skip switch shows
// nothing and succeeds for rewarded ads only; offline answers NoInternet without asking the unit.
TEST(AdServant, EveryShowIsReportedAndTheSkipSwitchAndOfflineNeedNoAd) {
    auto provider = LoadingProvider();
    AdsWorld world({}, provider);
    ASSERT_TRUE(world.UntilReady());
    world.Frames(10);
    // With an ad at hand, the zero show count below is owed to the switch and not to an empty
    // unit.
    ASSERT_TRUE(world.ads->GetRewardedAd()->HasAd());

    world.ads->SetDebugSkipAd(true);
    Platform::Task<AdResult> skipped = world.ads->TryShowRewardedAdAsync("game");
    ASSERT_TRUE(world.Run(skipped));
    EXPECT_EQ(skipped.Result(), AdResult::Showed);
    EXPECT_EQ(provider->showCalls, 0);
    Platform::Task<AdResult> inter = world.ads->TryShowInterAdAsync("game");
    ASSERT_TRUE(world.Run(inter));
    EXPECT_EQ(inter.Result(), AdResult::Showed);
    EXPECT_EQ(provider->showCalls, 1) << "an interstitial ignores the switch";
    world.ads->SetDebugSkipAd(false);

    world.SetOnline(false);
    Platform::Task<AdResult> offline = world.ads->TryShowRewardedAdAsync("game");
    ASSERT_TRUE(world.Run(offline));
    EXPECT_EQ(offline.Result(), AdResult::NoInternet);
    EXPECT_EQ(provider->showCalls, 1);
    // The three calls give three pairs in order: skipped rewarded, shown interstitial, offline
    // rewarded. The first and last never reached the provider, yet both are listed.
    EXPECT_EQ(world.Events(First), (std::vector<std::string>{"request_rewarded_ad", "show_rewarded_ad", "request_interstitial_ad",
                                                             "show_interstitial_ad", "request_rewarded_ad", "show_rewarded_ad"}));
}

// Leaving the game for an ad is not published, until the last of overlapping shows has ended.
TEST(AdServant, TheLifecycleStaysQuietUntilTheLastShowEnds) {
    auto provider = LoadingProvider();
    provider->reportsAtShow.clear();
    AdsWorld world({}, provider);
    ASSERT_TRUE(world.UntilReady());
    world.Frames(10);
    std::vector<ApplicationLifecycleEventType> seen;
    const Platform::Disposable watching =
        world.lifecycle->LifecycleEvents().Subscribe([&](ApplicationLifecycleEventType type) { seen.push_back(type); });
    const Platform::Task<AdResult> rewarded = world.ads->TryShowRewardedAdAsync("game");
    // The fake keeps only the latest show callback, and the interstitial overwrites it, so the
    // rewarded one is copied out first. Showing also clears the ready flag, which is why it is set
    // again before the second show.
    auto rewardedCallback = provider->show;
    provider->ready = true; // the fake's one flag serves both units
    const Platform::Task<AdResult> inter = world.ads->TryShowInterAdAsync("game");
    auto interCallback = provider->show;
    ASSERT_EQ(provider->showCalls, 2);
    world.lifecycle->OnApplicationFocus(false);
    rewardedCallback(AdInternalResult::Showed, {});
    rewardedCallback(AdInternalResult::Closed, {});
    ASSERT_TRUE(world.Run(rewarded));
    EXPECT_EQ(rewarded.Result(), AdResult::Showed);
    world.lifecycle->OnApplicationFocus(true);
    EXPECT_TRUE(seen.empty()) << "the interstitial is still up";
    interCallback(AdInternalResult::Closed, {});
    ASSERT_TRUE(world.Run(inter));
    // Both shows have ended, so this loss of focus is published. Exactly one entry in the list
    // proves that the earlier loss and return were dropped, not held back for later.
    world.lifecycle->OnApplicationFocus(false);
    EXPECT_EQ(seen, std::vector<ApplicationLifecycleEventType>{ApplicationLifecycleEventType::FocusLost});
}

// A start that goes unanswered is tried again after a doubling pause; an answer that comes late,
// to the latest attempt, still brings the ads.
TEST(AdServant, AnUnansweredStartIsTriedAgainWithABackOffUntilItAnswers) {
    auto provider = LoadingProvider();
    provider->startAnswer.reset();
    AdsWorld world({}, provider);
    const double wait = AdProviderExtensions::InitTimeoutSeconds;
    // One second for consent and connectivity, the whole start time limit, the first pause and
    // half a second of slack, turned into frames. The second attempt has begun by then, but the
    // state still reads Disabled while it is unanswered.
    world.Frames(static_cast<int>((1 + wait + AdServant::FirstStartRetryDelay + 0.5) * 60));
    EXPECT_EQ(provider->initializeCalls, 2);
    EXPECT_EQ(world.ads->CurrentProviderState(), AdServant::ProviderState::Disabled);
    EXPECT_TRUE(world.Logged("did not start; it is tried again"));
    // Counted from the second start, the third comes after one more time limit plus two first
    // delays; the slack from above carries the run past that point.
    world.Frames(static_cast<int>((wait + 2 * AdServant::FirstStartRetryDelay) * 60));
    EXPECT_EQ(provider->initializeCalls, 3) << "the second pause is twice the first";

    ASSERT_TRUE(provider->startCallback);
    // Initialize overwrites startCallback on each call, so this answers the third attempt. The
    // count staying at 3 a second later shows that the answer ended the retries.
    provider->startCallback(true);
    world.Frames(60);
    EXPECT_EQ(world.ads->CurrentProviderState(), AdServant::ProviderState::Ready);
    EXPECT_EQ(provider->initializeCalls, 3);
}

// Off the phones the stub serves: a rewarded show succeeds at once and an interstitial completes.
TEST(AdServant, OnTheDesktopTheStubShowsEverythingAtOnce) {
    AdsWorld world(AdsWorld::Settings{{"platform", "desktop"}});
    ASSERT_TRUE(world.UntilReady());
    ASSERT_NE(dynamic_cast<EmptyAdProvider*>(world.ads->Provider()), nullptr);
    world.Frames(2);
    EXPECT_TRUE(world.ads->GetRewardedAd()->IsLoaded());
    EXPECT_TRUE(world.ads->GetInterstitialAd()->IsLoaded());
    EXPECT_TRUE(world.ads->GetBannerAd()->IsLoaded());
    const Platform::Task<AdResult> rewarded = world.ads->TryShowRewardedAdAsync("game");
    // No frame runs between the call and this check, so the stub has to finish the show inside the
    // call.
    ASSERT_TRUE(rewarded.IsCompleted());
    EXPECT_EQ(rewarded.Result(), AdResult::Showed);
    const Platform::Task<AdResult> inter = world.ads->TryShowInterAdAsync("game");
    ASSERT_TRUE(inter.IsCompleted());
    EXPECT_EQ(inter.Result(), AdResult::Showed);
    EXPECT_EQ(world.Calls("ads.start"), 0u);
}

// The mediation SDK hears the recorded consent and the privacy metadata before it starts.
TEST(MediationAdapter, ConsentAndMetadataComeBeforeTheStart) {
    for (const char* answer : {"accept", "dismiss"}) {
        SCOPED_TRACE(answer);
        AdsWorld world(AdsWorld::Settings{{"sdk.alert.show", answer}});
        ASSERT_TRUE(world.UntilReady());
        std::vector<std::string> calls;
        for (const Platform::SdkCall& call : world.Sdk().Records().Calls()) {
            // A match of rfind at position 0 is a prefix test. Loads and unit creation are
            // dropped; the rest is written as name, colon and first argument, such as
            // "ads.set_consent:true".
            if (call.name.rfind("ads.", 0) == 0 && call.name.rfind("ads.load", 0) != 0 && call.name != "ads.create") {
                calls.push_back(call.name + (call.args.empty() ? "" : ":" + call.args.front().second));
            }
        }
        // Has to be fatal, because begin() + 5 below would run past the end of a shorter list.
        ASSERT_GE(calls.size(), 5u);
        // Only "accept" gives consent true; a dismissed alert is still passed on, as false.
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 5),
                  (std::vector<std::string>{std::string("ads.set_consent:") + (answer == std::string("accept") ? "true" : "false"),
                                            "ads.set_metadata:do_not_sell", "ads.set_metadata:is_child_directed", "ads.start:***",
                                            "ads.start_succeeded"}));
    }
}

TEST(MediationAdapter, AFailedStartIsAnsweredAndLogged) {
    AdsWorld world(AdsWorld::Settings{{"sdk.ads.start", "failed"}});
    world.Frames(240);
    EXPECT_EQ(world.ads->CurrentProviderState(), AdServant::ProviderState::Disabled);
    EXPECT_TRUE(world.Logged("[LevelPlaySample] Received SdkInitializationFailedEvent with Error: "));
    // Silence would leave the state Disabled too, so the absent message is what tells a reported
    // failure from a start that timed out.
    EXPECT_FALSE(world.Logged("did not answer its start")) << "answered false, not left waiting";
}

// Shows through the adapter over the stand-in: a rewarded ad closed early is Closed, one watched
// to the end Showed, one the SDK cannot display Failed; each show hears only its own events.
TEST(MediationAdapter, RewardedShowsCompleteAtTheCloseByWhatTheSdkReported) {
    struct Case {
        const char* outcome;
        AdResult result;
    };
    for (const Case& c : std::vector<Case>{{"closed", AdResult::Closed}, {"shown", AdResult::Showed}, {"failed", AdResult::Failed}}) {
        SCOPED_TRACE(c.outcome);
        AdsWorld world;
        ASSERT_TRUE(world.UntilReady());
        world.Frames(30);
        ASSERT_TRUE(world.ads->GetRewardedAd()->HasAd());
        world.Sdk().Script().Queue("ads", c.outcome);
        const Platform::Task<AdResult> show = world.ads->GetRewardedAd()->ShowAsync();
        ASSERT_TRUE(world.Run(show, 60 * 10));
        EXPECT_EQ(show.Result(), c.result);
        // The reload after it, and a second show, reach only the second caller.
        world.Frames(60);
        // A new ad must be there even after a failed show. Nothing is queued for the second show,
        // which has to end Showed whatever the first one answered.
        ASSERT_TRUE(world.ads->GetRewardedAd()->HasAd());
        const Platform::Task<AdResult> again = world.ads->GetRewardedAd()->ShowAsync();
        ASSERT_TRUE(world.Run(again, 60 * 10));
        EXPECT_EQ(again.Result(), AdResult::Showed);
    }
}

} // namespace
