// Panels: the state cycle, the two animation modes and what a destroyed panel does to its
// waiters, over a headless run.
#include "core/panels/Panel.h"
#include "core/widgets/UiKit.h"
#include "platform/anim/TweenAnimation.h"
#include "platform/async/Forget.h"
#include "tests/core/support/RunWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veltrane::Core;

namespace PanelTests {

// Drives one panel through its states in a headless world and records the states and OnHide events
// it publishes, so tests can compare whole sequences. A show goes through Show to Showing, a hide
// through Hiding to Hide; without animations both end inside the call, otherwise frames must be
// stepped. Initialize comes before the first show or hide and leaves the object inactive. The
// tests cover separate show and hide animations, one set played both ways, and calls that overlap
// or are cut short by destruction.
class TestPanel final : public Panel {
    MG_CLASS(TestPanel, "PanelTests");
    int disposed = 0;
    void Dispose() override { ++disposed; }
};

struct PanelTest : ::testing::Test {
    CoreUiTests::RunWorld world;
    // Bound from world, so world must stay declared above it. Members are destroyed in reverse
    // order, which also ends the two subscriptions below before the world goes.
    Platform::GameObject& canvas = world.Canvas();
    TestPanel* panel = nullptr;
    std::vector<PanelState> states;
    int hides = 0;
    Platform::Disposable stateLog;
    Platform::Disposable hideLog;

    void SetUp() override {
        auto& rect = UiKit::MakeStretched(canvas, "Panel");
        panel = &rect.GetGameObject().AddComponent<TestPanel>();
        // The subscription reports the current state at once, so the record starts with None
        // before a test does anything.
        stateLog = panel->State().Subscribe([this](PanelState s) { states.push_back(s); });
        hideLog = panel->OnHide().Subscribe([this](Panel* hidden) {
            EXPECT_EQ(hidden, panel);
            ++hides;
        });
    }

    // Adds a tween component to the panel's own object but does not hand it to the controller; a
    // test has to put it in the show or hide list itself.
    Platform::TweenAnimation& Animation(float duration, float delay = 0.0f) {
        Platform::TweenAnimationSettings settings;
        settings.type = Platform::TweenAnimationType::Scale;
        settings.endValue = glm::vec3(1.0f);
        settings.duration = duration;
        settings.delay = delay;
        // Keeps the tween after it has finished, so that a later show can play the same one again.
        settings.autoKill = false;
        return panel->GetGameObject().AddComponent<Platform::TweenAnimation>(settings);
    }
    Platform::CanvasGroup& Group() { return *panel->GetGameObject().GetComponent<Platform::CanvasGroup>(); }
};

TEST_F(PanelTest, WithoutAnimationsAShowAndAHideEachCompleteInTheCall) {
    EXPECT_EQ(states, std::vector<PanelState>{PanelState::None});
    panel->Initialize();
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());

    panel->_blockRaycastAfterShow = false;
    Platform::Task<> show = panel->ShowAsync();
    // No frame has been stepped, so the whole show ran inside the call.
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Group().BlocksRaycasts());
    EXPECT_TRUE(Group().Interactable());

    Platform::Task<> hide = panel->HideAsync();
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    // The in-between states are published even when nothing animates; the leading None comes from
    // the subscription in SetUp.
    EXPECT_EQ(states,
              (std::vector<PanelState>{PanelState::None, PanelState::Show, PanelState::Showing, PanelState::Hiding, PanelState::Hide}));
    EXPECT_EQ(hides, 1);

    // Hiding what is hidden does nothing, and raises no second OnHide.
    Platform::Forget(panel->HideAsync());
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(states.size(), 5u);
}

TEST_F(PanelTest, APanelNeverShownStillRunsAFullHide) {
    panel->Initialize();
    // The state is still None here, not Hide, so this call is not skipped the way a second hide
    // is.
    Platform::Forget(panel->HideAsync());
    EXPECT_EQ(states, (std::vector<PanelState>{PanelState::None, PanelState::Hiding, PanelState::Hide}));
    EXPECT_EQ(hides, 1);
}

