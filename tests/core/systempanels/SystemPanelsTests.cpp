// The start scene's overlays over a headless run with the real templates: dimming backgrounds,
// the reused transition panel, the spinner's handles, the ad-error and no-internet windows,
// the splash and toasts.
#include "core/systempanels/SpinnerServant.h"
#include "core/systempanels/SystemPanelTemplates.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderSystem.h"
#include "tests/core/support/UiTestSupport.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

using namespace CoreUiTests;

namespace {

// The connectivity probe, answered by the test.
class ScriptedProbe final : public IInternetConnectionCheck {
public:
    // Answers are used up from the front; once the queue is empty, each check reports offline. A
    // test that scripts nothing therefore plays a device without a connection.
    std::deque<bool> answers;
    int asked = 0;
    // Returns an already completed task, so code awaiting the probe need not wait for a frame.
    // That is why the tests can read asked directly after pressing a button.
    Platform::Task<bool> CheckInternetOnce(Platform::CancellationToken) override {
        ++asked;
        bool answer = false;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        return Platform::FromResult(answer);
    }
};

// Members are built in order: root and panels are references into the world's scene, so world has
// to stay the first member. The probe is shared with the container, which lets a test script its
// answers after the bindings are installed.
struct SystemPanelsTest : ::testing::Test {
    RunWorld world;
    Platform::GameObject& root = world.Create("SystemPanelsRoot");
    SystemPanelsController& panels = root.AddComponent<SystemPanelsController>();
    std::shared_ptr<ScriptedProbe> probe = std::make_shared<ScriptedProbe>();
    Platform::Context context;

    void SetUp() override {
        // The canvas is built before the context runs, so the controller already has its child
        // objects when the container takes it up.
        SystemPanelTemplates::BuildSystemCanvas(root, panels, Platform::RenderSystem::TryCurrent());
        context.AddInstaller(std::make_shared<LambdaInstaller>([this](Platform::Container& c) {
            c.BindInterfacesAndSelfTo<AddressablePanelController>().NonLazy();
            c.Bind<Platform::Transform>().WithId("SystemPanelsRoot").FromInstance(&root.GetTransform());
            // Binds the component that already sits on root instead of letting the container make
            // a second controller.
            c.BindInterfacesAndSelfTo<SystemPanelsController>().FromInstance(&panels).NonLazy();
            c.Bind<IInternetConnectionCheck>().FromInstance(std::static_pointer_cast<IInternetConnectionCheck>(probe));
        }));
        context.Run();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests and the helpers
        // below can use the registry without checking it for null.
        ASSERT_NE(panels.Registry(), nullptr);
    }

