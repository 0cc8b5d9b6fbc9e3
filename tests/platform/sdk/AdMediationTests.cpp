#include "tests/platform/sdk/SdkWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using SdkTests::SdkWorld;

namespace {

// Every event an ad object raises, in order, with the frame it came on.
struct AdEvents {
    // Names and frames grow together, so an index means the same event in both. Codes grows on
    // errors alone and does not line up with them.
    std::vector<std::string> names;
    std::vector<int64_t> frames;
    std::vector<int> codes;
    std::vector<Disposable> subscriptions;

    // The handlers capture this and a reference to the engine, so the object must stay where it
    // was built and the engine must outlive it. The inner lambdas keep the name as a bare pointer,
    // which holds because the names are string literals.
    AdEvents(AdObject& ad, Engine& engine) {
        auto note = [this, &engine](const char* name) {
            return [this, &engine, name](const AdInfo&) {
                names.emplace_back(name);
                frames.push_back(engine.Time().FrameCount());
            };
        };
        auto noteError = [this, &engine](const char* name) {
            return [this, &engine, name](const AdError& error) {
                names.emplace_back(name);
                frames.push_back(engine.Time().FrameCount());
                codes.push_back(error.code);
            };
        };
        subscriptions.push_back(ad.OnLoaded().Subscribe(note("loaded")));
        subscriptions.push_back(ad.OnLoadFailed().Subscribe(noteError("load_failed")));
        subscriptions.push_back(ad.OnDisplayed().Subscribe(note("displayed")));
        subscriptions.push_back(ad.OnRewarded().Subscribe(note("rewarded")));
        subscriptions.push_back(ad.OnClicked().Subscribe(note("clicked")));
        subscriptions.push_back(ad.OnClosed().Subscribe(note("closed")));
        subscriptions.push_back(ad.OnDisplayFailed().Subscribe(noteError("display_failed")));
    }
};

TEST(AdMediationStandIn, LoadAnswersOnceOnTheFrameItsLatencyEnds) {
    struct Case {
        const char* latency;
        const char* queued; // "" = the settings' outcome
        std::string event;
        int64_t framesLater;
        int code;
    };
    // At 60 frames a second the delay in frames is the latency times 60: 0.25 s gives 15 and 1 s
    // gives 60. A latency of 0 still waits for the next frame. A code of 0 marks a case with no
    // error to check.
    const std::vector<Case> cases{
        {"0", "", "loaded", 1, 0},    // never inside the caller's own frame
        {"0.5", "", "loaded", 30, 0}, // 30 steps of 1/60 s
        {"0.25", "no-fill", "load_failed", 15, AdObject::NoFillCode},
        {"1", "failed", "load_failed", 60, AdObject::LoadErrorCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.latency) + " " + c.queued);
        SdkWorld world(SdkTests::Pairs{{"sdk.ads.latency", c.latency}});
        world.Frames(3);
        if (*c.queued != '\0') {
            world.sdk->Script().Queue("ads", c.queued);
        }
        auto ad = world.sdk->Ads().CreateAd(AdFormat::Rewarded, "rewarded-unit");
        AdEvents events(*ad, *world.engine);
        const int64_t requested = world.Frame();
        ad->Load();
        // Twice the longest delay in the table, so a second answer to the same load would be
        // caught by the exact comparison of names.
        world.Frames(120);
        ASSERT_EQ(events.names, std::vector<std::string>{c.event});
        EXPECT_EQ(events.frames[0], requested + c.framesLater);
        EXPECT_EQ(ad->IsReady(), c.event == "loaded");
        if (c.code != 0) {
            EXPECT_EQ(events.codes, std::vector<int>{c.code});
        }
    }
}

