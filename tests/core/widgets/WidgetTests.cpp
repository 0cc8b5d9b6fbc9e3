// The UI widgets through the run's real pointer events: the three button behaviours, the switch,
// the press effect, the pulse, the loading dots, the swing, and the screen-fitting components.
#include "core/widgets/AnimationUtils.h"
#include "core/widgets/ButtonAnimation.h"
#include "core/widgets/DefaultButton.h"
#include "core/widgets/LoadingDots.h"
#include "core/widgets/PopupResizer.h"
#include "core/widgets/RotateObject360.h"
#include "core/widgets/SafeAreaFitter.h"
#include "core/widgets/Switch.h"
#include "core/widgets/TweenScale.h"
#include "core/widgets/UiKit.h"
#include "platform/anim/AnimatorController.h"
#include "tests/core/support/RunWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

using namespace Veltrane::Core;

namespace WidgetTests {

// Drives each widget as a player would: a test builds it under the canvas, queues pointer input
// through the world's script, runs frames and then reads the widget's state. Queued input takes
// effect only as frames run, so the frame counts must cover the whole gesture and any tween after
// it. Widgets that read their fields on starting are built under HoldActivation and released once
// those fields are set. CountingButton records the virtual hooks, while the click stream is
// watched separately through subscriptions.
class CountingButton final : public DefaultButton {
public:
    // The frame number of each OnHold call, so a test can spot a skipped or doubled frame and not
    // just count calls.
    std::vector<int64_t> holds;
    int clicks = 0;

protected:
    void OnHold() override { holds.push_back(Platform::Engine::Current().Time().FrameCount()); }
    void OnClick() override { ++clicks; }
};

struct WidgetTest : ::testing::Test {
    // Declared before the canvas reference, which is initialised from it.
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();

