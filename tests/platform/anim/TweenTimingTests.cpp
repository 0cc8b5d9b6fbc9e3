/*
 * Checks which value a tween writes at a given time, and when its callbacks fire. Tests advance
 * the engine by hand in fixed steps, 0.25 s by default, so expected values follow from simple
 * arithmetic, and mostly use a linear ease to keep it that way. Delays, loops, direction, clocks
 * and jumps are covered first on the fixture's float, then vectors, colours and rotations. A tween
 * moves only when ticked or when a call such as Goto, Rewind or Complete applies a position at
 * once.
 */
#include "TweenTestSupport.h"

#include "platform/base/Color.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Platform {
namespace {

using Testing::TweenTest;
using TweenTiming = TweenTest;

TEST_F(TweenTiming, LinearFloatReachesItsEndAndDies) {
    auto tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Record("complete"));
    EXPECT_FLOAT_EQ(value, 0.0f) << "nothing moves before the tween phase";
    const float expected[] = {2.5f, 5.0f, 7.5f, 10.0f};
    for (float e : expected) {
        EXPECT_TRUE(tween.IsActive());
        Frame(0.25f);
        EXPECT_FLOAT_EQ(value, e);
    }
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(tween.IsActive());
    // An extra frame after the end shows that completion is not reported twice.
    Frame();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuadAndCanBeChanged) {
    FloatTo(1.0f, 1.0f);
    Frame(0.5f);
    // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, while InQuad below gives 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(value, 0.75f);

    // The first tween is only halfway and would keep writing the same value, so it has to go
    // before the second one starts.
    engine.KillAll();
    engine.SetDefaultEase(Ease::InQuad);
    value = 0.0f;
    FloatTo(1.0f, 1.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTiming, CurveEase) {
    // The curve rises from 0 to 0.5 instead of 1. Halfway it yields 0.25, so the value is 2.5; at
    // the end it yields 0.5, so the value stops at 5, short of the requested 10.
    FloatTo(10.0f, 2.0f).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f));
    Frame(1.0f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f) << "the curve's last value is where it ends";
}

TEST_F(TweenTiming, StartValueIsReadWhenTheDelayEnds) {
    int updates = 0;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
    Frame(0.25f);
    EXPECT_EQ(updates, 0);
    value = 6.0f; // moved by someone else while the tween waits
    // The total is 0.75 s, of which 0.5 s is delay. The start is read as 6, leaving 4 to go, and a
    // quarter of that gives 7. Time beyond the delay is carried into the tween, not dropped.
    Frame(0.5f);  // 0.25 s into the tween
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_EQ(updates, 1);
}

// State expected after the given seconds of a 1 s tween from 0 to 10. A loop count of -1 never
// ends, and 0 plays once.
struct LoopCase {
    int loops;
    LoopType type;
    float elapsed;
    float expected;
    bool active;
};

TEST_F(TweenTiming, LoopsRestartAndYoyo) {
    // In a yoyo, odd-numbered passes counted from zero run backwards. At 1.25 s the second pass is
    // a quarter done, so 10 - 2.5 = 7.5. Two passes end at 0 and three end at 10.
    const LoopCase cases[] = {
        {2, LoopType::Restart, 1.25f, 2.5f, true}, {2, LoopType::Restart, 2.0f, 10.0f, false}, {2, LoopType::Yoyo, 0.5f, 5.0f, true},
        {2, LoopType::Yoyo, 1.25f, 7.5f, true},    {2, LoopType::Yoyo, 2.0f, 0.0f, false},     {3, LoopType::Yoyo, 3.0f, 10.0f, false},
        {-1, LoopType::Yoyo, 9.5f, 5.0f, true},    {-1, LoopType::Restart, 9.5f, 5.0f, true},  {0, LoopType::Restart, 1.0f, 10.0f, false},
    };
    for (const auto& c : cases) {
        value = 0.0f;
        int steps = 0;
        auto tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        // The margin guards against an extra frame from rounding in t; an elapsed time of 1.25
        // plays five frames.
        for (float t = 0.0f; t < c.elapsed - 1e-4f; t += 0.25f) {
            Frame(0.25f);
        }
        EXPECT_NEAR(value, c.expected, 1e-4f) << c.loops << " loops, yoyo " << (c.type == LoopType::Yoyo) << " at " << c.elapsed;
        EXPECT_EQ(tween.IsActive(), c.active) << c.loops << " loops at " << c.elapsed;
        // The cast drops the unfinished loop, so 9.5 s expects nine step completions.
        EXPECT_EQ(steps, static_cast<int>(c.elapsed)) << "one step completion per finished loop";
        // Unfinished and endless cases are still running here. Left alive, they would write to
        // value during the next case and call back into a steps variable that no longer exists.
        tween.Kill();
    }
}

