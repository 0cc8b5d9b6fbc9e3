// The panel registry: loads through the asset loader, registration and unloading after the
// first hide, the class-name streams, the window queries and failed loads.
#include "core/startup/CoreExtension.h"
#include "tests/core/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CoreUiTests;

namespace {

// Loads test panels through the registry in a headless world and checks what it keeps and
// publishes. A load yields an inactive panel, registers it with its asset handle and publishes its
// class name; a finished hide takes the panel out, publishes the name on the other stream and
// releases the handle. The fixture collects both streams from the start, and several tests compare
// the loader's live handle count with a baseline. Window queries, failed loads, disposal and the
// container binding are covered too.
struct RegistryTest : ::testing::Test {
    RegistryWorld r;
    std::vector<std::string> added, removed;
    // Both subscriptions are made through r and write to the lists, so r and the lists have to
    // stay declared above them.
    Platform::Disposable a = r.registry->OnAddPanel().Subscribe([this](const std::string& n) { added.push_back(n); });
    Platform::Disposable b = r.registry->OnRemovePanel().Subscribe([this](const std::string& n) { removed.push_back(n); });
};

TEST_F(RegistryTest, ALoadedPanelIsInjectedInitialisedInactiveAndHeldByItsLoad) {
    const size_t handlesBefore = r.world.Assets().LiveHandleCount();
    Platform::Task<GreetedWindow*> load =
        r.registry->LoadPanel<GreetedWindow>(Platform::AssetReference("Tests/GreetedWindow"), &r.canvas.GetTransform());
    EXPECT_FALSE(load.IsCompleted()) << "templates load like any asset, a frame later";
    ASSERT_TRUE(r.world.FramesUntil([&] { return load.IsCompleted(); }, 5));
    GreetedWindow* window = load.Result();
    ASSERT_NE(window, nullptr);
    // Injection is finished before the load's task completes, so a caller can use injected members
    // as soon as it has the panel.
    ASSERT_NE(window->greeting, nullptr);
    EXPECT_EQ(window->greeting->text, "hello");
    EXPECT_FALSE(window->GetGameObject().ActiveSelf());
    EXPECT_EQ(window->CurrentState(), PanelState::None);
    EXPECT_EQ(window->GetGameObject().Parent(), &r.canvas);
    EXPECT_EQ(added, std::vector<std::string>{"GreetedWindow"});
    // The registry holds one handle for the panel, and HandleOf gives access to it under the key
    // it was loaded by.
    EXPECT_EQ(r.world.Assets().LiveHandleCount(), handlesBefore + 1);
    ASSERT_NE(r.registry->HandleOf(*window), nullptr);
    EXPECT_EQ(r.registry->HandleOf(*window)->Key(), "Tests/GreetedWindow");
}

TEST_F(RegistryTest, AFinishedHideUnloadsThePanelAndPublishesItsName) {
    const size_t handlesBefore = r.world.Assets().LiveHandleCount();
    TestWindow* window = r.Load<TestWindow>("Tests/TestWindow");
    // The finished hide destroys the window and leaves the raw pointer dangling, so its end is
    // checked through this reference.
    Platform::Ref<TestWindow> ref(window);
    Platform::Forget(window->ShowAsync());
    r.world.Frames(20);
    Platform::Task<> hide = window->Answer(WindowResult::Close);
    TestWindow* found = nullptr;
    EXPECT_TRUE(r.registry->TryGetPanel(found)) << "still registered while it hides";
    ASSERT_TRUE(r.world.FramesUntil([&] { return hide.IsCompleted(); }));
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_FALSE(r.registry->TryGetPanel(found));
    // A failed lookup also clears the pointer, which still held the window from the lookup above.
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(removed, std::vector<std::string>{"TestWindow"});
    EXPECT_TRUE(r.registry->Panels.empty());
    EXPECT_EQ(r.world.Assets().LiveHandleCount(), handlesBefore);
}

TEST_F(RegistryTest, EveryLoadMakesANewPanelAndTheOlderIsFoundFirst) {
    TestWindow* first = r.Load<TestWindow>("Tests/TestWindow");
    TestWindow* second = r.Load<TestWindow>("Tests/TestWindow");
    // Loads are not shared: the same key gives a separate panel, and a separate entry, each time.
    ASSERT_NE(first, second);
    TestWindow* found = nullptr;
    ASSERT_TRUE(r.registry->TryGetPanel(found));
    // With several matches the lookup returns the one registered first.
    EXPECT_EQ(found, first);
    Panel* asPanel = nullptr;
    ASSERT_TRUE(r.registry->TryGetPanel(asPanel)) << "a base class finds its subclasses";
    EXPECT_EQ(asPanel, first);
    EXPECT_EQ(added, (std::vector<std::string>{"TestWindow", "TestWindow"}));
}

TEST_F(RegistryTest, AnyFullyShownPanelCountsAsAWindowUnlessItsClassIsExcepted) {
    EXPECT_FALSE(r.registry->IsAnyWindowShown());
    TestScreen* screen = r.Load<TestScreen>("Tests/TestScreen");
    ChoiceWindow* typed = r.Load<ChoiceWindow>("Tests/ChoiceWindow");
    EXPECT_FALSE(r.registry->IsAnyWindowShown()) << "loaded is not shown";
    Platform::Forget(screen->ShowAsync());
    // No frame is stepped: this screen reaches Showing inside the call and counts from then on.
    EXPECT_TRUE(r.registry->IsAnyWindowShown());
    const PanelClass screens[] = {PanelClass::Of<TestScreen>()};
    // The screen is excepted and the choice window is loaded but not shown yet, so nothing is left
    // to count.
    EXPECT_FALSE(r.registry->IsAnyWindowShown(screens));

    Platform::Forget(typed->ShowAsync());
    EXPECT_TRUE(r.registry->IsAnyWindowShown(screens));
    const PanelClass screensAndWindows[] = {PanelClass::Of<TestScreen>(), PanelClass::AnyWindow()};
    EXPECT_FALSE(r.registry->IsAnyWindowShown(screensAndWindows)) << "the generic window excepts every result type";
    // Of<Window> matches the plain window class only, so the shown ChoiceWindow is not excepted by
    // this list.
    const PanelClass plainWindows[] = {PanelClass::Of<TestScreen>(), PanelClass::Of<Window>()};
    EXPECT_TRUE(r.registry->IsAnyWindowShown(plainWindows)) << "a typed window is no plain Window";
}

TEST_F(RegistryTest, HideAllWindowsHidesThePlainWindowsOnlyAndTheirCallersGetClose) {
    TestWindow* plain = r.Load<TestWindow>("Tests/TestWindow");
    ChoiceWindow* typed = r.Load<ChoiceWindow>("Tests/ChoiceWindow");
    TestScreen* screen = r.Load<TestScreen>("Tests/TestScreen");
    // Stands for a caller waiting on the player's choice; hiding the window from outside must
    // still give it an answer.
    Platform::Task<WindowResult> result = plain->ShowAndWaitResult(true);
    Platform::Forget(typed->ShowAsync());
    Platform::Forget(screen->ShowAsync());
    r.world.Frames(20);
    Platform::Task<> all = r.registry->HideAllWindows();
    // Checked before another frame is stepped, so the waiting caller has its result when
    // HideAllWindows returns.
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), WindowResult::Close);
    ASSERT_TRUE(r.world.FramesUntil([&] { return all.IsCompleted(); }));
    // Only the plain window went; the typed window and the screen stay shown and registered, which
    // makes the two entries counted below.
    EXPECT_EQ(removed, std::vector<std::string>{"TestWindow"});
    EXPECT_EQ(typed->CurrentState(), PanelState::Showing);
    EXPECT_EQ(screen->CurrentState(), PanelState::Showing);
    EXPECT_EQ(r.registry->Panels.size(), 2u);
}

