/*
 * Checks that coroutines tied to a Lifetime stop when that lifetime ends and do not touch their
 * owner afterwards. A test starts a coroutine, which runs to its first wait, then binds it with
 * StartTask or OwnedBy and ends the lifetime, directly or by destroying the owner. The journal
 * lives outside the owner, so it can be read after the owner is gone and shows any resumption that
 * came too late. Frames are then run past the point where the waits would have been due.
 */
#include "AsyncTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Testing {
namespace {

using LifetimeTest = AsyncTest;

// A non-scene owner: its coroutines write into the object, so a resumption after it is gone
// would be a use-after-free the sanitizer build reports.
class Walker {
public:
    // The journal is held by reference and must outlive the walker.
    explicit Walker(std::vector<std::string>& journal) : _journal(journal) {}

    Task<> WaitThenStep(double seconds) {
        // Lives in the coroutine frame, so frameGone turns true when the frame is destroyed and
        // not merely when the task is marked canceled.
        DestroyFlag flag(frameGone);
        co_await Delay(seconds);
        _steps.push_back("stepped");
        _journal.push_back("stepped");
    }
    Task<int> WaitFor(Task<int> result) {
        const int value = co_await result;
        _steps.push_back("got " + std::to_string(value));
        _journal.push_back("got " + std::to_string(value));
        co_return value;
    }
    // A child coroutine of its own, awaited without a token.
    Task<> Child() {
        co_await Delay(1.0);
        _steps.push_back("child");
        _journal.push_back("child");
    }
    // Awaits a coroutine that is itself waiting, so ending the owner has to reach two frames, of
    // which only the outer one was given to StartTask.
    Task<> Parent() {
        co_await Child();
        _steps.push_back("parent");
        _journal.push_back("parent");
    }
    // Swallows the cancellation and tries to wait again.
    Task<> Stubborn() {
        try {
            co_await Delay(1.0);
        } catch (const OperationCanceledException&) {
            _journal.push_back("caught");
        }
        // Once the owner has ended, this wait must end the coroutine as well, so the line after it
        // is not reached.
        co_await NextFrame();
        _journal.push_back("waited again");
    }