TEST_F(TweenTiming, OneLongFrameCrossesSeveralLoops) {
    int steps = 0;
    auto tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(5).OnStepComplete([&] { ++steps; });
    // A single tick covers three whole loops and half of the fourth, and must still report each
    // step. The variants called with false below measure within one loop: 0.5 s elapsed of 1 s,
    // against 3.5 s of 5 s in total.
    Frame(3.5f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(tween.CompletedLoops(), 3);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_NEAR(tween.Elapsed(), 3.5f, 1e-4f);
    EXPECT_NEAR(tween.Elapsed(false), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(tween.Duration(), 5.0f);
    EXPECT_FLOAT_EQ(tween.Duration(false), 1.0f);
}

TEST_F(TweenTiming, UnscaledAndScaledClocks) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    engine.Value(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    engine.Value(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
    // The first argument is scaled time and the second unscaled, so only the tween marked unscaled
    // moves.
    engine.Tick(0.0f, 0.5f); // the game's time scale is 0
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTiming, OwnTimeScale) {
    auto tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(2.0f);
    // At double speed, 0.25 s counts as 0.5 s, which is half of the way to 10.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    tween.SetTimeScale(0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(tween.IsPlaying()) << "a stopped clock does not pause the tween";
}

TEST_F(TweenTiming, ZeroDurationCompletesInTheFirstTweenPhase) {
    auto tween = FloatTo(4.0f, 0.0f).OnComplete(Record("complete"));
    EXPECT_TRUE(events.empty()) << "callbacks attached after creation must still run";
    // Even a tick of no time must finish a tween of no length.
    engine.Tick(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, ZeroDurationYoyoGoesThereAndBack) {
    value = 1.0f;
    int steps = 0;
    // Both passes happen in one frame, so the value ends where it began; the step count is what
    // shows that the trip to 4 and back took place.
    FloatTo(4.0f, 0.0f).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Frame();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenTiming, PlayBackwardsRewindsThenPauses) {
    auto tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnRewind(Record("rewind")).OnComplete(Record("complete"));
    Frames(2); // halfway
    tween.PlayBackwards();
    EXPECT_TRUE(tween.IsBackwards());
    Frame();
    EXPECT_FLOAT_EQ(value, 2.5f);
    // The first of these frames reaches the start. The other two show that the rewind is reported
    // once and that the tween stays paused there instead of being killed.
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"rewind"});
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenTiming, PlayBackwardsAtTheStartStillReportsTheRewind) {
    // A hide asked for before the show played a single frame must not wait for ever.
    auto tween = FloatTo(10.0f, 1.0f).SetDelay(0.5f).SetAutoKill(false).OnRewind(Record("rewind"));
    tween.Restart();
    tween.PlayBackwards();
    // The tween is at its start and still inside its delay, and no time passes, yet this tick must
    // report the rewind.
    engine.Tick(0.0f, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"rewind"});
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTiming, RestartReplaysWithItsDelay) {
    auto tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false).OnComplete(Record("complete"));
    // Six frames are 1.5 s: 0.5 s of delay plus the 1 s tween. Auto-kill is off so that there is
    // still a tween to restart.
    Frames(6);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());

    tween.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f) << "restart goes back to the start value read the first time";
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.0f) << "waits its delay again";
    Frames(4);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "complete"}));

    // Passing false skips the delay, so a single frame already gives 2.5.
    tween.Restart(false);
    Frame();
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTiming, PlayForwardOnACompleteTweenDoesNothing) {
    auto tween = FloatTo(10.0f, 0.5f).SetAutoKill(false).OnComplete(Record("complete"));
    Frames(2);
    // The tween is already at its end, so playing forward must neither start it again nor report a
    // second completion.
    tween.PlayForward();
    Frames(2);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenTiming, RewindGoesToTheStartAndPauses) {
    auto tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnRewind(Record("rewind"));
    Frames(2);
    // Unlike PlayBackwards, this applies the start value and reports the rewind inside the call,
    // with no frame needed.
    tween.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"rewind"});
    EXPECT_FALSE(tween.IsPlaying());
    tween.Rewind();
    EXPECT_EQ(events.size(), 1u) << "already at the start";
    tween.Play();
    Frame();
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTiming, CompleteAndGoto) {
    auto tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Record("complete"));
    // Goto leaves the tween paused unless its second argument is true, as in the next call.
    tween.Goto(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f) << "Goto applies at once, even before the first frame";
    EXPECT_FALSE(tween.IsPlaying());
    tween.Goto(0.75f, true);
    EXPECT_TRUE(tween.IsPlaying());
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, CompletingAnEndlessTweenFinishesItsLoop) {
    auto tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete(Record("complete"));
    // The second yoyo pass is under way and heads for 0, so completing ends there and not at 10.
    Frames(5); // 1.25 s: on the way back
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(TweenTiming, FromAndRelative) {
    value = 3.0f;
    // Swaps the ends: the tween starts at 10 and returns to the current 3, so a quarter of the way
    // is 10 - 0.25 * 7 = 8.25.
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).From();
    Frame();
    EXPECT_FLOAT_EQ(value, 8.25f) << "from 10 back to 3";

    value = 3.0f;
    // The previous tween has three quarters left and would compete for the same value.
    engine.KillAll();
    // Relative makes the end an offset from the start: 3 + 2 = 5.
    FloatTo(2.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    Frames(4);
    EXPECT_FLOAT_EQ(value, 5.0f);

    value = 3.0f;
    // An explicit start replaces the current value of 3, and the end stays at 2: a quarter of the
    // way from 6 gives 5.
    FloatTo(2.0f, 1.0f).SetEase(Ease::Linear).From(6.0f);
    Frame();
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTiming, VectorsAndColoursInterpolateLinearly) {
    glm::vec3 position(0.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    engine.To<glm::vec3>([&] { return position; }, [&](glm::vec3 v) { position = v; }, glm::vec3(4, -8, 2), 1.0f).SetEase(Ease::Linear);
    engine.To<glm::vec4>([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    Color tint = Color::White().WithAlpha(0.0f);
    engine.To<Color>([&] { return tint; }, [&](Color c) { tint = c; }, Color::Red(), 1.0f).SetEase(Ease::Linear);
    // A quarter of the way, components are multiples of 0.25, which floats hold exactly, so plain
    // equality works below. Alpha is interpolated like the other channels.
    Frame();
    EXPECT_EQ(position, glm::vec3(1, -2, 0.5f));
    EXPECT_EQ(colour, glm::vec4(0.75f, 0.75f, 1.0f, 0.25f));
    EXPECT_EQ(tint, Color(1.0f, 0.75f, 0.75f, 0.25f));
}

TEST_F(TweenTiming, RotationsTakeTheShortestArc) {
    glm::quat rotation(1, 0, 0, 0);
    const glm::quat end = glm::angleAxis(glm::radians(270.0f), glm::vec3(0, 1, 0)); // same as -90
    engine.To<glm::quat>([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, end, 1.0f).SetEase(Ease::Linear);
    // Halfway along the short arc is -45 degrees; the long way round would give 135.
    Frames(2);
    const glm::quat expected = glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(rotation, expected)), 1.0f, 1e-5f);
    Frames(2);
    EXPECT_NEAR(std::abs(glm::dot(rotation, end)), 1.0f, 1e-6f);
}

TEST_F(TweenTiming, DelayedCall) {
    engine.DelayedCall(0.6f, Record("called"));
    // Two frames reach 0.5 s, short of 0.6 s. The third passes it at 0.75 s, so the call comes in
    // the first frame at or after its time.
    Frames(2);
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"called"});
}

} // namespace
} // namespace Platform
