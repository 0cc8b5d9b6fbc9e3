/*
 * Checks how cancelling a token source reaches callbacks, linked sources, timers and suspended
 * coroutines. The tests hand tokens to callbacks or to awaits, cancel the source, and mostly look
 * at the result before another frame runs, because cancellation is expected to act inside
 * Cancel(). Frames are stepped by hand through the fixture, so timed cancellations depend on the
 * deltas passed in and not on real time. Where a coroutine was cancelled in a wait, more frames
 * follow to show that nothing resumes it a second time.
 */
#include "AsyncTestSupport.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Testing {
namespace {

using CancellationTest = AsyncTest;

TEST_F(CancellationTest, CancelRunsRegistrationsSynchronouslyInOrder) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    std::vector<std::string> calls;
    CancellationRegistration a = token.Register([&] { calls.push_back("a"); });
    CancellationRegistration b = token.Register([&] { calls.push_back("b"); });
    CancellationRegistration c = token.Register([&] { calls.push_back("c"); });
    // Taking out the middle one shows that a removal neither stops the callbacks behind it nor
    // changes the order of a and c.
    b.Dispose();
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_TRUE(token.CanBeCanceled());
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);

    source.Cancel(); // a second cancel does nothing
    EXPECT_EQ(calls.size(), 2u);
    // Registering on a cancelled token runs the callback inside Register.
    CancellationRegistration late = token.Register([&] { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");
    EXPECT_FALSE(late.IsActive());
}

TEST_F(CancellationTest, CallbacksMayChangeRegistrationsWhileCancelling) {
    CancellationTokenSource source;
    std::vector<std::string> calls;
    // Both handles are declared before the first callback because it captures them by reference;
    // they are filled in only after it is registered.
    CancellationRegistration second;
    CancellationRegistration self;
    CancellationRegistration first = source.Token().Register([&] {
        calls.push_back("first");
        second.Dispose(); // removed before its turn: not called
        self.Dispose();
    });
    second = source.Token().Register([&] { calls.push_back("second"); });
    self = source.Token().Register([&] { calls.push_back("self"); });
    // The exception must not leave Cancel() or keep later callbacks from running: it ends up in
    // the log as an error and the next callback still gets its turn.
    CancellationRegistration thrower = source.Token().Register([&] {
        calls.push_back("thrower");
        throw std::runtime_error("callback broke");
    });
    CancellationRegistration last = source.Token().Register([&] {
        calls.push_back("last");
        // Disposing its own registration while it runs is safe.
        last.Dispose();
        // Registering on a source that is in the middle of cancelling still leads to a call before
        // Cancel() returns, so this entry is expected last in the list.
        source.Token().RegisterForever([&] { calls.push_back("added during cancel"); });
    });
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower", "last", "added during cancel"}));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "callback broke"));
}

TEST_F(CancellationTest, DisposeDropsRegistrationsAndEndsCancellation) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    int calls = 0;
    token.RegisterForever([&] { ++calls; });
    CancellationRegistration kept = token.Register([&] { ++calls; });
    source.Dispose();
    EXPECT_TRUE(source.IsDisposed());
    EXPECT_FALSE(token.CanBeCanceled());
    // After Dispose() a cancel has no effect: the dropped callbacks stay uncalled and the token
    // does not turn cancelled.
    source.Cancel();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(token.IsCancellationRequested());
    source.Dispose(); // idempotent
    // The handle outlives the registration it stood for, so disposing it now has nothing left to
    // remove and must simply return.
    kept.Dispose();
}