    bool frameGone = false;
    Lifetime life; // last: ends before the other members go

private:
    std::vector<std::string>& _journal;
    std::vector<std::string> _steps;
};

TEST_F(LifetimeTest, AnOwnedTaskEndsWithItsOwnerAndNeverResumes) {
    std::vector<std::string> journal;
    TaskCompletionSource<int> result;

    // Each case suspends in a different kind of wait: on the clock, on a result from outside, and
    // on a child coroutine.
    struct Case {
        const char* name;
        Task<> (*start)(Walker&, TaskCompletionSource<int>&);
    };
    const Case cases[] = {
        {"delay", [](Walker& w, TaskCompletionSource<int>&) { return w.WaitThenStep(2.0); }},
        {"result", [](Walker& w, TaskCompletionSource<int>& r) -> Task<> { co_await w.WaitFor(r.GetTask()); }},
        {"child", [](Walker& w, TaskCompletionSource<int>&) { return w.Parent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Task<> task;
        {
            auto walker = std::make_unique<Walker>(journal);
            task = c.start(*walker, result);
            // The coroutine is already suspended in its first wait at this point; binding has to
            // reach a wait that began earlier.
            walker->life.StartTask(task);
            Frame();
            walker.reset();
        }
        EXPECT_TRUE(task.IsCompleted());
        // 130 frames of 1/60 second are about 2.17 seconds, past the 2 second delay of the first
        // case and the 1 second delay of the child.
        Frames(130);
        // Completes the source that the second case was waiting on, now that its walker is gone;
        // the journal must stay empty.
        result.TrySetResult(7);
        Frames(2);
        EXPECT_TRUE(journal.empty());
        // A source that has its result cannot be waited on again, so the next case gets a new one.
        result = TaskCompletionSource<int>();
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(LifetimeTest, AnOwnedWaitEndsInsideEndAndTheFrameIsFreed) {
    std::vector<std::string> journal;
    Walker walker(journal);
    Task<> task = walker.WaitThenStep(2.0);
    walker.life.StartTask(task);
    EXPECT_FALSE(walker.frameGone);

    walker.life.End();
    // Checked before any frame runs: End() itself must destroy the coroutine frame and not leave
    // that to the scheduler.
    EXPECT_TRUE(walker.frameGone);
    EXPECT_TRUE(task.IsCanceled());
    Frames(200);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifetimeTest, AResultAwaitedByAnOwnedTaskIsDroppedWithTheOwner) {
    std::vector<std::string> journal;
    TaskCompletionSource<int> result;
    auto walker = std::make_unique<Walker>(journal);
    Task<int> task = walker->WaitFor(result.GetTask());
    walker->life.StartTask(task);
    walker.reset();
    EXPECT_TRUE(task.IsCanceled());
    result.TrySetResult(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifetimeTest, TheChildTaskItAwaitsEndsToo) {
    std::vector<std::string> journal;
    auto walker = std::make_unique<Walker>(journal);
    // Bound after both frames suspended: the binding goes down to the child.
    walker->life.StartTask(walker->Parent());
    walker.reset();
    // Two seconds of frames, twice the child's delay, so a child that was still waiting would have
    // written to the journal.
    Frames(120);
    EXPECT_TRUE(journal.empty());

    // Bound first: the child awaited later is bound when it is awaited.
    walker = std::make_unique<Walker>(journal);
    // The walker comes in as a parameter and not as a capture. Parameters are stored in the
    // coroutine frame, while captures would stay in the lambda object, a temporary that is gone
    // after this statement.
    Task<> late = [](Walker& w) -> Task<> {
        co_await NextFrame();
        co_await w.Parent();
    }(*walker);
    walker->life.StartTask(late);
    // One frame takes the coroutine past NextFrame and into Parent, so the child is suspended by
    // the time the walker is destroyed.
    Frame();
    walker.reset();
    Frames(120);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(late.IsCanceled());
}

TEST_F(LifetimeTest, ACaughtCancellationCannotWaitAgain) {
    std::vector<std::string> journal;
    auto walker = std::make_unique<Walker>(journal);
    Task<> task = walker->Stubborn();
    walker->life.StartTask(task);
    walker.reset();
    // The handler runs once inside the reset, while the wait after it produces no entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"caught"}));
    EXPECT_TRUE(task.IsCanceled());
    Frames(3);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(LifetimeTest, StartingOnAnEndedLifetimeEndsTheTaskAtOnce) {
    std::vector<std::string> journal;
    Walker walker(journal);
    walker.life.End();
    // The coroutine body still runs up to its delay, as nothing ties it to the lifetime yet. Only
    // StartTask on the next line ends it and frees the frame.
    Task<> task = walker.WaitThenStep(1.0);
    walker.life.StartTask(task);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(walker.frameGone);
    EXPECT_TRUE(failures.empty());
}

TEST_F(LifetimeTest, AFailureOfAnOwnedTaskIsLoggedAndASuccessIsUntouched) {
    Lifetime life;
    Task<int> fine = [](int v) -> Task<int> {
        co_await NextFrame();
        co_return v;
    }(5);
    life.StartTask(fine);
    // Nobody awaits this task, so its exception can only surface through StartTask, which reports
    // it to the failure observer.
    life.StartTask([]() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("owned broke");
    }());
    Frame();
    ASSERT_EQ(fine.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(fine.Result(), 5);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message, "owned broke");
}

TEST_F(LifetimeTest, AnExplicitTokenStillCancelsOneWaitAlone) {
    Lifetime life;
    CancellationTokenSource step;
    std::vector<std::string> journal;
    Task<> task = [](CancellationToken token, std::vector<std::string>& out) -> Task<> {
        try {
            co_await Delay(5.0, token);
        } catch (const OperationCanceledException&) {
            out.push_back("step canceled");
        }
        co_await NextFrame();
        out.push_back("went on");
    }(step.Token(), journal);
    life.StartTask(task);
    // Cancels the delay only. The lifetime is still running, so after catching this the coroutine
    // may wait again, unlike one whose owner has ended.
    step.Cancel();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"step canceled", "went on"}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(LifetimeTest, OwnedByKeepsTheTaskAwaitable) {
    auto life = std::make_unique<Lifetime>();
    // OwnedBy binds the task and gives it back, so it can be awaited elsewhere while the lifetime
    // still decides when it ends.
    Task<> load = OwnedBy(*life, [](double s) -> Task<> { co_await Delay(s); }(1.0));
    bool ended = false;
    Task<> waiter = [](Task<> t, bool& done) -> Task<> {
        try {
            co_await t;
        } catch (const OperationCanceledException&) {
            done = true;
        }
    }(load, ended);
    // The waiter is not owned by anything. It sees the end of the load as an ordinary
    // cancellation, catches it and finishes successfully.
    life.reset();
    EXPECT_TRUE(load.IsCanceled());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(waiter.IsCompletedSuccessfully());
}

TEST_F(LifetimeTest, AWeakRefReadsAsGoneOnceTheLifetimeEnds) {
    struct Owner {
        int value = 4;
        Lifetime life;
    };
    auto owner = std::make_unique<Owner>();
    WeakRef<Owner> weak = owner->life.Weak(owner.get());
    ASSERT_TRUE(weak);
    EXPECT_EQ(weak->value, 4);
    // Taken while the owner exists and read after it is gone: the token must not depend on the
    // owner's memory, and it reads cancelled because the lifetime ended.
    CancellationToken token = weak.Token();
    owner.reset();
    EXPECT_FALSE(weak);
    EXPECT_EQ(weak.Get(), nullptr);
    EXPECT_TRUE(token.IsCancellationRequested());
    // A default reference never had an owner and tests false as well.
    EXPECT_FALSE(WeakRef<Owner>());
}

TEST_F(LifetimeTest, AddedItemsEndWithTheLifetimeInOrder) {
    std::vector<int> ended;
    {
        Lifetime life;
        life.Add([&] { ended.push_back(1); });
        // Items added directly and handles passed through AddTo share one list, so they end in the
        // order they were added.
        Disposable::Create([&] { ended.push_back(2); }).AddTo(life);
        EXPECT_TRUE(ended.empty());
    }
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
    Lifetime gone;
    gone.End();
    // An ended lifetime keeps nothing; the item runs inside Add().
    gone.Add([&] { ended.push_back(3); });
    EXPECT_EQ(ended.back(), 3);
}

} // namespace
} // namespace Platform::Testing
