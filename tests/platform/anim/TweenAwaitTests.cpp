/*
 * Checks how a coroutine waiting on a tween ends: normally, or by OperationCanceledException. Each
 * test passes the awaiting task through Observe, which writes the ending into a string, then moves
 * things on with frames, a kill, a token or the engine's destruction. Where no frame is played
 * between that trigger and the check, the waiter has to resume inside the triggering call itself.
 * An empty outcome means the wait is still pending.
 */
#include "TweenTestSupport.h"

#include "platform/anim/TweenAwait.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/TaskCompletionSource.h"

namespace Platform {
namespace {

using Testing::TweenTest;
using TweenAwaiting = TweenTest;

// Awaits the task and records how it ended.
Task<> Observe(Task<> task, std::string& outcome) {
    // Nothing is written before the wait ends, and exceptions of other types are not caught here,
    // so they never look like a normal ending.
    try {
        co_await task;
        outcome = "done";
    } catch (const OperationCanceledException&) {
        outcome = "cancelled";
    }
}

TEST_F(TweenAwaiting, CompletesWithTheTweenInsideTheTweenPhase) {
    std::string outcome;
    auto tween = FloatTo(1.0f, 0.5f).OnComplete(Record("complete"));
    auto observer = Observe(AwaitTween(tween), outcome);
    // A frame is 0.25 s, so the 0.5 s tween is halfway here and completes in the second frame.
    Frame();
    EXPECT_TRUE(outcome.empty());
    Frame();
    EXPECT_EQ(outcome, "done");
    EXPECT_EQ(events, std::vector<std::string>{"complete"}) << "OnComplete runs before the awaiter resumes";
}

TEST_F(TweenAwaiting, KillingAnAwaitedTweenEndsTheWaitAsCancelled) {
    std::string outcome;
    auto tween = FloatTo(1.0f, 1.0f);
    auto observer = Observe(AwaitTween(tween), outcome);
    tween.Kill();
    EXPECT_EQ(outcome, "cancelled");

    // The outcome still holds "cancelled" from the first half, so reading "done" proves a new
    // write: a completing kill counts as completion.
    auto completed = FloatTo(1.0f, 1.0f);
    auto second = Observe(AwaitTween(completed), outcome);
    completed.Kill(true);
    EXPECT_EQ(outcome, "done");
}

TEST_F(TweenAwaiting, DoneOrDeadTweensCompleteAtOnce) {
    std::string outcome;
    auto a = Observe(AwaitTween(Tween()), outcome);
    EXPECT_EQ(outcome, "done");
    outcome.clear();
    // Without auto-kill the tween stays active after its single 0.25 s frame. It has already
    // completed, so a wait for the next completion would hang.
    auto kept = FloatTo(1.0f, 0.25f).SetAutoKill(false);
    Frame();
    ASSERT_TRUE(kept.IsActive());
    auto b = Observe(AwaitTween(kept), outcome);
    EXPECT_EQ(outcome, "done");
}

// The value is what one 0.25 s frame leaves behind: 10 * 0.25 = 2.5 when the tween is killed, or
// the end value 10 when cancelling completes it.
struct CancelCase {
    TweenCancelBehaviour behaviour;
    const char* outcome;
    float value;
};

TEST_F(TweenAwaiting, CancellingTheTokenStopsTheTween) {
    const CancelCase cases[] = {
        {TweenCancelBehaviour::KillAndCancel, "cancelled", 2.5f},
        {TweenCancelBehaviour::Kill, "done", 2.5f},
        {TweenCancelBehaviour::Complete, "done", 10.0f},
    };
    for (const auto& c : cases) {
        value = 0.0f;
        std::string outcome;
        CancellationTokenSource source;
        auto tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
        auto observer = Observe(AwaitTween(tween, source.Token(), c.behaviour), outcome);
        Frame();
        source.Cancel();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_FALSE(tween.IsActive());
        Frame();
        EXPECT_FLOAT_EQ(value, c.value) << "a killed tween stays where it stood";
    }
}

TEST_F(TweenAwaiting, AnAlreadyCancelledTokenKillsAtOnce) {
    CancellationTokenSource source;
    source.Cancel();
    std::string outcome;
    auto tween = FloatTo(1.0f, 1.0f);
    // No behaviour is passed, so this also pins the default: kill the tween and report
    // cancellation.
    auto observer = Observe(AwaitTween(tween, source.Token()), outcome);
    EXPECT_EQ(outcome, "cancelled");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenAwaiting, FinishedWaitsLeaveNoRegistrationOnTheToken) {
    CancellationTokenSource source;
    for (int i = 0; i < 5; ++i) {
        std::string outcome;
        auto observer = Observe(AwaitTween(FloatTo(1.0f, 0.25f), source.Token()), outcome);
        Frame();
        EXPECT_EQ(outcome, "done");
    }
    // All five waits share one source, so a registration that outlived its wait would show up in
    // this count.
    EXPECT_EQ(source.Token().State()->RegistrationCount(), 0u);
}

TEST_F(TweenAwaiting, AGroupWaitsForAllAndACancellationKillsEveryone) {
    std::string outcome;
    auto a = FloatTo(1.0f, 0.25f);
    auto b = FloatTo(1.0f, 0.75f);
    auto all = Observe(AwaitTweens({a, b}), outcome);
    // After 0.5 s a has finished but b needs 0.75 s, so the group must still be pending.
    Frames(2);
    EXPECT_TRUE(outcome.empty());
    Frame();
    EXPECT_EQ(outcome, "done");

    CancellationTokenSource source;
    auto c = FloatTo(1.0f, 1.0f);
    auto d = FloatTo(1.0f, 1.0f);
    auto cancelled = Observe(AwaitTweens({c, d}, source.Token()), outcome);
    source.Cancel();
    EXPECT_EQ(outcome, "cancelled");
    EXPECT_FALSE(c.IsActive());
    EXPECT_FALSE(d.IsActive());
}

TEST_F(TweenAwaiting, NestedTweensCanBeAwaited) {
    std::string outcome;
    auto part = FloatTo(1.0f, 0.5f);
    auto sequence = engine.CreateSequence();
    sequence.Append(part).AppendInterval(1.0f);
    // The wait follows the part, not its sequence: the part ends at 0.5 s while the interval keeps
    // the sequence running until 1.5 s.
    auto observer = Observe(AwaitTween(part), outcome);
    Frames(2);
    EXPECT_EQ(outcome, "done");
    EXPECT_TRUE(sequence.IsActive());

    CancellationTokenSource source;
    auto other = FloatTo(1.0f, 1.0f);
    auto holder = engine.CreateSequence();
    holder.Append(other);
    auto second = Observe(AwaitTween(other, source.Token()), outcome);
    source.Cancel();
    EXPECT_EQ(outcome, "cancelled");
    EXPECT_TRUE(holder.IsActive()) << "the sequence owns its tweens";
}

TEST_F(TweenAwaiting, WaitsEndWhenTheEngineGoesAway) {
    std::string outcome;
    // Declared outside the block so that the coroutine is still alive, and can write its outcome,
    // while the engine is destroyed.
    Task<> observer;
    {
        TweenEngine local;
        observer = Observe(AwaitTween(local.Value(0.0f, 1.0f, 1.0f, [](float) {})), outcome);
    }
    EXPECT_EQ(outcome, "cancelled");
}

} // namespace
} // namespace Platform