TEST_F(CancellationTest, TheLastSourceGoneWithoutACancelFreesForeverCallbacks) {
    // A forever callback holds its token's state; with no source left it can never run, so the
    // state and what the callback captures must go (a subscription tied to a servant's token did
    // not, and leaked at every quit).
    auto captured = std::make_shared<int>(0);
    // The shared pointer is moved into the callback below, which makes the callback its sole
    // owner. The weak pointer therefore expires exactly when the callback itself is destroyed.
    std::weak_ptr<int> watch = captured;
    CancellationToken token;
    {
        // The optional lets the test end the source at a chosen point while the token and the
        // registration are still alive.
        std::optional<CancellationTokenSource> source;
        source.emplace();
        token = source->Token();
        token.RegisterForever([held = std::move(captured)] { ++*held; });
        CancellationRegistration kept = token.Register([] {});
        // The token declared outside this block still exists when the weak pointer is checked, so
        // the release has to come from the last source going and cannot wait for the last token.
        source.reset();
        EXPECT_FALSE(token.CanBeCanceled());
        EXPECT_FALSE(kept.IsActive());
    }
    EXPECT_TRUE(watch.expired());

    // A source that is only copied away keeps its callbacks.
    int calls = 0;
    CancellationTokenSource outer;
    {
        // A copy shares its state with the original. When the copy goes at the end of this block,
        // outer still counts as a source, so the callback stays registered and runs on the later
        // cancel.
        CancellationTokenSource copy = outer;
        copy.Token().RegisterForever([&] { ++calls; });
    }
    outer.Cancel();
    EXPECT_EQ(calls, 1);
}

TEST_F(CancellationTest, TheNoneTokenNeverCancels) {
    CancellationToken none = CancellationToken::None();
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    // The callback would fail the test if it ran. A token that can never cancel keeps nothing,
    // which shows as a registration that is inactive from the start.
    CancellationRegistration registration = none.Register([] { FAIL(); });
    EXPECT_FALSE(registration.IsActive());

    CancellationToken orphan;
    {
        CancellationTokenSource source;
        // The same token changes its answer: it can be cancelled while its source lives and no
        // longer once the source has left the block.
        orphan = source.Token();
        EXPECT_TRUE(orphan.CanBeCanceled());
    }
    EXPECT_FALSE(orphan.CanBeCanceled()) << "no source left to cancel it";
}

TEST_F(CancellationTest, LinkedSourcesFollowAnyParent) {
    // Each round builds new parents and cancels just one of them, so every position in the list is
    // tried as the only trigger.
    for (int cancelled = 0; cancelled < 3; ++cancelled) {
        SCOPED_TRACE(cancelled);
        CancellationTokenSource parents[3];
        CancellationTokenSource linked =
            CancellationTokenSource::CreateLinked({parents[0].Token(), parents[1].Token(), parents[2].Token()});
        bool fired = false;
        linked.Token().RegisterForever([&] { fired = true; });
        parents[cancelled].Cancel();
        EXPECT_TRUE(fired);
        EXPECT_TRUE(linked.IsCancellationRequested());
    }
    CancellationTokenSource done;
    done.Cancel();
    // Linking to a parent that is already cancelled yields a source that starts out cancelled. The
    // None token beside it adds nothing and does no harm.
    EXPECT_TRUE(CancellationTokenSource::CreateLinked({CancellationToken::None(), done.Token()}).IsCancellationRequested());

    // A disposed linked source stops listening to its parents.
    CancellationTokenSource parent;
    CancellationTokenSource child = CancellationTokenSource::CreateLinked(std::vector<CancellationToken>{parent.Token()});
    child.Dispose();
    parent.Cancel();
    EXPECT_FALSE(child.IsCancellationRequested());
    // Cancelling the child leaves the parent alone.
    CancellationTokenSource parent2;
    CancellationTokenSource child2 = CancellationTokenSource::CreateLinked({parent2.Token()});
    child2.Cancel();
    EXPECT_FALSE(parent2.IsCancellationRequested());
}

