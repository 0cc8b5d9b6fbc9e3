/*
 * Exercises the rewarded, interstitial and banner units one at a time against the scripted
 * provider, without the ad service around them. Queued load answers decide how a loading pass
 * goes, and reports sent by hand or set in advance decide how a show ends. The tests then read the
 * provider's load times, the unit's state and the audio pause, with time measured on the engine's
 * unscaled clock as frames are run.
 */
#include "platform/audio/AudioSystem.h"
#include "services/ads/AdUnits.h"
#include "tests/platform/sdk/SdkWorld.h"
#include "tests/services/ads/FakeAdProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace Veltrane::Core;
using AdTests::FakeAdProvider;

struct UnitWorld {
    UnitWorld() {
        // Load times come from the engine clock, so Pauses measures simulated time. The lambda
        // holds this, so no load may reach the provider once the world is gone; the tests declare
        // their units after it.
        provider->now = [this] { return sdk.engine->Time().UnscaledTime(); };
    }
    template <class T>
    bool Run(const Platform::Task<T>& task, int frames = 600) {
        // A finished task costs no frame, and false means that the budget ran out first; 600
        // frames are ten seconds.
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            sdk.Frames(1);
        }
        return task.IsCompleted();
    }
    // Each pause between one attempt and the next, in seconds, rounded to the frame.
    std::vector<double> Pauses() const {
        // Two attempts give one pause, and fewer give none. Rounding to a hundredth of a second
        // removes floating-point noise, so six frames at 60 a second compare equal to 0.1.
        std::vector<double> pauses;
        for (size_t i = 1; i < provider->loadTimes.size(); ++i) {
            pauses.push_back(std::round((provider->loadTimes[i] - provider->loadTimes[i - 1]) * 100.0) / 100.0);
        }
        return pauses;
    }

    SdkTests::SdkWorld sdk;
    Platform::AudioSystem audio;
    std::shared_ptr<FakeAdProvider> provider = std::make_shared<FakeAdProvider>();
};

TEST(AdUnits, AFailingPassPausesTwiceAsLongAfterEachAttempt) {
    UnitWorld world;
    RewardedAd unit(world.provider, 3, &world.audio);
    world.provider->loadAnswers = {false, false, false};
    const double started = world.sdk.engine->Time().UnscaledTime();
    const Platform::Task<> pass = unit.LoadNext();
    ASSERT_TRUE(world.Run(pass));
    EXPECT_EQ(world.provider->loadTimes.size(), 3u);
    // The pause after the third attempt has no later load to mark its end, so it is absent here
    // and shows only in the total: 0.1 + 0.2 + 0.4 = 0.7 seconds.
    EXPECT_EQ(world.Pauses(), (std::vector<double>{0.1, 0.2}));
    // The pause after the last attempt is part of the pass too: 700 ms in all.
    EXPECT_NEAR(world.sdk.engine->Time().UnscaledTime() - started, 0.7, 1.5 / 60.0);
    EXPECT_FALSE(unit.IsLoaded());
}

TEST(AdUnits, APassEndsAtTheFirstLoadAndKeepsAReadyAd) {
    UnitWorld world;
    InterstitialAd unit(world.provider, 3, &world.audio);
    int loadedEvents = 0;
    const Platform::Disposable counting = unit.OnAdLoaded().Subscribe([&](BaseAd*) { ++loadedEvents; });
    // The first attempt fails, the second loads 0.1 seconds later, and the third that the limit
    // allows is never made.
    world.provider->loadAnswers = {false, true};
    ASSERT_TRUE(world.Run(unit.LoadNext()));
    EXPECT_TRUE(unit.IsLoaded());
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(world.Pauses(), std::vector<double>{0.1});
    // An ad ready to show is kept: no new attempt.
    EXPECT_TRUE(unit.LoadNext().IsCompleted());
    EXPECT_EQ(world.provider->loadTimes.size(), 2u);
}

TEST(AdUnits, OverlappingPassesShareOneAndALoadThatNeverAnswersIsBounded) {
    UnitWorld world;
    // Two attempts are allowed and the answer queue is empty. The budget of two load time limits
    // plus one second also covers the pauses of 0.1 and 0.2 seconds.
    RewardedAd unit(world.provider, 2, &world.audio);
    const Platform::Task<> first = unit.LoadNext();
    const Platform::Task<> second = unit.LoadNext();
    EXPECT_EQ(world.provider->loadTimes.size(), 1u) << "the second caller joins the running pass";
    // Nothing answers: each attempt ends after its time limit, as a failed one.
    ASSERT_TRUE(world.Run(second, static_cast<int>((2 * BaseAd::LoadTimeoutSeconds + 1) * 60)));
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(world.provider->loadTimes.size(), 2u);
    EXPECT_FALSE(unit.IsLoaded());
}