TEST_F(PanelTest, AShownPanelShowsAgainButASecondShowWhileShowingCompletesAtOnce) {
    panel->Initialize();
    // Half a second of animation keeps the first show pending, so the second call meets the panel
    // in Show.
    panel->_panelTweenController._showTweenAnimation.emplace_back(&Animation(0.5f));
    Platform::Task<> first = panel->ShowAsync();
    EXPECT_EQ(panel->CurrentState(), PanelState::Show);
    Platform::Task<> second = panel->ShowAsync();
    // The second task does not join the first: its completion does not mean that the panel is
    // fully shown.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(first.IsCompleted());
    ASSERT_TRUE(world.FramesUntil([&] { return first.IsCompleted(); }));
    EXPECT_EQ(panel->CurrentState(), PanelState::Showing);

    // From Showing, unlike from Show, the call starts over: the state goes back to Show and the
    // animation is waited for again.
    Platform::Task<> again = panel->ShowAsync();
    EXPECT_EQ(panel->CurrentState(), PanelState::Show);
    ASSERT_TRUE(world.FramesUntil([&] { return again.IsCompleted(); }));
    EXPECT_EQ(panel->CurrentState(), PanelState::Showing);
}

TEST_F(PanelTest, ShowAndWaitHideEndsWhenTheHideStartsOrWhenItHasFinished) {
    panel->Initialize();
    panel->_panelTweenController._showTweenAnimation.emplace_back(&Animation(0.2f));
    // Both rounds use the same panel, so the second also proves that it can be shown again after a
    // full hide.
    for (bool immediately : {true, false}) {
        SCOPED_TRACE(immediately);
        Platform::Task<> wait = panel->ShowAndWaitHideAsync(immediately);
        ASSERT_TRUE(world.FramesUntil([&] { return panel->CurrentState() == PanelState::Showing; }));
        EXPECT_FALSE(wait.IsCompleted());
        Platform::Task<> hide = panel->HideAsync();
        EXPECT_EQ(panel->CurrentState(), PanelState::Hiding);
        // The hide needs frames to finish, which opens a gap between Hiding and Hide. In that gap
        // the wait with true is already complete, while the one with false still holds until Hide.
        EXPECT_EQ(wait.IsCompleted(), immediately);
        ASSERT_TRUE(world.FramesUntil([&] { return hide.IsCompleted(); }));
        EXPECT_TRUE(wait.IsCompleted());
        EXPECT_EQ(panel->CurrentState(), PanelState::Hide);
    }
}

TEST_F(PanelTest, WaitingForTheCurrentStateCompletesAtOnce) {
    EXPECT_TRUE(panel->WaitForState(PanelState::None).IsCompleted());
    EXPECT_FALSE(panel->WaitForState(PanelState::Showing).IsCompleted());
}

TEST_F(PanelTest, TheSeparateModeWaitsTheLongestDurationPlusDelayOfScaledTime) {
    panel->Initialize();
    auto& a = Animation(0.2f, 0.1f);
    auto& b = Animation(0.5f);
    auto& hideA = Animation(0.1f);
    // The first entry takes 0.2 + 0.1 = 0.3 s and the second 0.5 s, so the second sets the length
    // of the wait. The null entry must be passed over.
    panel->_panelTweenController._showTweenAnimation = {&a, &b, nullptr};
    panel->_panelTweenController._hideTweenAnimation = {&hideA};
    ASSERT_TRUE(panel->_panelTweenController.IsSeparateMode());

    const int64_t start = world.Frame();
    Platform::Task<> show = panel->ShowAsync();
    ASSERT_TRUE(world.FramesUntil([&] { return show.IsCompleted(); }));
    const int64_t frames = world.Frame() - start;
    // 0.5 s at 60 frames a second.
    EXPECT_GE(frames, 30);
    // Two frames of slack for the task to start and resume. Adding the entries up instead of
    // taking the longest would give 0.8 s, or 48 frames, and fail here.
    EXPECT_LE(frames, 32);
    EXPECT_TRUE(a.HasCreatedTween());

    // A later show plays the same tweens again, without making new ones.
    const Platform::Tween made = b.GetTween();
    Platform::Forget(panel->ShowAsync());
    EXPECT_EQ(b.GetTween(), made);

    // Outlasts the 30 frames of the second show, so the hide starts from a fully shown panel.
    world.Frames(40);
    Platform::Task<> hide = panel->HideAsync();
    ASSERT_TRUE(world.FramesUntil([&] { return hide.IsCompleted(); }));
    EXPECT_EQ(panel->CurrentState(), PanelState::Hide);
    EXPECT_TRUE(hideA.HasCreatedTween());
}