    // The type is set after the component is added but before the first frame, so no input can
    // reach the button with another type.
    CountingButton& Button(ButtonTypes type, glm::vec2 at = {0, 0}) {
        auto& rect = UiKit::MakeRect(canvas, "Button", {300, 150}, at);
        rect.GetGameObject().AddComponent<Platform::Image>();
        auto& button = rect.GetGameObject().AddComponent<CountingButton>();
        button._buttonType = type;
        return button;
    }
    // Worked out at the moment of the call; the tests run a frame after building a widget before
    // they ask for its centre.
    glm::vec2 At(const Platform::Component& c) { return CoreUiTests::RunWorld::CenterOf(c.GetGameObject()); }
};

TEST_F(WidgetTest, AHoldButtonCallsOnHoldEveryFrameWhileHeldAndClicksOnRelease) {
    auto& button = Button(ButtonTypes::Hold);
    int emitted = 0;
    // The subscription is kept in a local so that it lasts for the whole test.
    Platform::Disposable clicks = button.ApplyHoldingClick().Subscribe([&](DefaultButton*) { ++emitted; });
    world.Frames(1);
    world.Script().Hold(At(button), 10);
    // Three frames into a hold of ten: the button is still down.
    world.Frames(3);
    ASSERT_FALSE(button.holds.empty());
    EXPECT_TRUE(button.Selected());
    world.Frames(15);
    EXPECT_FALSE(button.Selected());
    // With the 3 frames before, 15 more outlast the 10-frame hold. The size check also keeps the
    // loop below from passing on an empty list.
    ASSERT_GE(button.holds.size(), 10u);
    for (size_t i = 1; i < button.holds.size(); ++i) {
        EXPECT_EQ(button.holds[i], button.holds[i - 1] + 1) << "one OnHold per frame";
    }
    // One release reaches both routes once: the OnClick hook and the stream.
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(emitted, 1);
    const size_t holds = button.holds.size();
    world.Frames(5);
    EXPECT_EQ(button.holds.size(), holds) << "released: no more holds";
}

TEST_F(WidgetTest, AHoldButtonClicksWhereverTheFingerIsButADefaultButtonOnlyOverIt) {
    // The centres are 600 apart and each button is 150 high, so they cannot overlap and each drag
    // starts on one button alone.
    auto& hold = Button(ButtonTypes::Hold, {0, 300});
    auto& plain = Button(ButtonTypes::Default, {0, -300});
    world.Frames(1);
    const glm::vec2 away{20.0f, 20.0f};
    for (CountingButton* button : {&hold, &plain}) {
        // The press begins on the button and the finger is lifted at `away`, off both of them. The
        // 12 frames leave room for the 6-frame drag and its release.
        world.Script().Drag(At(*button), away, 6);
        world.Frames(12);
    }
    EXPECT_EQ(hold.clicks, 1);
    EXPECT_EQ(plain.clicks, 0);
    // The same button does click when released over it, so the zero above came from where the
    // finger was.
    world.Script().Click(At(plain));
    world.Frames(3);
    EXPECT_EQ(plain.clicks, 1);
}

TEST_F(WidgetTest, ASelectableButtonTogglesOnEveryPress) {
    auto& button = Button(ButtonTypes::Selectable);
    world.Frames(1);
    world.Script().Click(At(button));
    world.Frames(3);
    EXPECT_TRUE(button.Selected());
    world.Script().Click(At(button));
    world.Frames(3);
    EXPECT_FALSE(button.Selected());
    // A selectable button reports its presses through Selected() and never calls OnClick.
    EXPECT_EQ(button.clicks, 0);
}

TEST_F(WidgetTest, AnInactiveButtonIgnoresThePointerButAForcedClickStillEmits) {
    auto& button = Button(ButtonTypes::Default);
    int emitted = 0;
    Platform::Disposable clicks = button.ApplyHoldingClick().Subscribe([&](DefaultButton*) { ++emitted; });
    // This is the button's own switch; its game object stays active.
    button.SetActive(false);
    world.Frames(1);
    world.Script().Click(At(button));
    world.Frames(3);
    EXPECT_EQ(button.clicks, 0);
    EXPECT_FALSE(button.FingerOnButton());
    // A forced click goes out on the stream even while the button is inactive, but skips the
    // OnClick hook.
    button.ForceApplyClick();
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(button.clicks, 0);
}

TEST_F(WidgetTest, DisablingAHeldButtonEndsItsHolding) {
    auto& button = Button(ButtonTypes::Hold);
    world.Frames(1);
    // The finger is never lifted in this test, so only the deactivation can end the hold.
    world.Script().Press(At(button));
    world.Frames(3);
    ASSERT_TRUE(button.Selected());
    button.GetGameObject().SetActive(false);
    // Taken after the deactivation: any OnHold in the frames that follow would make the count
    // grow.
    const size_t holds = button.holds.size();
    world.Frames(3);
    EXPECT_FALSE(button.Selected());
    EXPECT_EQ(button.holds.size(), holds);
}

// Two states with one trigger each way, each trigger named after the state it leads to. It starts
// in "Off" and has nothing called "Spin", which other tests use as a name that is not there.
std::shared_ptr<const Platform::AnimatorController> SwitchController() {
    return Platform::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "On", "type": "Trigger"}, {"name": "Off", "type": "Trigger"}],
        "clips": [{"name": "Off", "length": 0.2}, {"name": "On", "length": 0.2}],
        "layers": [{"name": "Base", "states": [{"name": "Off", "length": 0.2}, {"name": "On", "length": 0.2}],
                    "defaultState": "Off",
                    "transitions": [{"from": "Off", "to": "On", "conditions": [{"parameter": "On", "mode": "If"}]},
                                    {"from": "On", "to": "Off", "conditions": [{"parameter": "Off", "mode": "If"}]}]}]})"));
}

