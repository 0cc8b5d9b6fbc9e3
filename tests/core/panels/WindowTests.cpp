// Windows: the result a caller gets, when it gets it, and what a window that goes without a
// result gives (its dismissal result, never a success).
#include "tests/core/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CoreUiTests;

namespace {

// GoogleTest builds a new fixture for each test, so the registry, the canvas and the windows
// loaded through r do not carry over from one test to the next.
struct WindowTest : ::testing::Test {
    RegistryWorld r;
};

TEST_F(WindowTest, TheCallerResumesWithTheResultAsSoonAsTheHideStarts) {
    TestWindow* window = r.Load<TestWindow>("Tests/TestWindow");
    ASSERT_NE(window, nullptr);
    // With true the task ends as the hide starts; with false it ends after the whole hide.
    Platform::Task<WindowResult> result = window->ShowAndWaitResult(true);
    r.world.Frames(20);
    ASSERT_EQ(window->CurrentState(), PanelState::Showing);
    Platform::Task<> answer = window->Answer(WindowResult::Close);
    // No frame runs between Answer and this check, so the caller's result has to complete inside
    // the Answer call. The task that Answer returned is still open, because it covers the fade-out
    // too.
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), WindowResult::Close);
    EXPECT_EQ(window->CurrentState(), PanelState::Hiding);
    EXPECT_FALSE(answer.IsCompleted());
    ASSERT_TRUE(r.world.FramesUntil([&] { return answer.IsCompleted(); }));
}