    template <class T>
    T* Find() {
        // Starts as null so that a type with no registered panel gives null; the tests poll with
        // this while a panel may be absent.
        T* found = nullptr;
        panels.Registry()->TryGetPanel(found);
        return found;
    }
    template <class T>
    int Count() {
        int n = 0;
        // A reference whose panel is gone gives null, which dynamic_cast passes through, so it
        // counts as nothing. Panels derived from T count as well.
        for (const auto& entry : panels.Registry()->Panels) n += dynamic_cast<T*>(entry.Get()) != nullptr ? 1 : 0;
        return n;
    }
    // The default of 40 frames is about 0.67 s at 60 frames a second, enough for a load and its
    // fade in these tests.
    void Settle(int frames = 40) { world.Frames(frames); }
};

TEST_F(SystemPanelsTest, StackedWindowsEachHoldTheirOwnBackground) {
    // The shop over the get-energy window: the shop's close must leave the energy window dimmed.
    PanelsBackgroundHandle under = panels.LoadPanelsBackground(nullptr, true);
    Settle();
    PanelsBackgroundHandle over = panels.LoadPanelsBackground(nullptr, true);
    Settle();
    EXPECT_EQ(Count<PanelsBackground>(), 2);
    // Two separate tallies: Count looks at the panels in the registry, PanelsBackgroundCount at
    // the controller's own list. They differ for a while after a release, when the list has
    // already shrunk but the panel is still fading.
    EXPECT_EQ(panels.PanelsBackgroundCount(), 2u);
    PanelsBackground* first = under.Background();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(over.Background(), nullptr);
    EXPECT_EQ(first->CurrentState(), PanelState::Showing);
    // Loaded with a null parent, the background goes under the controller's own background root.
    EXPECT_EQ(first->GetGameObject().Parent(), &panels._panelsBackgroundRoot->GetGameObject());

    over.Release();
    EXPECT_EQ(panels.PanelsBackgroundCount(), 1u) << "the list shrinks before the fade ends";
    Settle();
    EXPECT_EQ(Count<PanelsBackground>(), 1);
    EXPECT_EQ(under.Background(), first) << "the window below keeps its own";
    EXPECT_EQ(first->CurrentState(), PanelState::Showing);

    { PanelsBackgroundHandle gone = std::move(under); }
    Settle();
    EXPECT_EQ(Count<PanelsBackground>(), 0) << "a handle lets go when it is destroyed";
    EXPECT_EQ(panels.PanelsBackgroundCount(), 0u);
    // This handle was released earlier; releasing it again has to be harmless.
    over.Release();
    EXPECT_TRUE(over.IsReleased());
}

TEST_F(SystemPanelsTest, ABackgroundLoadedHiddenShowsOnAsking) {
    PanelsBackgroundHandle handle = panels.LoadPanelsBackground(&root.GetTransform(), false);
    Settle(5);
    ASSERT_EQ(Count<PanelsBackground>(), 1);
    ASSERT_NE(handle.Background(), nullptr);
    EXPECT_EQ(handle.Background()->GetGameObject().Parent(), &root);
    // None means loaded and registered but not yet shown; without the false argument's effect the
    // state would have moved on by now.
    EXPECT_EQ(handle.Background()->CurrentState(), PanelState::None);
    handle.Show();
    Settle();
    EXPECT_EQ(handle.Background()->CurrentState(), PanelState::Showing);
}

TEST_F(SystemPanelsTest, ABackgroundReleasedWhileItLoadsNeverShows) {
    std::vector<PanelState> seen;
    PanelsBackgroundHandle handle = panels.LoadPanelsBackground(nullptr, true);
    // No frame has run since the load was requested, so the release comes before the panel can be
    // used.
    handle.Release();
    EXPECT_EQ(panels.PanelsBackgroundCount(), 0u);
    // Samples the state after each frame, because a check at the end alone would miss a background
    // that flashed up and went away again.
    for (int frame = 0; frame < 40; ++frame) {
        world.Frames(1);
        if (PanelsBackground* background = Find<PanelsBackground>()) {
            seen.push_back(background->CurrentState());
        }
    }
    EXPECT_EQ(Count<PanelsBackground>(), 0);
    for (PanelState state : seen) {
        EXPECT_NE(state, PanelState::Showing);
        EXPECT_NE(state, PanelState::Show);
    }
    EXPECT_EQ(handle.Background(), nullptr);
}

TEST_F(SystemPanelsTest, ShowingTheTransitionPanelWhileItIsUpReusesIt) {
    std::vector<bool> changes;
    Platform::Disposable log = panels.SceneTransitionPanelChanged().Subscribe([&](bool shown) { changes.push_back(shown); });
    Platform::Task<> first = panels.ShowSceneTransitionPanel();
    // Three frames are meant to leave the first show still under way, so the second call meets a
    // panel that is on its way up.
    Settle(3);
    Platform::Task<> second = panels.ShowSceneTransitionPanel();
    Settle();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(Count<SceneTransitionPanel>(), 1);
    EXPECT_TRUE(panels.IsSceneTransitionPanelShown());
    Platform::Task<> third = panels.ShowSceneTransitionPanel();
    // Checked without running a frame: with the panel up, the call has to return a finished task.
    EXPECT_TRUE(third.IsCompleted()) << "a panel that is up is not shown again";

    Platform::Task<> hide = panels.HideSceneTransitionPanel();
    Settle();
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_EQ(Count<SceneTransitionPanel>(), 0);
    EXPECT_FALSE(panels.IsSceneTransitionPanelShown());
    // Three show calls produce a single true and the hide a single false, so listeners hear of
    // real changes and not of each call.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Hiding with no panel up also finishes at once.
    EXPECT_TRUE(panels.HideSceneTransitionPanel().IsCompleted());
}

struct SpinnerTest : SystemPanelsTest {
    std::shared_ptr<SpinnerServant> spinner = std::make_shared<SpinnerServant>();
    // The base SetUp has to come first, since it wires the controller that the spinner is given.
    // The servant is set up by hand here, with an empty dependency list, instead of through the
    // container.
    void SetUp() override {
        SystemPanelsTest::SetUp();
        spinner->Construct(Platform::Ref<SystemPanelsController>(&panels));
        spinner->CollectDependencies(std::vector<Servant*>{});
        Platform::Forget(spinner->Load());
    }
    // Steps up to 60 frames for the show to finish and passes the handle on. The caller has to
    // keep it: a discarded handle lets the spinner go at once.
    SpinnerServant::Spinner Take() {
        Platform::Task<SpinnerServant::Spinner> show = spinner->Show();
        EXPECT_TRUE(world.FramesUntil([&] { return show.IsCompleted(); }, 60));
        return show.Result();
    }
};

// The handles are a reference count over one panel. It goes from 2 to 1 at the first release,
// stays at 1 through the repeated release and the assignment of an empty handle, and reaches 0
// when the second is released.
TEST_F(SpinnerTest, TheSpinnerStaysUpUntilTheLastOfTwoHandlesIsDisposed) {
    auto first = Take();
    auto second = Take();
    ASSERT_FALSE(first.IsReleased());
    ASSERT_FALSE(second.IsReleased());
    EXPECT_EQ(spinner->HandleCount(), 2);
    EXPECT_EQ(Count<SpinnerPanel>(), 1);
    EXPECT_TRUE(spinner->IsSpinnerUp());

    first.Release();
    first.Release();                   // a second release of one handle counts once
    first = SpinnerServant::Spinner(); // nor does dropping a released one
    Settle();
    ASSERT_EQ(Count<SpinnerPanel>(), 1);
    EXPECT_EQ(Find<SpinnerPanel>()->CurrentState(), PanelState::Showing);

    second.Release();
    // Turns false at the release itself, before a frame has run; the panel needs the frames of
    // Settle to disappear.
    EXPECT_FALSE(spinner->IsSpinnerUp());
    Settle();
    EXPECT_EQ(Count<SpinnerPanel>(), 0);
    EXPECT_EQ(spinner->HandleCount(), 0);
}

TEST_F(SpinnerTest, AHandleLetGoWhileTheSpinnerLoadsHidesItOnceItIsUp) {
    {
        // The holder gave up before its handle arrived: nobody keeps it.
        Platform::Task<SpinnerServant::Spinner> abandoned = spinner->Show();
        // Makes sure the case is the intended one: the task is dropped at the closing brace while
        // the show is still pending.
        EXPECT_FALSE(abandoned.IsCompleted());
    }
    // Leaves time for the load to finish and for the unclaimed handle to be given back, so the
    // count ends at 0 and not at 1.
    Settle(60);
    EXPECT_EQ(spinner->HandleCount(), 0);
    EXPECT_FALSE(spinner->IsSpinnerUp());
    EXPECT_EQ(Count<SpinnerPanel>(), 0);
}

TEST_F(SpinnerTest, AHandleGoingOutOfScopeReleasesTheSpinner) {
    { auto held = Take(); }
    Settle();
    EXPECT_EQ(Count<SpinnerPanel>(), 0);
    // And a new show brings a fresh one.
    auto again = Take();
    EXPECT_EQ(Count<SpinnerPanel>(), 1);
}

TEST_F(SystemPanelsTest, TheAdErrorWindowsCloseButtonAnswersFailedAndClose) {
    Platform::TaskCompletionSource<AdResult> outcome;
    // The attempt would report Showed, yet the outcome below is Failed, which proves that closing
    // does not run the attempt. The window answers twice: its own result through the returned
    // task, and the ad's through outcome.
    Platform::Task<WindowResult> result =
        panels.ShowAndWaitErrorPanelResult([]() { return Platform::FromResult(AdResult::Showed); }, outcome, {});
    Settle();
    ErrorAdWindow* window = panels.CurrentErrorAdWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_title->GetText(), SystemPanelTemplates::ErrorAdTitle);
    window->_closeButton->Press();
    // Both answers are complete straight after the press; the window itself leaves the registry
    // during the later Settle.
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), WindowResult::Close);
    ASSERT_TRUE(outcome.IsCompleted());
    EXPECT_EQ(outcome.GetTask().Result(), AdResult::Failed);
    Settle();
    EXPECT_EQ(Count<ErrorAdWindow>(), 0);
}