TEST_F(PanelTest, TheReversibleModeCountsItsAnimationsAndPlaysThemBackwardsToHide) {
    panel->Initialize();
    // Adds a single fade that serves both directions; with no hide animation of its own the
    // controller is not in separate mode.
    UiKit::AddFade(*panel, 0.25f);
    ASSERT_FALSE(panel->_panelTweenController.IsSeparateMode());

    Platform::Task<> show = panel->ShowAsync();
    // One running fade counts as one; the count must be back at 0 when the show's task ends.
    EXPECT_EQ(panel->_panelTweenController.TweensInProgress(), 1);
    ASSERT_TRUE(world.FramesUntil([&] { return show.IsCompleted(); }));
    EXPECT_EQ(panel->_panelTweenController.TweensInProgress(), 0);
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);

    Platform::Task<> hide = panel->HideAsync();
    // While it animates out the panel still takes the pointer.
    EXPECT_TRUE(Group().BlocksRaycasts());
    EXPECT_TRUE(Group().Interactable());
    // The fade takes 0.25 s, 15 frames, so after three the alpha has dropped but the hide is still
    // under way.
    world.Frames(3);
    EXPECT_LT(Group().Alpha(), 1.0f);
    EXPECT_EQ(panel->CurrentState(), PanelState::Hiding);
    ASSERT_TRUE(world.FramesUntil([&] { return hide.IsCompleted(); }));
    EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
    EXPECT_EQ(panel->CurrentState(), PanelState::Hide);
    EXPECT_EQ(hides, 1);
}

TEST_F(PanelTest, ACountingWaitWithEmptyEntriesLogsOnceAndGoesOn) {
    panel->Initialize();
    UiKit::AddFade(*panel, 0.1f);
    // The list now holds the fade and a null that can never report its end. The show must log an
    // error and still reach Showing instead of waiting for it.
    panel->_panelTweenController._showTweenAnimation.emplace_back(nullptr);
    Platform::Task<> show = panel->ShowAsync();
    ASSERT_TRUE(world.FramesUntil([&] { return show.IsCompleted(); }));
    EXPECT_TRUE(world.run.LogRecord()->Contains(Platform::LogLevel::Error, "TestPanel 1 "));
    EXPECT_EQ(panel->CurrentState(), PanelState::Showing);
}

TEST_F(PanelTest, AShowDuringAHideDoesNotStopTheHide) {
    panel->Initialize();
    UiKit::AddFade(*panel, 0.2f);
    Platform::Task<> show = panel->ShowAsync();
    ASSERT_TRUE(world.FramesUntil([&] { return show.IsCompleted(); }));
    Platform::Task<> hide = panel->HideAsync();
    // Two of the fade's 12 frames, so the show below arrives in the middle of the hide.
    world.Frames(2);
    Platform::Task<> reshow = panel->ShowAsync();
    ASSERT_TRUE(world.FramesUntil([&] { return hide.IsCompleted() && reshow.IsCompleted(); }));
    EXPECT_EQ(hides, 1);
    // Both ran to their ends; the hide's end deactivated the object.
    EXPECT_TRUE(std::find(states.begin(), states.end(), PanelState::Hide) != states.end());
}

TEST_F(PanelTest, AHideWhileTheShowStillRunsEndsBothAndLeavesThePanelHidden) {
    panel->Initialize();
    UiKit::AddFade(*panel, 0.4f);
    Platform::Task<> show = panel->ShowAsync();
    // Five of the fade's 24 frames, so the hide cuts into a show that is far from done.
    world.Frames(5);
    Platform::Task<> hide = panel->HideAsync();
    // The show's task must end too, although its fade was turned round before reaching the end; a
    // caller awaiting it would otherwise hang.
    ASSERT_TRUE(world.FramesUntil([&] { return show.IsCompleted() && hide.IsCompleted(); }, 120));
    EXPECT_EQ(panel->CurrentState(), PanelState::Hide);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(hides, 1);
}

TEST_F(PanelTest, ADestroyedPanelEndsItsShowWithoutItsLastStepsAndReleasesItsWaiters) {
    panel->Initialize();
    UiKit::AddFade(*panel, 0.5f);
    Platform::Task<> show = panel->ShowAsync();
    Platform::Task<> waiter = panel->WaitForState(PanelState::Hide);
    world.Frames(2);
    // Dispose and the release of waiters happen inside this call, as the next checks run without a
    // frame between. The panel's memory lasts only to the end of the frame, so disposed must be
    // read before stepping on.
    panel->GetGameObject().Destroy();
    EXPECT_EQ(panel->disposed, 1);
    // The waiter completes without error though Hide was never reached, so a finished wait alone
    // does not prove the state.
    EXPECT_TRUE(waiter.IsCompletedSuccessfully());
    ASSERT_TRUE(world.FramesUntil([&] { return show.IsCompleted(); }, 5));
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    // No Showing follows: the show's task ends, but its remaining steps are skipped.
    EXPECT_EQ(states, (std::vector<PanelState>{PanelState::None, PanelState::Show}));
    EXPECT_EQ(hides, 0);
}

} // namespace PanelTests