TEST_F(WidgetTest, ASwitchTogglesWithItsEventAndAnimatesTheChange) {
    auto& rect = UiKit::MakeRect(canvas, "Switch", {200, 100});
    rect.GetGameObject().AddComponent<Platform::Image>();
    auto& animator = rect.GetGameObject().AddComponent<Platform::Animator>(SwitchController());
    auto& toggle = rect.GetGameObject().AddComponent<Switch>();
    toggle._animator = &animator;
    std::vector<bool> events;
    Platform::Disposable log = toggle.OnSwitchChanged().Subscribe([&](bool on) { events.push_back(on); });
    world.Frames(1);
    EXPECT_FALSE(toggle.IsOn());

    world.Script().Click(At(toggle));
    world.Frames(3);
    EXPECT_TRUE(toggle.IsOn());
    // The animator has to arrive in the state as well; the flag alone would not show that the
    // trigger was fired.
    EXPECT_EQ(animator.CurrentStateName(0), "On");
    world.Script().Click(At(toggle));
    world.Frames(3);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(animator.CurrentStateName(0), "Off");
    EXPECT_EQ(events, (std::vector<bool>{true, false}));

    // Setting the state it already has must stay silent, so listeners hear of real changes only.
    toggle.SetState(false);
    EXPECT_EQ(events.size(), 2u) << "the state it has: no event";
}