TEST_F(WindowTest, AWindowHiddenWithoutAResultGivesItsDismissalResult) {
    struct Case {
        const char* how;
        std::function<void(Panel&)> end;
    };
    const Case cases[] = {
        {"hidden directly", [](Panel& w) { Platform::Forget(w.HideAsync()); }},
        {"destroyed", [](Panel& w) { w.GetGameObject().Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Both windows are loaded anew for each case, since the pass before has hidden or
        // destroyed its pair. One caller waits for the start of the hide and the other for its
        // end, so both kinds of wait meet both ways of going.
        TestWindow* plain = r.Load<TestWindow>("Tests/TestWindow");
        ChoiceWindow* typed = r.Load<ChoiceWindow>("Tests/ChoiceWindow");
        Platform::Task<WindowResult> plainResult = plain->ShowAndWaitResult(true);
        Platform::Task<Choice> typedResult = typed->ShowAndWaitResult(false);
        r.world.Frames(20);
        c.end(*plain);
        c.end(*typed);
        ASSERT_TRUE(r.world.FramesUntil([&] { return plainResult.IsCompleted() && typedResult.IsCompleted(); }));
        EXPECT_EQ(plainResult.Result(), WindowResult::Close);
        EXPECT_EQ(typedResult.Result(), Choice::Leave);
    }
}

TEST_F(WindowTest, AWindowDestroyedBeforeItsShowEndedAlsoGivesTheDismissalResult) {
    TestWindow* window = r.Load<TestWindow>("Tests/TestWindow");
    Platform::Task<WindowResult> result = window->ShowAndWaitResult(true);
    r.world.Frames(2);
    window->GetGameObject().Destroy();
    ASSERT_TRUE(r.world.FramesUntil([&] { return result.IsCompleted(); }, 30));
    EXPECT_EQ(result.Result(), WindowResult::Close);
}

TEST_F(WindowTest, AResultGivenBeforeTheWindowIsDestroyedIsKept) {
    ChoiceWindow* window = r.Load<ChoiceWindow>("Tests/ChoiceWindow");
    Platform::Task<Choice> result = window->ShowAndWaitResult(false); // waits for the whole hide
    r.world.Frames(20);
    // Retry is stored before the window goes. The dismissal result of this type is Leave, so
    // reading Leave at the end would mean that the destruction had overwritten the answer.
    Platform::Forget(window->Answer(Choice::Retry));
    window->GetGameObject().Destroy(); // mid-hide
    ASSERT_TRUE(r.world.FramesUntil([&] { return result.IsCompleted(); }, 30));
    EXPECT_EQ(result.Result(), Choice::Retry);
}

// A game class written the short way: it owns its task and awaits a window's result.
class Asker final : public Platform::Component {
public:
    // The component owns neither the window nor the journal. The journal has to outlive it, since
    // the test reads it after the owner is destroyed.
    Asker(ChoiceWindow& window, std::vector<std::string>& journal) : _window(&window), _journal(journal) {}
    void Start() override { StartTask(Ask()); }

private:
    Platform::Task<> Ask() {
        const Choice choice = co_await _window->ShowAndWaitResult(true);
        // The first step after the wait writes into a member. A coroutine resumed after its
        // component is gone would touch freed memory here, so the wait has to end together with
        // the owner.
        _asked.push_back(static_cast<int>(choice));
        _journal.push_back("answered " + std::to_string(static_cast<int>(choice)));
    }
    ChoiceWindow* _window;
    std::vector<std::string>& _journal;
    std::vector<int> _asked;
};

TEST_F(WindowTest, AnOwnerDestroyedWhileAwaitingAWindowResultNeverResumes) {
    ChoiceWindow* window = r.Load<ChoiceWindow>("Tests/ChoiceWindow");
    std::vector<std::string> journal;
    Platform::GameObject& holder = r.canvas.CreateChild("Asker");
    holder.AddComponent<Asker>(*window, journal);
    r.world.Frames(20);
    ASSERT_EQ(window->CurrentState(), PanelState::Showing);

    holder.Destroy();
    r.world.Frames(2);
    // The window is not the asker's: it stays up and is answered and unloaded as usual.
    EXPECT_EQ(window->CurrentState(), PanelState::Showing);
    Platform::Task<> answer = window->Answer(Choice::Keep);
    ASSERT_TRUE(r.world.FramesUntil([&] { return answer.IsCompleted(); }));
    r.world.Frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(r.registry->Panels.empty());

    // Undisturbed, the same class gets its answer.
    ChoiceWindow* next = r.Load<ChoiceWindow>("Tests/ChoiceWindow");
    Platform::GameObject& patient = r.canvas.CreateChild("Patient");
    patient.AddComponent<Asker>(*next, journal);
    r.world.Frames(20);
    // Ask waits with true, so it resumes inside this Answer call and the journal can be compared
    // without running a frame. Retry has the value 1, hence "answered 1".
    Platform::Forget(next->Answer(Choice::Retry));
    EXPECT_EQ(journal, (std::vector<std::string>{"answered 1"}));
}

TEST_F(WindowTest, TheFirstResultWinsAndEveryCallerGetsIt) {
    ChoiceWindow* window = r.Load<ChoiceWindow>("Tests/ChoiceWindow");
    Platform::Task<Choice> first = window->ShowAndWaitResult(false);
    Platform::Task<Choice> second = window->ShowAndWaitResult(true);
    Platform::Forget(window->Answer(Choice::Retry));
    Platform::Task<> late = window->Answer(Choice::Keep);
    EXPECT_TRUE(late.IsCompleted()) << "a second result does not hide again";
    ASSERT_TRUE(r.world.FramesUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
    EXPECT_EQ(first.Result(), Choice::Retry);
    EXPECT_EQ(second.Result(), Choice::Retry);
}

TEST_F(WindowTest, InitializeForgetsAStoredResult) {
    TestWindow* window = r.Load<TestWindow>("Tests/TestWindow");
    Platform::Forget(window->ShowAsync());
    // Answering through a hide that someone else already started keeps the window registered.
    Platform::Forget(window->Answer(WindowResult::Ok));
    EXPECT_TRUE(window->HasResult());
    // Since the first result wins, an Ok left in place would beat an answer given in a later show.
    window->Initialize();
    EXPECT_FALSE(window->HasResult());
}

} // namespace
