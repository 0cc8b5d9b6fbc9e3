/*
 * Feeds an Input with queued mouse, touch, key, text and wheel events and checks the state it
 * reports afterwards. A test plays a frame by queueing events, calling Update, and reading the
 * result, so anything queued shows up only after the next Update. The mouse tests follow the left
 * button and finger 0 in both directions, since either can stand in for the other. The last tests
 * register callbacks that Update itself runs, and which may queue events for that same frame.
 */
#include "platform/input/Input.h"

#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

// What the first touch and the left button look like in one input frame.
struct FrameView {
    int touches;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
    bool down;
    bool held;
    bool up;
};

// Copies the frame's state into a plain value so that a table row can state it whole. Without a
// touch the phase stays Began and both vectors stay empty, so those three mean something only when
// touches is above zero.
FrameView View(const Input& input) {
    FrameView v{input.TouchCount(),
                TouchPhase::Began,
                {},
                {},
                input.GetMouseButtonDown(MouseButton::Left),
                input.GetMouseButton(MouseButton::Left),
                input.GetMouseButtonUp(MouseButton::Left)};
    // GetTouch throws for an index past the last touch, so the count has to be checked first.
    if (input.TouchCount() > 0) {
        const Touch& t = input.GetTouch(0);
        v.phase = t.phase;
        v.position = t.position;
        v.delta = t.deltaPosition;
    }
    return v;
}

TEST(InputMouseAsTouch, LeftButtonDrivesTheFirstTouchThroughItsPhases) {
    Input input;
    struct Step {
        const char* what;
        std::function<void(Input&)> queue;
        FrameView expected;
    };
    // All rows run on one Input, so their order matters: each delta is measured from the position
    // the row before left. The move from {10,20} to {15,28} gives {5,8}, and the release at
    // {20,30}, coming from {18,30}, still reports {2,0} along with Ended.
    const std::vector<Step> steps = {
        {"press",
         [](Input& i) { i.QueueMouseButton(MouseButton::Left, true, glm::vec2(10, 20)); },
         {1, TouchPhase::Began, {10, 20}, {0, 0}, true, true, false}},
        {"still", [](Input&) {}, {1, TouchPhase::Stationary, {10, 20}, {0, 0}, false, true, false}},
        {"move",
         [](Input& i) {
             i.QueueMouseMove({15, 28});
         },
         {1, TouchPhase::Moved, {15, 28}, {5, 8}, false, true, false}},
        {"two moves add up",
         [](Input& i) {
             // Moves within one frame merge into one delta: {15,28} to {16,28} to {18,30} gives
             // {1,0} plus {2,2}, which is {3,2}.
             i.QueueMouseMove({16, 28});
             i.QueueMouseMove({18, 30});
         },
         {1, TouchPhase::Moved, {18, 30}, {3, 2}, false, true, false}},
        {"release",
         [](Input& i) { i.QueueMouseButton(MouseButton::Left, false, glm::vec2(20, 30)); },
         {1, TouchPhase::Ended, {20, 30}, {2, 0}, false, false, true}},
        {"gone", [](Input&) {}, {0, TouchPhase::Began, {}, {}, false, false, false}},
        {"hover moves no touch",
         [](Input& i) {
             // With the button up, a move changes only MousePosition, which is checked after the
             // loop.
             i.QueueMouseMove({50, 60});
         },
         {0, TouchPhase::Began, {}, {}, false, false, false}},
    };
    for (const Step& step : steps) {
        step.queue(input);
        input.Update();
        const FrameView v = View(input);
        // Adds the row's name to the message of a check that fails below.
        SCOPED_TRACE(step.what);
        EXPECT_EQ(v.touches, step.expected.touches);
        // Rows without a touch hold only placeholder values here, and GetTouch(0) would throw for
        // them.
        if (step.expected.touches > 0) {
            EXPECT_EQ(v.phase, step.expected.phase);
            EXPECT_EQ(v.position, step.expected.position);
            EXPECT_EQ(v.delta, step.expected.delta);
            EXPECT_EQ(input.GetTouch(0).fingerId, 0);
        }
        EXPECT_EQ(v.down, step.expected.down);
        EXPECT_EQ(v.held, step.expected.held);
        EXPECT_EQ(v.up, step.expected.up);
    }
    EXPECT_EQ(input.MousePosition(), glm::vec2(50, 60));
}