TEST_F(SystemPanelsTest, TheAdErrorWindowRetriesUntilAShowAndReportsIt) {
    // The queue and the counter are shared with the callable, so they are the same objects in
    // whichever copy of it the window calls.
    auto attempts = std::make_shared<std::deque<AdResult>>(std::deque<AdResult>{AdResult::Failed, AdResult::Showed});
    auto asked = std::make_shared<int>(0);
    Platform::TaskCompletionSource<AdResult> outcome;
    Platform::Task<WindowResult> result = panels.ShowAndWaitErrorPanelResult(
        [attempts, asked]() {
            ++*asked;
            // Beyond the scripted answers, further attempts fail, so an unexpected extra retry
            // cannot pass for a shown ad.
            AdResult next = attempts->empty() ? AdResult::Failed : attempts->front();
            if (!attempts->empty()) attempts->pop_front();
            return Platform::FromResult(next);
        },
        outcome, {});
    Settle();
    ErrorAdWindow* window = panels.CurrentErrorAdWindow();
    ASSERT_NE(window, nullptr);
    window->_tryAgainButton->Press();
    // While the attempt and its pause last, the loader takes the button's place, which keeps the
    // player from starting a second one.
    EXPECT_TRUE(window->_loader->ActiveSelf());
    EXPECT_FALSE(window->_tryAgainButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(*asked, 1);
    world.Frames(60); // the 2 s pause after the failed attempt
    EXPECT_FALSE(outcome.IsCompleted());
    // The total is now 130 frames, about 2.17 s, just past the pause: the second attempt has run
    // by itself, without another press, and took Showed from the queue.
    world.Frames(70);
    EXPECT_EQ(*asked, 2);
    ASSERT_TRUE(outcome.IsCompleted());
    EXPECT_EQ(outcome.GetTask().Result(), AdResult::Showed);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), WindowResult::Close);
}