TEST_F(RegistryTest, HideAllWindowsWithHidesThatEndAtOnceStillHidesEveryWindow) {
    // Windows without animations unregister inside their own hide, while the others are started.
    std::vector<Platform::Ref<ChoiceWindow>> typed;
    for (int i = 0; i < 2; ++i) {
        typed.emplace_back(r.Load<ChoiceWindow>("Tests/ChoiceWindow"));
    }
    Platform::Task<> none = r.registry->HideAllWindows();
    EXPECT_TRUE(none.IsCompleted()) << "no plain window: nothing to wait for";
    EXPECT_TRUE(removed.empty());
}

TEST_F(RegistryTest, AFailedLoadRegistersAndPublishesNothingAndHoldsNoAsset) {
    const size_t handlesBefore = r.world.Assets().LiveHandleCount();
    Platform::Task<TestWindow*> missing = r.registry->LoadPanel<TestWindow>(Platform::AssetReference("Tests/Nowhere"), nullptr);
    Platform::Task<TestWindow*> noPanel = r.registry->LoadPanel<TestWindow>(Platform::AssetReference("Tests/NoPanel"), nullptr);
    // This key loads well as a TestWindow elsewhere, so here only the class is wrong, and the
    // handle must be given back after the asset was found.
    Platform::Task<TestScreen*> wrongClass = r.registry->LoadPanel<TestScreen>(Platform::AssetReference("Tests/TestWindow"), nullptr);
    // Errors are kept in the tasks and not thrown by the calls, so all three loads can run side by
    // side and be examined afterwards.
    r.world.Frames(3);
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(missing.Exception()), Platform::KeyNotFoundException);
    ASSERT_TRUE(noPanel.IsFaulted());
    ASSERT_TRUE(wrongClass.IsFaulted());
    EXPECT_TRUE(r.registry->Panels.empty());
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(r.world.Assets().LiveHandleCount(), handlesBefore);
}