TEST(InputMouseAsTouch, PressAndReleaseInOneFrameAreBothSeen) {
    Input input;
    // Both button edges fall into one frame, yet a touch has a single phase per frame. The button
    // therefore reports down and up together, while the touch shows Began now and keeps Ended for
    // the next frame.
    input.QueueMouseButton(MouseButton::Left, true, glm::vec2(5, 5));
    input.QueueMouseButton(MouseButton::Left, false, glm::vec2(7, 5));
    input.Update();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(7, 5));
    // The up edge was already reported one frame earlier, so the touch trails the button here.
    EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left));

    // An ended touch is listed for exactly one frame, then dropped.
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputMouseAsTouch, FingerZeroOfATouchSourceIsTheLeftButton) {
    Input input;
    // The mapping also runs the other way: finger 0 sets the mouse position and presses the left
    // button.
    input.QueueTouch(0, TouchPhase::Began, {3, 4});
    input.Update();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), glm::vec2(3, 4));
    ASSERT_EQ(input.TouchCount(), 1);

    input.QueueTouch(0, TouchPhase::Ended, {3, 9});
    input.Update();
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    // The touch can still be read at index 0 in the frame in which it ends.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputMouseAsTouch, SwitchedOffTheMouseLeavesTouchesAlone) {
    // The option cuts both directions: the mouse press creates no touch, and finger 0 at {9,9}
    // later leaves the mouse at {1,1}.
    Input input(InputOptions{.mouseIsFirstTouch = false});
    input.QueueMouseButton(MouseButton::Left, true, glm::vec2(1, 1));
    input.Update();
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(input.TouchCount(), 0);

    input.QueueTouch(0, TouchPhase::Began, {9, 9});
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.MousePosition(), glm::vec2(1, 1));
}

TEST(InputTouches, SeveralFingersKeepTheirOrderAndIds) {
    Input input;
    input.QueueTouch(0, TouchPhase::Began, {1, 1});
    input.QueueTouch(3, TouchPhase::Began, {2, 2});
    input.Update();
    ASSERT_EQ(input.TouchCount(), 2);
    // The index is the place in the list, while fingerId is the number the source gave, so finger
    // 3 sits at index 1.
    EXPECT_EQ(input.GetTouch(1).fingerId, 3);

    input.QueueTouch(0, TouchPhase::Ended, {1, 1});
    input.QueueTouch(3, TouchPhase::Moved, {4, 2});
    input.Update();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Moved);

    // Finger 0 ended a frame ago, so finger 3 slides to index 0. Nothing was queued for it, hence
    // Stationary, and startPosition stays {2,2} although it has moved to {4,2}.
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).startPosition, glm::vec2(2, 2));
    EXPECT_THROW(input.GetTouch(1), ArgumentOutOfRangeException);
}

TEST(InputTouches, AFingerLiftedAndPressedAgainInOneFrameStartsANewTouchNextFrame) {
    Input input;
    input.QueueTouch(2, TouchPhase::Began, {1, 1});
    input.Update();
    input.QueueTouch(2, TouchPhase::Ended, {1, 1});
    // The new press has to wait, because the old touch needs this frame to show Ended. Began at
    // {8,8} follows one Update later, without any further event.
    input.QueueTouch(2, TouchPhase::Began, {8, 8});
    input.Update();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(8, 8));
}