TEST(AdMediationStandIn, ShowOutcomesRaiseEachEventOnceInOrder) {
    struct Case {
        AdFormat format;
        const char* outcome;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases{
        {AdFormat::Rewarded, "shown", {"displayed", "rewarded", "closed"}},
        {AdFormat::Rewarded, "closed", {"displayed", "closed"}}, // closed early: no reward
        {AdFormat::Rewarded, "failed", {"display_failed"}},
        {AdFormat::Interstitial, "shown", {"displayed", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        SdkWorld world(SdkTests::Pairs{{"sdk.ads.countdown", "2"}});
        auto ad = world.sdk->Ads().CreateAd(c.format, "unit");
        AdEvents events(*ad, *world.engine);
        ad->Load();
        world.Frames(30);
        // Queued once the load has been answered, so the outcome can go to the show alone.
        world.sdk->Script().Queue("ads", c.outcome);
        ad->Show("menu");
        world.Frames(400);
        std::vector<std::string> expected{"loaded"};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(events.names, expected);
        EXPECT_FALSE(ad->IsReady()); // a shown ad is used up
    }
}

TEST(AdMediationStandIn, AShowOutcomeWaitsForAShowAndAHangNeverAnswers) {
    SdkWorld world;
    auto ad = world.sdk->Ads().CreateAd(AdFormat::Rewarded, "unit");
    AdEvents events(*ad, *world.engine);
    // Queued before the load on purpose: the load must pass over it and leave it in the queue for
    // the show, which then closes early and gives no reward.
    world.sdk->Script().Queue("ads", "closed");
    ad->Load(); // "closed" is not a load outcome: the load takes the default
    world.Frames(30);
    ASSERT_EQ(events.names, std::vector<std::string>{"loaded"});
    ad->Show();
    world.Frames(600);
    EXPECT_EQ(events.names, (std::vector<std::string>{"loaded", "displayed", "closed"}));

    SdkWorld hanging(SdkTests::Pairs{{"sdk.ads.load", "hang"}});
    auto other = hanging.sdk->Ads().CreateAd(AdFormat::Interstitial, "unit");
    AdEvents none(*other, *hanging.engine);
    other->Load();
    hanging.Frames(600);
    EXPECT_TRUE(none.names.empty());
    // A hanging load leaves nothing in the answer queue, so it is not merely late: no answer is
    // pending.
    EXPECT_EQ(hanging.sdk->Answers().Waiting(), 0u);
}

TEST(AdMediationStandIn, EveryLoadIsAnsweredAndAFailedOneKeepsTheLoadedAd) {
    SdkWorld world;
    auto ad = world.sdk->Ads().CreateAd(AdFormat::Rewarded, "unit");
    AdEvents events(*ad, *world.engine);
    ad->Load();
    ad->Load(); // while the first one runs
    world.Frames(30);
    world.sdk->Script().Queue("ads", "no-fill");
    ad->Load();
    world.Frames(30);
    // Two overlapping loads get two answers, not one shared answer. The third finds no ad, yet the
    // one loaded earlier stays ready.
    EXPECT_EQ(events.names, (std::vector<std::string>{"loaded", "loaded", "load_failed"}));
    EXPECT_TRUE(ad->IsReady());
}

TEST(AdMediationStandIn, ShowWithoutALoadedAdFailsToDisplay) {
    SdkWorld world;
    auto ad = world.sdk->Ads().CreateAd(AdFormat::Rewarded, "unit");
    AdEvents events(*ad, *world.engine);
    // There was no load, so there is nothing to show. The call does not throw; it reports the
    // failure as an event with its own code.
    ad->Show();
    world.Frames(10);
    EXPECT_EQ(events.names, std::vector<std::string>{"display_failed"});
    EXPECT_EQ(events.codes, std::vector<int>{AdObject::NotReadyCode});
}

TEST(AdMediationStandIn, StartAnswersOnceAndKeysReadAsStarsEverywhere) {
    const std::string appKey = "app-key-8f3a";
    const std::string userId = "3e1f7c2a-0000-4000-8000-1234567890ab";
    const std::string saveKey = "0123456789abcdef0123456789abcdef";
    SdkWorld world;
    // The one value the test registers itself. The other four have to be masked without its help,
    // after being passed to the calls below.
    world.log.AddSecret(saveKey); // as the data settings register it
    int succeeded = 0;
    Disposable started = world.sdk->Ads().OnStartSucceeded().Subscribe([&succeeded] { ++succeeded; });
    world.sdk->Ads().Start(appKey, userId, {AdFormat::Rewarded});
    // The key sits inside a longer JSON text, so masking has to work within a value and not just
    // on a value that equals the key.
    world.sdk->SecondAnalytics().ReportEvent("save", R"({"key_text":")" + saveKey + R"("})");
    world.sdk->Ads().SetConsent(true);
    world.sdk->Ads().SetMetaData("do_not_sell", "user " + userId);
    world.sdk->Crashes().SetUserId(userId);
    world.sdk->GetAttribution().Instance("attr-key-991").Connect();
    world.sdk->SecondAnalytics().Activate(AnalyticsSecondConfig{"metrics-key-42"});
    world.sdk->FirstAnalytics().LogEvent("who", {{"id", userId}});
    Log::Info("install " + userId);
    world.Frames(60);
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(world.sdk->Ads().IsStarted());

    const std::string calls = world.ReadData(SdkRecorder::CallsFile);
    const std::string events = world.ReadData(AnalyticsFirst::File) + world.ReadData(AnalyticsSecond::File);
    // A search in an empty text finds nothing, so without this check the loop below could pass
    // with no calls written at all.
    ASSERT_FALSE(calls.empty());
    for (const std::string& secret : {appKey, userId, saveKey, std::string("attr-key-991"), std::string("metrics-key-42")}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(calls.find(secret), std::string::npos);
        EXPECT_EQ(events.find(secret), std::string::npos);
        EXPECT_FALSE(world.record->Contains(secret));
        for (const SdkCall& call : world.sdk->Records().Calls()) {
            for (const auto& [key, value] : call.args) {
                EXPECT_EQ(value.find(secret), std::string::npos) << call.name << " " << key;
            }
        }
    }
    // The other half of the proof: the calls were recorded, with stars in place of the values, and
    // not just left out. In "user ***" the text around the masked part survives.
    EXPECT_EQ(world.sdk->Records().Find("ads.start", {{"app_key", "***"}, {"user_id", "***"}}).size(), 1u);
    EXPECT_EQ(world.sdk->Records().Find("ads.set_metadata", {{"value", "user ***"}}).size(), 1u);
    EXPECT_TRUE(world.record->Contains("install ***"));
}

TEST(AdMediationStandIn, AScriptedStartFailureAnswersFailedOnly) {
    SdkWorld world(SdkTests::Pairs{{"sdk.ads.start", "failed"}});
    int succeeded = 0;
    int failed = 0;
    // Both events are subscribed to, so the test also catches a start that reports success as well
    // as failure.
    Disposable a = world.sdk->Ads().OnStartSucceeded().Subscribe([&succeeded] { ++succeeded; });
    Disposable b = world.sdk->Ads().OnStartFailed().Subscribe([&failed](const AdError&) { ++failed; });
    world.sdk->Ads().Start("k", "u");
    world.Frames(60);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(failed, 1);
}

TEST(SdkAnswerQueue, AnswersWaitingAtQuitNeverRun) {
    SdkWorld world;
    int ran = 0;
    // Half a second is 30 frames and only 5 run before the quit, so the answer is still waiting
    // then. The 60 frames after it would be enough to run it if the queue had not been emptied.
    world.sdk->Answers().After(0.5, [&ran] { ++ran; });
    world.Frames(5);
    world.engine->Quit();
    world.Frames(60);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(world.sdk->Answers().Waiting(), 0u);
}

TEST(PlatformIdentity, TheSettingPicksThePlatformAndAnUnknownOneIsAndroid) {
    // Names match by exact case: "ios" is recognized, while "iOS" counts as unknown and falls back
    // to Android.
    const std::vector<std::pair<std::string, RuntimePlatform>> cases{
        {"android", RuntimePlatform::Android}, {"ios", RuntimePlatform::Ios},     {"desktop", RuntimePlatform::Desktop},
        {"editor", RuntimePlatform::Editor},   {"iOS", RuntimePlatform::Android}, {"", RuntimePlatform::Android},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // New settings for each case, so the default can be read before the case sets its own
        // value.
        Settings settings;
        SdkSettings::Define(settings);
        EXPECT_EQ(SdkSettings::ReadPlatform(settings), RuntimePlatform::Android); // the default
        settings.Set(SdkSettings::PlatformKey, text, "test");
        EXPECT_EQ(SdkSettings::ReadPlatform(settings), expected);
    }
}

} // namespace
