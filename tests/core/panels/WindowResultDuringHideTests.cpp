// A window's first result wins also when a second control is pressed while the window is still
// fading out: the caller, who waits for the whole hide, gets the first.
#include "tests/core/support/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace CoreUiTests;

namespace {

TEST(WindowResultDuringHide, ASecondButtonPressedDuringTheHideDoesNotChangeTheResult) {
    struct Case {
        const char* name;
        WindowResult first;
        WindowResult second;
    };
    const Case cases[] = {{"Ok, then Close", WindowResult::Ok, WindowResult::Close},
                          {"Close, then Ok", WindowResult::Close, WindowResult::Ok}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryWorld r;
        TestWindow* window = r.Load<TestWindow>("Tests/TestWindow"); // fades over 0.2 s
        ASSERT_NE(window, nullptr);
        Platform::Task<WindowResult> result = window->ShowAndWaitResult(false);
        ASSERT_TRUE(r.world.FramesUntil([&] { return window->CurrentState() == PanelState::Showing; }));

        Platform::Forget(window->Answer(c.first));
        r.world.Frames(2);
        ASSERT_EQ(window->CurrentState(), PanelState::Hiding);
        ASSERT_FALSE(result.IsCompleted());
        Platform::Forget(window->Answer(c.second));

        ASSERT_TRUE(r.world.FramesUntil([&] { return result.IsCompleted(); }));
        EXPECT_EQ(result.Result(), c.first);
    }
}

} // namespace