TEST(InputTouches, DurationCountsTheFramesTime) {
    Input input;
    input.QueueTouch(0, TouchPhase::Began, {1, 1});
    input.Update(0.5f);
    input.Update(0.25f);
    input.Update(0.25f);
    // The frame in which the touch began doesn't count: 0.25 + 0.25 = 0.5, and the first 0.5 is
    // left out.
    EXPECT_FLOAT_EQ(input.GetTouch(0).duration, 0.5f);
}

TEST(InputKeys, DownHeldUpAndText) {
    Input input;
    input.QueueKey(KeyCode::F8, true);
    input.QueueText("Пр");
    // Text queued in several pieces is joined in order and lasts for one Update.
    input.QueueText("ok");
    input.Update();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F8));
    EXPECT_TRUE(input.GetKey(KeyCode::F8));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::F8));
    EXPECT_TRUE(input.AnyKeyDown());
    EXPECT_EQ(input.InputString(), "Пр"
                                   "ok");

    // With no new event the key stays held, but its down edge and the text are gone.
    input.Update();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::F8));
    EXPECT_TRUE(input.GetKey(KeyCode::F8));
    EXPECT_TRUE(input.InputString().empty());

    input.QueueKey(KeyCode::F8, false);
    input.QueueKey(KeyCode::Escape, false); // never down: nothing
    input.Update();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::F8));
    EXPECT_FALSE(input.GetKey(KeyCode::F8));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
}

TEST(InputKeys, NamesParseForScripts) {
    EXPECT_EQ(Enums::Parse<KeyCode>("F8"), KeyCode::F8);
    EXPECT_EQ(Enums::Parse<KeyCode>("Escape"), KeyCode::Escape);
    EXPECT_EQ(Enums::Parse<KeyCode>("Alpha7"), KeyCode::Alpha7);
    // Parsing is case-sensitive unless the second argument is true, and an unknown name gives
    // nullopt instead of throwing.
    EXPECT_EQ(Enums::Parse<KeyCode>("q"), std::nullopt);
    EXPECT_EQ(Enums::Parse<KeyCode>("q", true), KeyCode::Q);
    EXPECT_EQ(Enums::NameOf(KeyCode::Backspace), "Backspace");
}

TEST(InputMisc, WheelAndAccelerometer) {
    Input input;
    EXPECT_EQ(input.Acceleration(), glm::vec3(0.0f));
    input.SetAcceleration({0.0f, -1.0f, 0.2f});
    input.QueueMouseWheel({0, 1});
    // Wheel steps add up within a frame, {0,1} + {0,2} = {0,3}, and return to zero at the next
    // Update.
    input.QueueMouseWheel({0, 2});
    input.Update();
    EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 3));
    EXPECT_EQ(input.Acceleration(), glm::vec3(0.0f, -1.0f, 0.2f));
    input.Update();
    EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 0));
}

TEST(InputSources, RunInOrderAndMayRemoveThemselves) {
    Input input;
    std::vector<std::string> calls;
    // The number sets the order: -10 runs before 10, although it is added later.
    Disposable late = input.AddSource([&](Input&) { calls.push_back("late"); }, 10);
    // Declared before it is assigned, because the callback captures it by reference to dispose of
    // its own registration.
    Disposable self;
    self = input.AddSource(
        [&](Input& i) {
            calls.push_back("early");
            i.QueueKey(KeyCode::A, true);
            // Removal in the middle of a run must not disturb the rest: "late" still runs in this
            // Update, and only "early" is absent from the next.
            self.Dispose();
        },
        -10);
    input.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
    // What a source queues is applied in the same phase.
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    input.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late", "late"}));
}

TEST(InputSources, AThrowingSourceIsLoggedAndTheOthersRun) {
    Input input;
    int after = 0;
    Disposable bad = input.AddSource([](Input&) { throw std::runtime_error("broken device"); });
    Disposable good = input.AddSource([&](Input&) { ++after; });
    input.Update();
    input.Update();
    // Reaches 2 only if the exception escapes neither Update nor the loop over the sources.
    EXPECT_EQ(after, 2);
}

} // namespace
} // namespace Platform