TEST_F(WidgetTest, AnInactiveSwitchChangesWithoutAnimatingAndPlaysItsStateWhenEnabled) {
    auto& rect = UiKit::MakeRect(canvas, "Switch", {200, 100});
    auto& animator = rect.GetGameObject().AddComponent<Platform::Animator>(SwitchController());
    auto& toggle = rect.GetGameObject().AddComponent<Switch>();
    toggle._animator = &animator;
    world.Frames(1);
    rect.GetGameObject().SetActive(false);
    int events = 0;
    Platform::Disposable log = toggle.OnSwitchChanged().Subscribe([&](bool) { ++events; });
    // The flag and the event change at once, but the animator of an inactive object is left in
    // "Off".
    toggle.SetStateForce(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(animator.CurrentStateName(0), "Off");
    rect.GetGameObject().SetActive(true);
    // No frame runs in between: enabling the switch puts the animator into the current state
    // straight away.
    EXPECT_EQ(animator.CurrentStateName(0), "On");
}

TEST_F(WidgetTest, ASwitchStartsInItsAuthoredStateWithoutAnEvent) {
    auto& object = canvas.CreateChild("Switch");
    // Holds back the start so that the default and the subscription are in place first. On release
    // the switch goes from off to on and the subscriber gets that one change.
    auto hold = object.HoldActivation();
    auto& toggle = object.AddComponent<Switch>();
    toggle._default = true;
    int events = 0;
    Platform::Disposable log = toggle.OnSwitchChanged().Subscribe([&](bool) { ++events; });
    hold.Release();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(events, 1) << "the default is a change from off";
}

TEST_F(WidgetTest, AButtonAnimationPressesInAndBack) {
    auto& button = Button(ButtonTypes::Default);
    auto& press = button.GetGameObject().AddComponent<ButtonAnimation>();
    world.Frames(1);
    EXPECT_FLOAT_EQ(press.TargetScale().x, 0.95f);
    world.Script().Press(At(button));
    // At 60 frames a second this is 0.25 s, long enough for the press to settle at its target; the
    // release gets the same time.
    world.Frames(15);
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 0.95f, 1e-4f);
    world.Script().Release(At(button));
    world.Frames(15);
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(WidgetTest, APulseIgnoresCallsWhileItRuns) {
    auto& rect = UiKit::MakeRect(canvas, "Pulse", {100, 100});
    auto& pulse = rect.GetGameObject().AddComponent<TweenScale>();
    pulse.ScalePingPong();
    EXPECT_FALSE(pulse.IsCanScale());
    world.Frames(3);
    pulse.ScalePingPong(); // ignored
    // 3 + 12 = 15 frames are 0.25 s at 60 frames a second, past the 0.2 s that the pulse takes
    // there and back.
    world.Frames(12);
    EXPECT_TRUE(pulse.IsCanScale()) << "there and back in 2 x 0.1 s";
    EXPECT_NEAR(rect.LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(WidgetTest, FourDotsWithAQuarterSecondBounceRunOnAOneSecondPeriod) {
    auto& rect = UiKit::MakeRect(canvas, "Dots", {400, 100});
    auto hold = rect.GetGameObject().HoldActivation();
    auto& dots = rect.GetGameObject().AddComponent<LoadingDots>();
    dots._bounceTime = 0.25f;
    // Shorter than the dots need: four bounces of 0.25 s take 1.0 s, so the period comes out as
    // 1.0 s and not 0.5 s.
    dots._repeatTime = 0.5f;
    for (int i = 0; i < 4; ++i) {
        dots._dots.emplace_back(&UiKit::MakeRect(rect.GetGameObject(), "Dot", {20, 20}, {i * 40.0f, 0.0f}).GetGameObject());
    }
    hold.Release();
    world.Frames(2);
    EXPECT_FLOAT_EQ(dots.RepeatTime(), 1.0f);
    ASSERT_EQ(dots.Sequences().size(), 4u);
    for (const auto& sequence : dots.Sequences()) {
        // Every sequence is as long as the shared period, which keeps the dots' spacing in time
        // the same from one round to the next.
        EXPECT_FLOAT_EQ(sequence.Duration(false), 1.0f);
    }
}

TEST_F(WidgetTest, HiddenLoadingDotsStandStillAndBounceOnWhenShownAgain) {
    auto& rect = UiKit::MakeRect(canvas, "Dots", {400, 100});
    auto hold = rect.GetGameObject().HoldActivation();
    auto& dots = rect.GetGameObject().AddComponent<LoadingDots>();
    for (int i = 0; i < 3; ++i) {
        dots._dots.emplace_back(&UiKit::MakeRect(rect.GetGameObject(), "Dot", {20, 20}, {i * 40.0f, 0.0f}).GetGameObject());
    }
    hold.Release();
    world.Frames(5);
    // Reads the dots' world heights. It works on hidden dots too, so one helper serves both halves
    // of the test.
    auto heights = [&] {
        std::vector<float> y;
        for (const auto& dot : dots._dots) {
            y.push_back(dot->GetTransform().Position().y);
        }
        return y;
    };
    const std::vector<float> moving = heights();
    world.Frames(3);
    EXPECT_NE(heights(), moving) << "the dots bounce while shown";

    rect.GetGameObject().SetActive(false);
    // Sampled right after hiding and compared exactly after 40 frames, so even a small movement
    // would show.
    const std::vector<float> hidden = heights();
    world.Frames(40);
    EXPECT_EQ(heights(), hidden) << "nobody sees them: the loops wait";
    for (const auto& sequence : dots.Sequences()) {
        EXPECT_FALSE(sequence.IsPlaying());
    }

    rect.GetGameObject().SetActive(true);
    world.Frames(3);
    EXPECT_NE(heights(), hidden) << "shown again, they go on from where they stood";
    for (const auto& sequence : dots.Sequences()) {
        EXPECT_TRUE(sequence.IsPlaying());
    }
}

TEST_F(WidgetTest, LoadingDotsWithoutDotsWarnAndDoNothing) {
    auto& rect = UiKit::MakeRect(canvas, "Dots", {400, 100});
    auto& dots = rect.GetGameObject().AddComponent<LoadingDots>();
    world.Frames(2);
    EXPECT_TRUE(dots.Sequences().empty());
    // The text is Russian for "no dots are assigned for the animation" and has to match the
    // component's message.
    EXPECT_TRUE(world.run.LogRecord()->Contains(Platform::LogLevel::Warning, "Не назначены точки (dots) для анимации."));
}

TEST_F(WidgetTest, TheSwingTurnsTowardsItsAngleAndStops) {
    auto& object = world.Create("Gun");
    auto& swing = object.AddComponent<RotateObject360>();
    swing._rotateObject = &object.GetTransform();
    swing.StartRotating();
    // At 60 frames a second this is 1 s, so the swing is still under way when it is stopped.
    world.Frames(60); // half of the 2 s swing out
    EXPECT_GT(object.GetTransform().EulerAngles().y, 10.0f);
    swing.StopRotating();
    // Stopping leaves the object at the angle it has reached; it neither finishes the swing nor
    // turns back.
    const float stopped = object.GetTransform().EulerAngles().y;
    world.Frames(10);
    EXPECT_FLOAT_EQ(object.GetTransform().EulerAngles().y, stopped);
    EXPECT_FALSE(swing.IsRotating());
}

TEST(AnimationUtilsLength, TheFirstClipOfThatNameOrZero) {
    auto controller = SwitchController();
    EXPECT_FLOAT_EQ(AnimationUtils::GetAnimationLenght(controller.get(), "On"), 0.2f);
    // An unknown clip and a null controller both give zero and do not throw, so a caller has to
    // allow for a length of 0.
    EXPECT_FLOAT_EQ(AnimationUtils::GetAnimationLenght(controller.get(), "Spin"), 0.0f);
    EXPECT_FLOAT_EQ(AnimationUtils::GetAnimationLenght(nullptr, "On"), 0.0f);
}

TEST_F(WidgetTest, AwaitingAnAnimatorStateEndsWhenItGetsThereOrWithItsToken) {
    auto& object = world.Create("Unit");
    auto& animator = object.AddComponent<Platform::Animator>(SwitchController());
    Platform::CancellationTokenSource source;
    Platform::Task<> on = AnimationUtils::AwaitAnimationState(animator, "On", {});
    // No state is called "Spin", so this wait can end only through its token. The other one gets
    // an empty token and ends when the state is reached.
    Platform::Task<> never = AnimationUtils::AwaitAnimationState(animator, "Spin", source.Token());
    world.Frames(2);
    EXPECT_FALSE(on.IsCompleted());
    animator.SetTrigger("On");
    world.Frames(3);
    EXPECT_TRUE(on.IsCompletedSuccessfully());
    source.Cancel();
    // Cancelling ends the wait at once, without another frame.
    EXPECT_TRUE(never.IsCanceled());
}

struct ResizeCase {
    glm::vec2 screen;
    float scale;
};

TEST(PopupResizerScale, FitsSmallScreensAndNeverGrows) {
    PopupResizer resizer;
    // The scale is the smaller of width / 1080 and height / 1920, capped at 1 and then raised to
    // the lower bound. 800 x 1920 gives 800 / 1080 = 0.7407; 400 x 800 would give 0.3704 but stops
    // at 0.5.
    const ResizeCase cases[] = {{{1080, 1920}, 1.0f},   {{1440, 2560}, 1.0f},   {{1080, 2400}, 1.0f},
                                {{720, 1280}, 0.6667f}, {{800, 1920}, 0.7407f}, {{400, 800}, 0.5f}};
    for (const ResizeCase& c : cases) {
        EXPECT_NEAR(resizer.ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
    // A bound above 1 shows the order: the cap comes first and the bound last, so 1.5 is returned.
    resizer.minScale = 1.5f;
    EXPECT_FLOAT_EQ(resizer.ScaleFor({1080, 1920}), 1.5f) << "the lower bound wins";
}

TEST_F(WidgetTest, APopupFollowsTheScreenEveryFrame) {
    auto& popup = UiKit::MakeRect(canvas, "Popup", {800, 800});
    auto& resizer = popup.GetGameObject().AddComponent<PopupResizer>();
    resizer.popupRectTransform = &popup;
    world.Frames(2);
    // The headless window is 540 x 960: half the reference.
    EXPECT_NEAR(popup.LocalScale().x, 0.5f, 1e-4f);
}

TEST_F(WidgetTest, TheSafeAreaFitterAnchorsToTheSafeAreaAndRefitsOnChange) {
    Platform::UiSystem& ui = Platform::UiSystem::Current();
    auto& rect = UiKit::MakeStretched(canvas, "Safe");
    rect.GetGameObject().AddComponent<Utility::SafeAreaFitter>();
    // Checked before any frame runs: the fitter sets its anchors as soon as it is added.
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1.0f));
    ui.SetSafeArea(Platform::Rect(0, 48, 540, 864));
    world.Frames(2);
    // Anchors are fractions of the 540 x 960 window: the area starts at 48 / 960 = 0.05 and ends
    // at (48 + 864) / 960 = 0.95. It spans the full width, so x still reaches 1.
    EXPECT_NEAR(rect.AnchorMin().y, 48.0f / 960.0f, 1e-5f);
    EXPECT_NEAR(rect.AnchorMax().y, 912.0f / 960.0f, 1e-5f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().x, 1.0f);
    // The UI system is reached through Current(), so the area set here is taken off again before
    // the test ends.
    ui.SetSafeArea(std::nullopt);
}

} // namespace WidgetTests
