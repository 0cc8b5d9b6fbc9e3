/*
 * Drives ApplicationLifecycle through focus, pause, quit and destroy notifications and checks what
 * it publishes and in which order. Notifications arrive through the simulated Input or by direct
 * calls on the component, while the tests advance the world's clock by hand so that away spans
 * have exact lengths. In the fixture both event streams write into one list of strings, so a test
 * can compare the order across streams. The component must be constructed and run for a frame
 * before it reacts to notifications.
 */
#include "core/app/ApplicationLifecycle.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "tests/core/support/CoreTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veltrane::Core;
using Platform::TimeSpan;

namespace {

// Members are destroyed in reverse order, so the subscriptions, whose callbacks write to seen, go
// before seen does, and the world goes last.
struct Lifecycle : ::testing::Test {
    CoreTests::World world;
    Platform::Input input;
    Platform::Input::Scope inputScope{input};
    ApplicationLifecycle* lifecycle = nullptr;
    std::vector<std::string> seen;
    std::vector<Platform::Disposable> subscriptions;

    void SetUp() override {
        input.Attach(world.engine);
        Platform::Scene scene = world.Scenes().CreateScene("Start");
        lifecycle = &scene.CreateGameObject("ApplicationLifecycle").AddComponent<ApplicationLifecycle>();
        lifecycle->Construct(world.clock, &input);
        world.Run(1); // starts it
        subscriptions.push_back(lifecycle->LifecycleEvents().Subscribe(
            [this](ApplicationLifecycleEventType e) { seen.push_back(Platform::Enums::ToString(e)); }));
        // The cast drops fractions of a second, so 3.9 seconds would read as "away 3"; the tests
        // advance by whole seconds.
        subscriptions.push_back(lifecycle->AwayTimeEvents().Subscribe(
            [this](TimeSpan span) { seen.push_back("away " + std::to_string(static_cast<int>(span.TotalSeconds()))); }));
    }
};

// The span closes on the first return, before Resumed is published, and appears once although two
// leaves and two returns took place.
TEST_F(Lifecycle, GoingToTheBackgroundAndBackPublishesOneAwaySpanBetweenThePairs) {
    input.EnterBackground();
    world.clock.Advance(TimeSpan::FromSeconds(42));
    input.EnterForeground();
    EXPECT_EQ(seen, (std::vector<std::string>{"FocusLost", "Paused", "away 42", "Resumed", "FocusGained"}));
    EXPECT_EQ(lifecycle->TotalAwayTime(), TimeSpan::FromSeconds(42));
    EXPECT_FALSE(lifecycle->IsCurrentlyAway());
}

// Measured by device time, the span would be 5 * 3600 + 3 = 18003 seconds instead of 3.
TEST_F(Lifecycle, AwaySpansUseTheMonotonicClockNotTheDeviceClock) {
    input.SetFocus(false);
    world.clock.Jump(TimeSpan::FromHours(5)); // the player moves the device clock
    world.clock.Advance(TimeSpan::FromSeconds(3));
    EXPECT_EQ(lifecycle->CurrentAwayDuration(), TimeSpan::FromSeconds(3));
    input.SetFocus(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"FocusLost", "away 3", "FocusGained"}));
}

// No return follows here, so the quit itself has to close the open span before AppQuit goes out.
TEST_F(Lifecycle, AQuitWhileAwayPublishesTheSpanFirst) {
    lifecycle->OnApplicationFocus(false);
    world.clock.Advance(TimeSpan::FromSeconds(7));
    lifecycle->OnApplicationQuit();
    EXPECT_EQ(seen, (std::vector<std::string>{"FocusLost", "away 7", "AppQuit"}));
}

TEST_F(Lifecycle, WhileTemporarilyDisabledNothingIsPublishedAndTheTimeCountsAsActive) {
    lifecycle->SetTemporaryDisableState(true);
    input.EnterBackground();
    world.clock.Advance(TimeSpan::FromSeconds(30));
    input.EnterForeground();
    lifecycle->SetTemporaryDisableState(false);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(lifecycle->TotalAwayTime(), TimeSpan::Zero());
    EXPECT_EQ(lifecycle->ActiveTime(), lifecycle->ApplicationUptime());
}

// The span runs from the focus loss: 2 + 3 = 5 seconds. Had the pause restarted it, the result
// would be 3.
TEST_F(Lifecycle, OnlyTheFirstOfTwoLeavesStartsASpanAndOnlyTheFirstReturnEndsIt) {
    lifecycle->OnApplicationFocus(false);
    world.clock.Advance(TimeSpan::FromSeconds(2));
    lifecycle->OnApplicationPause(true);
    world.clock.Advance(TimeSpan::FromSeconds(3));
    lifecycle->OnApplicationPause(false);
    lifecycle->OnApplicationFocus(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"FocusLost", "Paused", "away 5", "Resumed", "FocusGained"}));
}

// No frame runs after Destroy, so the last span and the completion must both be delivered within
// that call.
TEST_F(Lifecycle, DestroyingWhileAwayPublishesTheLastSpanAndCompletesTheStreams) {
    bool completed = false;
    subscriptions.push_back(lifecycle->LifecycleEvents().Subscribe([](ApplicationLifecycleEventType) {}, [&] { completed = true; }));
    lifecycle->OnApplicationPause(true);
    world.clock.Advance(TimeSpan::FromSeconds(4));
    lifecycle->GetGameObject().Destroy();
    EXPECT_EQ(seen, (std::vector<std::string>{"Paused", "away 4"}));
    EXPECT_TRUE(completed);
}

// Hours appear only when they are not zero and are not padded, and they wrap at a day: 25 - 24
// gives "1:00:00".
TEST(LifecycleFormat, SpansAsMinutesOrHours) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan(0, 5, 7), "05:07"},    {TimeSpan(0, 59, 59), "59:59"}, {TimeSpan(1, 5, 7), "1:05:07"},
        {TimeSpan(25, 0, 0), "1:00:00"}, {TimeSpan::Zero(), "00:00"},    {TimeSpan(12, 0, 1), "12:00:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(ApplicationLifecycle::FormatSpan(c.span), c.text);
}

// The subscription exists before the first frame, so an empty list shows that the early
// notifications were dropped. They leave no away state either: the same focus loss is published
// after the start.
TEST(LifecycleBeforeStart, NotificationsBeforeTheComponentStartsAreNotSeen) {
    CoreTests::World world;
    Platform::Scene scene = world.Scenes().CreateScene("Start");
    auto& lifecycle = scene.CreateGameObject("ApplicationLifecycle").AddComponent<ApplicationLifecycle>();
    lifecycle.Construct(world.clock, Platform::Input::TryCurrent());
    std::vector<ApplicationLifecycleEventType> seen;
    auto sub = lifecycle.LifecycleEvents().Subscribe([&](ApplicationLifecycleEventType e) { seen.push_back(e); });
    lifecycle.OnApplicationFocus(false);
    lifecycle.OnApplicationPause(true);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(lifecycle.IsCurrentlyAway());
    world.Run(1);
    lifecycle.OnApplicationFocus(false);
    EXPECT_EQ(seen, (std::vector<ApplicationLifecycleEventType>{ApplicationLifecycleEventType::FocusLost}));
}

} // namespace
