/*
 * Checks the order in which Input publishes focus, pause, resume and quit events, and what they do
 * to the Engine it is attached to. The fixture joins the two and records each event together with
 * the engine's suspended state at that moment. Tests then call the lifecycle methods directly or
 * schedule them through ScriptedInput, whose steps are fed as the engine runs frames. One test
 * leaves the engine out to show that quitting works without it.
 */
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

std::vector<std::string> Names(const std::vector<AppEvent>& events) {
    std::vector<std::string> out;
    for (AppEvent e : events) {
        // The dereference relies on every event having a name.
        out.emplace_back(*Enums::NameOf(e));
    }
    return out;
}

class LifecycleFixture : public ::testing::Test {
protected:
    LifecycleFixture() {
        input.Attach(*engine);
        sub = input.OnApplicationEvent().Subscribe([this](const AppEvent& e) {
            events.push_back(e);
            // The engine is already suspended when "paused" is heard and not yet when "resumed" is.
            suspendedWhenHeard.push_back(engine->IsSuspended());
        });
    }
    ~LifecycleFixture() override {
        // The subscription and the attachment end before the engine is destroyed. This body runs
        // before any member is destroyed, so input still exists when the engine goes.
        sub.Dispose();
        input.Detach();
        engine.reset();
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Engine::Scope engineScope{*engine};
    Input input;
    Input::Scope inputScope{input};
    std::vector<AppEvent> events;
    std::vector<bool> suspendedWhenHeard;
    Disposable sub;
};

TEST_F(LifecycleFixture, BackgroundAndBackKeepTheDesignedOrder) {
    struct Case {
        const char* what;
        std::function<void(Input&)> act;
        std::vector<std::string> expected;
    };
    // The rows share one Input, and each starts from the state the last one left. Repeating
    // EnterBackground publishes nothing because nothing changes. Focus that arrives while paused
    // is remembered and published after Resumed, which is why the restore row yields two events.
    const std::vector<Case> cases = {
        {"to the background", [](Input& i) { i.EnterBackground(); }, {"FocusLost", "Paused"}},
        {"again: nothing", [](Input& i) { i.EnterBackground(); }, {}},
        {"focus arriving before the restore waits for it", [](Input& i) { i.SetFocus(true); }, {}},
        {"restore", [](Input& i) { i.SetPaused(false); }, {"Resumed", "FocusGained"}},
        {"pause of a focused app loses focus first", [](Input& i) { i.SetPaused(true); }, {"FocusLost", "Paused"}},
        {"foreground", [](Input& i) { i.EnterForeground(); }, {"Resumed", "FocusGained"}},
        {"focus only", [](Input& i) { i.SetFocus(false); }, {"FocusLost"}},
        {"focus back", [](Input& i) { i.SetFocus(true); }, {"FocusGained"}},
    };
    for (const Case& c : cases) {
        // Leaves only this row's events to compare, while the state of input carries over.
        events.clear();
        c.act(input);
        EXPECT_EQ(Names(events), c.expected) << c.what;
    }
}

TEST_F(LifecycleFixture, PausedSuspendsTheEngineAndResumedLiftsIt) {
    input.EnterBackground();
    EXPECT_TRUE(engine->IsSuspended());
    // One entry for FocusLost and one for Paused: both are heard before the suspension takes hold.
    EXPECT_EQ(suspendedWhenHeard, (std::vector<bool>{false, false}));
    // RunFrames returns the frames really run, which is none while suspended.
    EXPECT_EQ(engine->RunFrames(3), 0);

    suspendedWhenHeard.clear();
    input.EnterForeground();
    EXPECT_FALSE(engine->IsSuspended());
    // Resumed and FocusGained are both heard with the suspension already lifted.
    EXPECT_EQ(suspendedWhenHeard, (std::vector<bool>{false, false}));
    EXPECT_EQ(engine->RunFrames(2), 2);
}

TEST_F(LifecycleFixture, LosingFocusCancelsTheTouchAndReleasesTheButton) {
    input.QueueMouseButton(MouseButton::Left, true, glm::vec2(5, 5));
    // The first frame shows Began, the second Stationary.
    engine->RunFrames(2);
    ASSERT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.SetFocus(false);
    // The button is released inside SetFocus, without a frame, whereas the touch turns Cancelled
    // only in the next one and disappears in the one after.
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    engine->RunFrames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Cancelled);
    engine->RunFrames(1);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(LifecycleFixture, QuitIsPublishedByTheEnginesQuitNotification) {
    int quits = 0;
    Disposable q = input.OnQuit().Subscribe([&] { ++quits; });
    ScriptedInput script(input);
    // The delay counts from zero, so the quit falls into the second of the five frames, and it is
    // published once.
    script.Quit(1);
    engine->RunFrames(5);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(engine->HasQuit());
    EXPECT_EQ(Names(events), (std::vector<std::string>{"Quit"}));
}

TEST(InputLifecycleDetached, QuitWithoutAnEngineIsPublishedAtOnce) {
    Input input;
    std::vector<AppEvent> events;
    Disposable sub = input.OnApplicationEvent().Subscribe([&](const AppEvent& e) { events.push_back(e); });
    // No engine is attached, so the event is out before the call returns, without an Update.
    input.RequestQuit();
    EXPECT_EQ(Names(events), (std::vector<std::string>{"Quit"}));
}

TEST_F(LifecycleFixture, ScriptedLifecycleStepsRunInTheirFrame) {
    ScriptedInput script(input);
    script.Focus(false, 0).Focus(true, 1).Background(2);
    engine->RunFrames(1);
    EXPECT_EQ(Names(events), (std::vector<std::string>{"FocusLost"}));
    engine->RunFrames(1);
    EXPECT_EQ(Names(events), (std::vector<std::string>{"FocusLost", "FocusGained"}));
    // The first of these five frames runs the Background step, which suspends the engine, so the
    // other four don't run.
    EXPECT_EQ(engine->RunFrames(5), 1);
    EXPECT_TRUE(engine->IsSuspended());
    // Background adds a second FocusLost because step 1 had given the focus back.
    EXPECT_EQ(Names(events), (std::vector<std::string>{"FocusLost", "FocusGained", "FocusLost", "Paused"}));
    input.EnterForeground();
    EXPECT_EQ(engine->RunFrames(1), 1);
}

} // namespace
} // namespace Platform