TEST_F(SystemPanelsTest, AnAdErrorWindowThatGoesWithoutAnAnswerReportsFailed) {
    Platform::TaskCompletionSource<AdResult> outcome;
    Platform::Task<WindowResult> result =
        panels.ShowAndWaitErrorPanelResult([]() { return Platform::FromResult(AdResult::Failed); }, outcome, {});
    Settle();
    Platform::Forget(panels.Registry()->HideAllWindows());
    // The window's own result is there as soon as the hide is requested; the ad outcome is only
    // checked after the frames that follow.
    EXPECT_EQ(result.Result(), WindowResult::Close);
    Settle();
    ASSERT_TRUE(outcome.IsCompleted());
    EXPECT_EQ(outcome.GetTask().Result(), AdResult::Failed);
}

TEST_F(SystemPanelsTest, TheNoInternetWindowRechecksThreeTimesAndClosesOnceOnline) {
    Platform::Task<WindowResult> result = panels.ShowAndWaitNoInternetPanelResult();
    Settle();
    NoInternetWindow* window = panels.CurrentNoInternetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_title->GetText(), SystemPanelTemplates::NoInternetTitle);

    // With nothing scripted, all three checks answer offline, so the window stays open and offers
    // the button again.
    window->_tryAgainButton->Press();
    EXPECT_EQ(probe->asked, 3) << "three checks in a row";
    EXPECT_FALSE(window->_loader->ActiveSelf());
    EXPECT_TRUE(window->_tryAgainButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(result.IsCompleted());

    // The fourth check overall fails and the fifth succeeds, so the round stops after two checks
    // and asked goes from 3 to 5, not to 6.
    probe->answers = {false, true};
    window->_tryAgainButton->Press();
    EXPECT_EQ(probe->asked, 5);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), WindowResult::Close);
    Settle();
    EXPECT_EQ(Count<NoInternetWindow>(), 0);
}