TEST_F(CancellationTest, CancelAfterFollowsItsClock) {
    CancellationTokenSource scaled;
    CancellationTokenSource real;
    CancellationTokenSource now;
    // No clock is given here, and the checks below expect this deadline to follow scaled time.
    scaled.CancelAfter(0.3);
    real.CancelAfter(0.3, Clock::Realtime);
    // A delay of zero cancels inside the call, with no frame in between.
    now.CancelAfter(0);
    EXPECT_TRUE(now.IsCancellationRequested());
    // The clocks drift apart in this one frame: realtime reaches 0.4 and passes its 0.3 deadline,
    // while scaled time is only at 0.1.
    Frame(0.1, 0.1, 0.4);
    EXPECT_TRUE(real.IsCancellationRequested());
    EXPECT_FALSE(scaled.IsCancellationRequested());
    // The second call replaces the pending deadline. Scaled time is 0.1, so the new one is 0.4;
    // had the old 0.3 stayed in force, the source would be cancelled after the next two frames.
    scaled.CancelAfter(0.3); // restarted from now
    Frames(2, 0.1);
    EXPECT_FALSE(scaled.IsCancellationRequested());
    Frame(0.1);
    EXPECT_TRUE(scaled.IsCancellationRequested());
}

// Puts the different waits behind one coroutine, so the tests can loop over them by number. The
// two counters are references and must outlive the task; they tell a normal resumption from a
// cancelled one. Kinds 5 and 6 wait on the gate, the others on the scheduler. A number without a
// case would wait for nothing and count as a normal resumption.
Task<int> WaitAndCount(CancellationToken token, int& resumedNormally, int& canceled, int kind, TaskCompletionSource<> gate) {
    try {
        switch (kind) {
        case 0: co_await NextFrame(token); break;
        case 1: co_await DelayFrames(5, token); break;
        case 2: co_await Delay(10.0, Clock::Realtime, token); break;
        case 3: co_await WaitUntil([] { return false; }, token); break;
        case 4: co_await WaitForEndOfFrame(token); break;
        case 5: co_await gate.GetTask().WithCancellation(token); break;
        case 6: co_await gate.GetTask().WithTimeout(100.0, Clock::Unscaled, token); break;
        }
        ++resumedNormally;
        co_return 1;
    } catch (const OperationCanceledException&) {
        ++canceled;
        co_return -1;
    }
}

// Must equal the number of cases in WaitAndCount: a smaller value leaves waits untested, a larger
// one runs into a kind that does not wait.
constexpr int WaitKinds = 7;

TEST_F(CancellationTest, AWaitBoundToACancelledTokenEndsAtOnce) {
    CancellationTokenSource source;
    source.Cancel();
    for (int kind = 0; kind < WaitKinds; ++kind) {
        SCOPED_TRACE(kind);
        int normal = 0;
        int canceled = 0;
        TaskCompletionSource<> gate;
        gate.TrySetResult(); // even a finished task: the cancelled token wins
        Task<int> task = WaitAndCount(source.Token(), normal, canceled, kind, gate);
        ASSERT_TRUE(task.IsCompleted()) << "no suspension, no frame";
        EXPECT_EQ(canceled, 1);
        // Frames are run after completion to show that no wait was left behind that could still
        // resume the coroutine.
        Frames(2);
        EXPECT_EQ(normal, 0);
    }
}

TEST_F(CancellationTest, CancellingDuringAWaitResumesInsideCancelAndNeverNormally) {
    for (int kind = 0; kind < WaitKinds; ++kind) {
        SCOPED_TRACE(kind);
        CancellationTokenSource source;
        int normal = 0;
        int canceled = 0;
        TaskCompletionSource<> gate;
        Task<int> task = WaitAndCount(source.Token(), normal, canceled, kind, gate);
        EXPECT_FALSE(task.IsCompleted());
        source.Cancel();
        EXPECT_EQ(canceled, 1) << "resumed inside Cancel()";
        ASSERT_TRUE(task.IsCompleted());
        // Matters for kinds 5 and 6: the awaited result arrives after the cancellation and must
        // not resume the coroutine again.
        gate.TrySetResult();
        // Six frames of one second would be enough for NextFrame, DelayFrames(5) and the end of
        // frame wait to fall due. The 10 second delay and the 100 second timeout are not reached,
        // so for those the pending count of 0 is what proves they were removed.
        Frames(6, 1.0);
        EXPECT_EQ(normal, 0);
        EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
    }
}