// What each unit answers for what the provider reports during a show, and whether the show
// starts a reload. A rewarded ad counts as watched only when it closes after the provider said
// it was watched.
TEST(AdUnits, AShowAnswersByWhatTheProviderReports) {
    using R = AdInternalResult;
    struct Case {
        const char* what;
        std::vector<R> reports;
        AdResult result;
        bool reload;
    };
    // Both kinds of unit must give the same answers. In the last row the first Closed settles the
    // result, and the reports after it may neither change it nor start another load.
    const std::vector<Case> cases{
        {"watched, then closed", {R::Showed, R::Closed}, AdResult::Showed, true},
        {"closed early", {R::Closed}, AdResult::Closed, true},
        {"failed", {R::Failed}, AdResult::Failed, true},
        {"clicked and watched", {R::None, R::Clicked, R::Showed, R::Closed}, AdResult::Showed, true},
        {"a report out of range is ignored", {static_cast<R>(9), R::Closed}, AdResult::Closed, true},
        {"only the first end counts", {R::Closed, R::Showed, R::Failed}, AdResult::Closed, true},
    };
    for (const bool rewarded : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (rewarded ? " (rewarded)" : " (interstitial)"));
            UnitWorld world;
            std::unique_ptr<FullscreenAd> unit;
            if (rewarded) {
                unit = std::make_unique<RewardedAd>(world.provider, 3, &world.audio);
            } else {
                unit = std::make_unique<InterstitialAd>(world.provider, 3, &world.audio);
            }
            // One answer for the load here and one for the reload that follows the show.
            world.provider->loadAnswers = {true, true};
            ASSERT_TRUE(world.Run(unit->LoadNext()));
            const Platform::Task<AdResult> show = unit->ShowAsync();
            EXPECT_TRUE(world.audio.IsPaused()) << "paused while the ad is up";
            for (R report : c.reports) {
                world.provider->Report(report);
            }
            ASSERT_TRUE(world.Run(show));
            EXPECT_EQ(show.Result(), c.result);
            EXPECT_FALSE(world.audio.IsPaused());
            world.sdk.Frames(5);
            // Two loads are the first one and a single reload, which the five frames above give
            // time to begin.
            EXPECT_EQ(world.provider->loadTimes.size(), c.reload ? 2u : 1u);
        }
    }
}

TEST(AdUnits, TheAudioPauseGoesBackToWhatItWasAndNoAdMeansNoShow) {
    UnitWorld world;
    RewardedAd unit(world.provider, 3, &world.audio);
    // Not loaded: Failed without asking the provider or touching the audio.
    world.audio.SetPaused(true);
    const Platform::Task<AdResult> none = unit.ShowAsync();
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_EQ(none.Result(), AdResult::Failed);
    EXPECT_EQ(world.provider->showCalls, 0);

    world.provider->loadAnswers = {true};
    ASSERT_TRUE(world.Run(unit.LoadNext()));
    // The whole show now runs inside the provider call, so the unit must already have noted the
    // old audio state when the close arrives.
    world.provider->reportsAtShow = {AdInternalResult::Showed, AdInternalResult::Closed};
    const Platform::Task<AdResult> show = unit.ShowAsync();
    ASSERT_TRUE(world.Run(show));
    EXPECT_EQ(show.Result(), AdResult::Showed);
    EXPECT_TRUE(world.audio.IsPaused()) << "it was paused before the show";
}

TEST(AdUnits, TheBannerShowsOnceItHasAHeight) {
    UnitWorld world;
    BannerAd banner(world.provider, 3, BannerPosition::Bottom, false);
    ASSERT_TRUE(world.Run(banner.LoadNext()));
    EXPECT_TRUE(banner.IsLoaded());
    // The first show is still waiting when the second is asked for, so the second must not start a
    // wait of its own.
    const Platform::Task<> show = banner.Show();
    const Platform::Task<> again = banner.Show();
    EXPECT_TRUE(again.IsCompleted()) << "a second show while the first waits does nothing";
    ASSERT_TRUE(world.Run(show));
    EXPECT_TRUE(banner.IsShown());
    EXPECT_EQ(banner.Height(), 50);
    banner.Terminate();
    EXPECT_FALSE(banner.IsShown());
    EXPECT_FALSE(banner.IsLoaded());

    // The editor has no banners: every attempt fails.
    BannerAd editor(world.provider, 2, BannerPosition::Bottom, false, true);
    // The fake answers true to every banner load, so it is the unit itself that refuses here.
    ASSERT_TRUE(world.Run(editor.LoadNext()));
    EXPECT_FALSE(editor.IsLoaded());
}

} // namespace