TEST_F(SystemPanelsTest, TheNoInternetWindowsCloseButtonGivesClose) {
    Platform::Task<WindowResult> result = panels.ShowAndWaitNoInternetPanelResult();
    Settle();
    panels.CurrentNoInternetWindow()->_closeButton->Press();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), WindowResult::Close);
    // Closing must not probe the connection.
    EXPECT_EQ(probe->asked, 0);
}

TEST_F(SystemPanelsTest, TheSplashHidesToInactiveAndShowsAgain) {
    // The splash comes from the canvas built in SetUp, not from the registry, so it is there from
    // the start, only inactive.
    ApplicationSplashPanel* splash = panels._applicationSplashPanel.Get();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->GetGameObject().ActiveSelf());
    // The second round proves that a hidden splash can be shown again, with its alpha back at 1.
    for (int round = 0; round < 2; ++round) {
        Platform::Task<> show = panels.ShowApplicationSplashPanel();
        Settle();
        EXPECT_TRUE(show.IsCompleted());
        EXPECT_TRUE(panels.IsApplicationSplashPanelShown());
        EXPECT_FLOAT_EQ(splash->CanvasGroup()->Alpha(), 1.0f);
        Platform::Task<> hide = panels.HideApplicationSplashPanel();
        Settle();
        EXPECT_TRUE(hide.IsCompleted());
        EXPECT_FALSE(splash->GetGameObject().ActiveSelf());
        EXPECT_TRUE(Platform::Ref<ApplicationSplashPanel>(splash).IsAlive()) << "not registered: only deactivated";
    }
}

struct ToastTest : SystemPanelsTest {
    // Toasts are looked up in the hierarchy under root, with inactive objects included, since the
    // controller's registry is not what the tests count them by.
    std::vector<ToastMessage*> Toasts() { return root.GetComponentsInChildren<ToastMessage>(true); }
};

TEST_F(ToastTest, AToastRisesStaysAndLeavesByItselfAfterThreeSeconds) {
    panels.ShowToastMessage("Saved!");
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 1u);
    ToastMessage* toast = toasts[0];
    EXPECT_EQ(toast->_messageText->GetText(), "Saved!");
    Platform::CanvasGroup& content = *toast->_toastCanvasGroup;
    // At 60 frames a second the checks fall at 1 s, when the toast has risen and is opaque, at
    // 2.67 s, when it is still there, and at 3.17 s, when it is gone.
    world.Frames(60);
    EXPECT_FLOAT_EQ(content.Alpha(), 1.0f);
    EXPECT_NEAR(content.GetTransform().LocalPosition().y, 100.0f, 0.01f);
    world.Frames(100); // 2.67 s
    EXPECT_EQ(Toasts().size(), 1u);
    world.Frames(30); // past 3 s
    EXPECT_TRUE(Toasts().empty());
}