// A scene object whose coroutines await with its destruction token.
class Turret {
public:
    // The list is kept by reference and must outlive the turret; the test reads it after the
    // turret is gone.
    explicit Turret(std::vector<std::string>& log) : _log(log) {}
    ~Turret() { _alive = false; }

    // To be called while the turret still exists: the cancelled loop unwinds inside this call, so
    // its frame is finished before the members go.
    void Destroy() { _destroyed.Cancel(); }
    CancellationToken DestroyToken() const { return _destroyed.Token(); }

    // Nothing here catches the cancellation. The exception thrown out of the delay is what leaves
    // the endless loop, and it makes the task canceled instead of faulted.
    Task<> FireLoop() {
        while (true) {
            co_await Delay(0.5, DestroyToken());
            // Touches members: must never run once the turret is gone.
            EXPECT_TRUE(_alive);
            _log.push_back("shot " + std::to_string(++_shots));
        }
    }

private:
    std::vector<std::string>& _log;
    CancellationTokenSource _destroyed;
    int _shots = 0;
    bool _alive = true;
};

TEST_F(CancellationTest, ADestroyedObjectsCoroutinesEndAtTheirSuspensionPoint) {
    std::vector<std::string> shots;
    auto turret = std::make_unique<Turret>(shots);
    Task<> loop = turret->FireLoop();
    Frames(2, 0.5);
    EXPECT_EQ(shots, (std::vector<std::string>{"shot 1", "shot 2"}));
    turret->Destroy();
    EXPECT_TRUE(loop.IsCanceled()) << "the loop ended inside Destroy";
    turret.reset();
    // Two more seconds would bring four more shots if the delay were still pending.
    Frames(4, 0.5);
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_TRUE(failures.empty());
}

// The source is taken by value, so the coroutine frame holds its own handle for as long as it
// waits.
Task<int> SlowValue(TaskCompletionSource<int> source) { co_return co_await source.GetTask(); }

TEST_F(CancellationTest, WithTimeoutEndsWithTimeoutOrTheResult) {
    TaskCompletionSource<int> late;
    Task<int> timed = SlowValue(late).WithTimeout(0.5, Clock::Realtime);
    // Realtime goes to 0.3 and then 0.6, crossing the 0.5 limit in the second frame. The other
    // clocks only reach 0.2, so a timeout on the wrong clock would not fire.
    Frame(0.1, 0.1, 0.3);
    EXPECT_FALSE(timed.IsCompleted());
    Frame(0.1, 0.1, 0.3);
    ASSERT_TRUE(timed.IsFaulted());
    EXPECT_THROW(timed.Result(), TimeoutException);

    TaskCompletionSource<int> quick;
    Task<int> inTime = quick.GetTask().WithTimeout(0.5);
    quick.TrySetResult(4);
    EXPECT_EQ(inTime.Result(), 4);
    // Time runs past the limit after the result has arrived; the timeout must not replace a
    // finished result.
    Frames(2, 1.0);
    EXPECT_EQ(inTime.Result(), 4);
    // With a timeout of zero a finished task still wins, while an unfinished one, as below, times
    // out without any frame.
    EXPECT_TRUE(FromResult(1).WithTimeout(0).IsCompletedSuccessfully());
    Task<int> expired = late.GetTask().WithTimeout(0);
    EXPECT_THROW(expired.Result(), TimeoutException);
}

TEST_F(CancellationTest, WithCancellationLeavesTheInnerTaskRunning) {
    TaskCompletionSource<int> source;
    CancellationTokenSource cancel;
    Task<int> bound = source.GetTask().WithCancellation(cancel.Token());
    cancel.Cancel();
    EXPECT_TRUE(bound.IsCanceled());
    EXPECT_FALSE(source.IsCompleted());
    // Only the wrapper was cancelled. The source is still open and accepts its result afterwards.
    source.TrySetResult(1);
    EXPECT_TRUE(source.GetTask().IsCompletedSuccessfully());
}

} // namespace
} // namespace Platform::Testing