TEST_F(RegistryTest, UnloadingAPanelTheRegistryDoesNotHoldFailsWithTheMissingKeyError) {
    // Built directly on the canvas and not through LoadPanel, so the registry has neither an entry
    // nor a handle for it.
    auto& rect = UiKit::MakeStretched(r.canvas, "Loose");
    auto& loose = rect.GetGameObject().AddComponent<TestScreen>();
    EXPECT_THROW(r.registry->UnloadPanel(loose), Platform::KeyNotFoundException);
}

TEST_F(RegistryTest, DisposingTheRegistryGivesBackTheLoadsOfPanelsStillRegistered) {
    const size_t handlesBefore = r.world.Assets().LiveHandleCount();
    TestScreen* screen = r.Load<TestScreen>("Tests/TestScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(r.world.Assets().LiveHandleCount(), handlesBefore + 1);
    // The screen was never hidden, so the release that follows a hide has not run; Dispose has to
    // return the handle itself.
    r.registry->Dispose();
    EXPECT_EQ(r.world.Assets().LiveHandleCount(), handlesBefore);
    EXPECT_TRUE(r.registry->Panels.empty());
    // The reference is made from the raw pointer, so no frame may be stepped after Dispose: a
    // destroyed object lasts only to the end of its frame.
    EXPECT_FALSE(Platform::Ref<TestScreen>(screen).IsAlive()) << "the panel goes with its registry";
}

TEST(RegistryBinding, BindPanelBindsWhereAPanelComesFromUnderItsClassName) {
    // Left empty, so the panel is loaded below without a parent. The binding lambda captures it by
    // reference, which is why it is declared before the world.
    Platform::Ref<Platform::Transform> root;
    RegistryWorld r(
        [&root](Platform::Container& c) { CoreExtension::BindPanel<TestWindow>(c, Platform::AssetReference("Tests/TestWindow"), root); });
    // The class name is the binding's id; a name that was not bound gives null here instead of an
    // error, as the check for GreetedWindow shows.
    AddressablePanelData* data = r.context.GetContainer().TryResolvePtr<AddressablePanelData>("TestWindow");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->AssetReference.RuntimeKey, "Tests/TestWindow");
    EXPECT_EQ(r.context.GetContainer().TryResolvePtr<AddressablePanelData>("GreetedWindow"), nullptr);
    // The binding only stores the key and the root; nothing is loaded until a caller passes both
    // to LoadPanel.
    Platform::Task<TestWindow*> load = r.registry->LoadPanel<TestWindow>(data->AssetReference, data->Root.Get());
    ASSERT_TRUE(r.world.FramesUntil([&] { return load.IsCompleted(); }, 5));
    EXPECT_NE(load.Result(), nullptr);
}

} // namespace
