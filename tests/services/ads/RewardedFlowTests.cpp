/*
 * Runs the rewarded-ad flow against a scripted FakeAdProvider and checks what a show leaves
 * behind: the task's result, the two ad counters, the number of save requests and the ad-error
 * window. FlowWorld keeps the provider, the world and the save listener together. A test scripts
 * the provider, starts ShowAndWaitResult and then steps the world until the task ends or the
 * window comes up.
 */
#include "platform/async/AsyncExceptions.h"
#include "platform/async/CancellationToken.h"
#include "tests/services/ads/AdsWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Veltrane::Core;
using AdTests::AdsWorld;
using AdTests::FakeAdProvider;

struct FlowWorld {
    explicit FlowWorld(std::vector<AdInternalResult> reports) {
        // The script goes in before AdsWorld is built, because UntilReady and the frames after it
        // already run against this provider.
        provider->loadAnswers = {true, true, true, true, true, true, true, true};
        provider->reportsAtShow = std::move(reports);
        world = std::make_unique<AdsWorld>(AdsWorld::Settings{}, provider);
        EXPECT_TRUE(world->UntilReady());
        world->Frames(10);
        // Counted from here: the consent step has saved already.
        saving = world->appData->OnSaveRequested().Subscribe([this](DataModule*) { ++saves; });
    }
    std::pair<int, int> Counters() const { return {world->appData->RewardedAdCount.Value(), world->appData->AdWatchedCount.Value()}; }
    ErrorAdWindow* Window() const { return world->panels.CurrentErrorAdWindow(); }

    std::shared_ptr<FakeAdProvider> provider = std::make_shared<FakeAdProvider>();
    std::unique_ptr<AdsWorld> world;
    // Declared after world, so it is destroyed before the app data it subscribed to. Its handler
    // holds this, so a FlowWorld has to stay where it was built.
    Platform::Disposable saving;
    int saves = 0;
};

TEST(RewardedFlow, AWatchedAdIsCountedAndSavedAndAClosedOneIsNot) {
    using R = AdInternalResult;
    struct Case {
        std::vector<R> reports;
        AdResult result;
        std::pair<int, int> counters;
        int saves;
    };
    // Showed and then Closed counts as watched: both counters go to 1 with a single save request.
    // Closed alone leaves 0, 0 and no save.
    for (const Case& c :
         std::vector<Case>{{{R::Showed, R::Closed}, AdResult::Showed, {1, 1}, 1}, {{R::Closed}, AdResult::Closed, {0, 0}, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        FlowWorld flow(c.reports);
        const Platform::Task<AdResult> shown = flow.world->flow->ShowAndWaitResult();
        ASSERT_TRUE(flow.world->Run(shown));
        EXPECT_EQ(shown.Result(), c.result);
        EXPECT_EQ(flow.Counters(), c.counters);
        EXPECT_EQ(flow.saves, c.saves);
        EXPECT_EQ(flow.Window(), nullptr);
    }
}

// The first show finds no ad: the ad-error window. An ad watched through its try-again button
// answers the flow and is counted like any other.
TEST(RewardedFlow, AnAdWatchedThroughTryAgainIsCounted) {
    FlowWorld flow({AdInternalResult::Showed, AdInternalResult::Closed});
    flow.provider->loadAnswers = {false, false, false, false, false, false};
    flow.provider->ready = false;
    flow.world->Frames(120); // the reload of the unit fails
    flow.world->ads->GetRewardedAd()->Terminate();
    const Platform::Task<AdResult> shown = flow.world->flow->ShowAndWaitResult();
    // The task stays open while the window waits for a choice, so Run may reach its limit here;
    // the window is the expected way out.
    ASSERT_TRUE(flow.world->Run(shown, 240) || flow.Window() != nullptr);
    ASSERT_NE(flow.Window(), nullptr);
    EXPECT_FALSE(shown.IsCompleted());
    flow.provider->loadAnswers = {true, true};
    flow.Window()->_tryAgainButton->Press();
    ASSERT_TRUE(flow.world->Run(shown));
    EXPECT_EQ(shown.Result(), AdResult::Showed);
    EXPECT_EQ(flow.Counters(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(flow.saves, 1);
}

TEST(RewardedFlow, ACancelledCallerClosesTheWindow) {
    FlowWorld flow({AdInternalResult::Showed, AdInternalResult::Closed});
    flow.provider->loadAnswers = {false, false, false};
    flow.world->ads->GetRewardedAd()->Terminate();
    flow.provider->ready = false;
    Platform::CancellationTokenSource caller;
    const Platform::Task<AdResult> shown = flow.world->flow->ShowAndWaitResult(caller.Token());
    // Steps one frame at a time to stop as soon as the window is up. The limit of 600 makes a
    // window that does not come fail the assert below instead of hanging the test.
    for (int i = 0; i < 600 && flow.Window() == nullptr; ++i) {
        flow.world->Frames(1);
    }
    ASSERT_NE(flow.Window(), nullptr);
    caller.Cancel();
    // The cancelled task and the hiding window both get frames to finish before they are checked.
    flow.world->Frames(60);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.IsCanceled());
    EXPECT_EQ(flow.Window(), nullptr) << "the window hid and went";
    EXPECT_EQ(flow.Counters(), (std::pair<int, int>{0, 0}));
}

} // namespace
