/*
 * Checks how TaskCompletionSource completes the task it hands out: which completion counts, when
 * waiters run, and what happens as copies of the source go away. Small coroutines suspend on the
 * source's task and write to a log or flag passed by reference. The tests then complete or drop
 * the source and read that record straight afterwards, with no frame driven, because waiters are
 * resumed inside the completing call.
 */
#include "AsyncTestSupport.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Testing {
namespace {

using CompletionSourceTest = AsyncTest;

enum class Op { Result, Exception, Canceled };

// Returns whether this call was the one that completed the source. The value becomes the result or
// part of the exception text, so a test can tell which call's data was kept; a cancellation
// ignores it.
bool Apply(TaskCompletionSource<int>& source, Op op, int value) {
    switch (op) {
    case Op::Result: return source.TrySetResult(value);
    case Op::Exception: return source.TrySetException(std::runtime_error("failed " + std::to_string(value)));
    case Op::Canceled: return source.TrySetCanceled();
    }
    return false;
}

TaskStatus StatusOf(Op op) {
    switch (op) {
    case Op::Result: return TaskStatus::Succeeded;
    case Op::Exception: return TaskStatus::Faulted;
    case Op::Canceled: return TaskStatus::Canceled;
    }
    return TaskStatus::Pending;
}

// Runs all nine ordered pairs. For Exception then Result, the second call returns false, the
// status stays Faulted and the message is still "failed 1", not "failed 2".
TEST_F(CompletionSourceTest, TheFirstCompletionWinsAndLaterOnesChangeNothing) {
    const Op ops[] = {Op::Result, Op::Exception, Op::Canceled};
    for (Op first : ops) {
        for (Op second : ops) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(first) << " then " << static_cast<int>(second));
            TaskCompletionSource<int> source;
            Task<int> task = source.GetTask();
            EXPECT_TRUE(Apply(source, first, 1));
            EXPECT_FALSE(Apply(source, second, 2));
            EXPECT_EQ(task.Status(), StatusOf(first));
            if (first == Op::Result) {
                EXPECT_EQ(task.Result(), 1);
            } else if (first == Op::Exception) {
                try {
                    (void)task.Result();
                    ADD_FAILURE() << "no exception";
                } catch (const std::runtime_error& error) {
                    EXPECT_STREQ(error.what(), "failed 1");
                }
            }
        }
    }
}

// The first entry is written during the call itself, since the coroutine runs up to its await
// before returning to the caller.
Task<> Waiter(Task<> task, std::vector<std::string>& log, std::string name) {
    log.push_back(name + " waits");
    co_await task;
    log.push_back(name + " resumed");
}

TEST_F(CompletionSourceTest, WaitersResumeInsideTheCompletingCallInAwaitOrder) {
    TaskCompletionSource<> source;
    std::vector<std::string> log;
    Task<> a = Waiter(source.GetTask(), log, "a");
    Task<> b = Waiter(source.GetTask(), log, "b");
    Task<> c = Waiter(source.GetTask(), log, "c");
    log.push_back("completing");
    EXPECT_TRUE(source.TrySetResult());
    log.push_back("completed");
    // The three "resumed" entries stand before "completed", so the waiters ran before TrySetResult
    // returned.
    EXPECT_EQ(
        log, (std::vector<std::string>{"a waits", "b waits", "c waits", "completing", "a resumed", "b resumed", "c resumed", "completed"}));
}

Task<> SetsAnotherFromItsContinuation(Task<> first, TaskCompletionSource<> second, std::vector<std::string>& log) {
    co_await first;
    log.push_back("first done");
    // Resumes the waiters of the second source before returning, so "tail resumed" is logged ahead
    // of "second set". Code after such a call must expect that other coroutines have already run.
    second.TrySetResult();
    log.push_back("second set");
}

TEST_F(CompletionSourceTest, AWaiterCompletingAnotherSourceResumesThatOneInline) {
    TaskCompletionSource<> first;
    TaskCompletionSource<> second;
    std::vector<std::string> log;
    Task<> chain = SetsAnotherFromItsContinuation(first.GetTask(), second, log);
    Task<> tail = Waiter(second.GetTask(), log, "tail");
    first.TrySetResult();
    EXPECT_EQ(log, (std::vector<std::string>{"tail waits", "first done", "tail resumed", "second set"}));
}

Task<> CatchCancel(Task<> task, bool& canceled) {
    try {
        co_await task;
    } catch (const OperationCanceledException&) {
        canceled = true;
    }
}

TEST_F(CompletionSourceTest, ASourceDroppedWithoutCompletingCancelsItsWaiters) {
    bool canceled = false;
    // Declared outside the block so that the task can still be examined once the last source is
    // gone.
    Task<> waiter;
    {
        TaskCompletionSource<> source;
        TaskCompletionSource<> copy = source;
        waiter = CatchCancel(source.GetTask(), canceled);
        { TaskCompletionSource<> moved = std::move(copy); }
        // The copy was moved into a local that has already died, which leaves one owner. Only when
        // that one goes at the end of the block is the task cancelled.
        EXPECT_FALSE(canceled) << "another copy still can complete it";
    }
    EXPECT_TRUE(canceled);
    // CatchCancel swallows the exception, so its own task succeeds although the awaited one was
    // cancelled.
    EXPECT_TRUE(waiter.IsCompletedSuccessfully());
}

TEST_F(CompletionSourceTest, CopiesShareOneTask) {
    TaskCompletionSource<int> source;
    TaskCompletionSource<int> copy = source;
    EXPECT_TRUE(copy == source);
    EXPECT_TRUE(copy.TrySetResult(3));
    EXPECT_TRUE(source.IsCompleted());
    EXPECT_EQ(source.GetTask().Result(), 3);
    EXPECT_TRUE(source.GetTask() == copy.GetTask());
}

TEST_F(CompletionSourceTest, AWaiterMayDropTheSourceWhileBeingResumed) {
    auto source = std::make_unique<TaskCompletionSource<int>>();
    int seen = 0;
    // Everything is passed as a parameter instead of being captured: parameters are kept in the
    // coroutine frame, while captures would die with the temporary lambda.
    auto waiter = [](Task<int> task, std::unique_ptr<TaskCompletionSource<int>>& owner, int& seen) -> Task<> {
        seen = co_await task;
        owner.reset();
    }(source->GetTask(), source, seen);
    Task<> second = [](Task<int> task, int& seen) -> Task<> { seen += co_await task; }(source->GetTask(), seen);
    // The first waiter stores 5 and destroys the source while this call is still running on it.
    // The second must nevertheless be resumed with the result, which gives 5 + 5 = 10.
    source->TrySetResult(5);
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(source, nullptr);
}

} // namespace
} // namespace Platform::Testing