// A toast's box keeps its authored height for a short message and grows to hold a long one: its
// lines never spill over the box's top or bottom.
TEST_F(ToastTest, TheBoxGrowsWithItsMessage) {
    struct Case {
        const char* message;
        bool grows;
    };
    // The first message fits the authored box; the second grows by its explicit line breaks, the
    // third by wrapping at the label's width.
    const Case cases[] = {
        {"Saved!", false},
        {"Progress saved.\nThe next level is open.\nYour coins were counted.\nSee you tomorrow!", true},
        {"A message long enough that it wraps over several lines in the toast's box, more than two of them "
         "and then some more words again",
         true},
    };
    for (const Case& c : cases) {
        panels.ShowToastMessage(c.message);
        auto toasts = Toasts();
        ASSERT_FALSE(toasts.empty());
        ToastMessage& toast = *toasts.back();
        // Lets a frame lay out the toast before its rectangles are measured.
        world.Frames(1);
        const Platform::Text& text = *toast._messageText;
        const Platform::Rect box = toast.GetGameObject().GetComponent<Platform::RectTransform>()->GetRect();
        const Platform::Rect label = text.GetRectTransform().GetRect();
        const float lines = text.PreferredHeight();
        if (c.grows) {
            EXPECT_GT(box.height, Theme::ToastSize.y) << c.message;
        } else {
            EXPECT_FLOAT_EQ(box.height, Theme::ToastSize.y) << c.message;
        }
        EXPECT_GE(label.height + 0.01f, lines) << c.message;
        // The height is the larger of the authored one and the text with a margin above and below.
        // Were the authored height 80 and the margin 10, a text of 50 would need 70 and leave the
        // box at 80, while a text of 90 would make it 110.
        EXPECT_NEAR(box.height, std::max(Theme::ToastSize.y, lines + 2.0f * toast._textMargin), 0.01f) << c.message;
        // Upwards: the bottom edge stays where a short toast has it, clear of the buttons below.
        auto* placed = toast.GetGameObject().GetComponent<Platform::RectTransform>();
        // The position marks the box's middle, so half the height below it is the bottom edge. A
        // box that grows by 40 has to move up by 20 to keep that edge in place.
        EXPECT_NEAR(placed->AnchoredPosition().y - box.height * 0.5f, 420.0f - Theme::ToastSize.y * 0.5f, 0.01f) << c.message;
        // The drawn box (the content's image, stretched over the toast) holds the lines.
        const Platform::Rect body = toast._toastCanvasGroup->GetGameObject().GetComponent<Platform::RectTransform>()->GetRect();
        EXPECT_GE(body.height + 0.01f, lines + 2.0f * toast._textMargin) << c.message;
        // Removes the toast and runs a frame, so the next case starts without it.
        toast.GetGameObject().Destroy();
        world.Frames(1);
    }
}

TEST_F(ToastTest, OneClickDismissesEveryToastWhereItIs) {
    panels.ShowToastMessage("first");
    panels.ShowToastMessage("second", UiKit::Sprite(Platform::Testing::RunSprites(), Theme::NoInternetIcon));
    world.Frames(10);
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1]->_image->GetSprite(), UiKit::Sprite(Platform::Testing::RunSprites(), Theme::NoInternetIcon));
    EXPECT_EQ(toasts[0]->_image->GetSprite(), UiKit::Sprite(Platform::Testing::RunSprites(), Theme::InfoIcon))
        << "without an icon the template's stays";
    const float alpha = toasts[0]->_toastCanvasGroup->Alpha();
    // Ten frames leave the toast partly faded in. The two checks on alpha make sure of that, since
    // a fully opaque toast could not show whether the fade-out starts from the current value.
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);

    world.Script().Click({20.0f, 20.0f});
    // Gives the scripted click time to be handled; the toasts are still fading, so the pointers
    // taken above can still be read.
    world.Frames(2);
    EXPECT_TRUE(toasts[0]->IsDismissed());
    EXPECT_TRUE(toasts[1]->IsDismissed());
    EXPECT_LE(toasts[0]->_toastCanvasGroup->Alpha(), alpha) << "fades out from where it was";
    // Only 47 frames have passed since the toasts appeared, well short of their 3 s, so it is the
    // click that removed them. They are looked up anew because the old pointers no longer lead to
    // live toasts.
    world.Frames(35);
    EXPECT_TRUE(Toasts().empty());
}

} // namespace

TEST_F(SystemPanelsTest, TheSplashTitleFitsInsideTheWindowsOpenedOverIt) {
    // Measured with the game's own font, so the width is the one drawn.
    ASSERT_TRUE(Platform::UiSystem::TryCurrent()->Fonts().IsLoaded());
    const Platform::Text* title = nullptr;
    // Searches inactive objects too, as the splash starts inactive, and finds the title by its
    // text.
    for (const Platform::Text* text : root.GetComponentsInChildren<Platform::Text>(true)) {
        if (text->GetText() == SystemPanelTemplates::SplashTitle) {
            title = text;
        }
    }
    ASSERT_NE(title, nullptr);
    // Inside a window frame with a margin at each side.
    EXPECT_GT(title->PreferredWidth(), 0.5f * Theme::WindowSize.x);
    // Allows 40 units of margin at each side, 80 in all. The lower bound of half the window's
    // width catches a title that was measured as empty or far too small.
    EXPECT_LE(title->PreferredWidth(), Theme::WindowSize.x - 2.0f * 40.0f);
}
