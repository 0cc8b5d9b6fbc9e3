/*
 * Drives WhenAll and WhenAny mostly with completion sources finished by hand, so each test fixes
 * which input ends first and checks the combined task straight after. Nearly everything happens
 * inside the calls, with no frame run. The last test instead feeds in coroutines that wait for a
 * frame, and there the fixture's Frame() moves them on.
 */
#include "AsyncTestSupport.h"

#include <stdexcept>
#include <vector>

namespace Platform::Testing {
namespace {

using WhenAllTest = AsyncTest;

TEST_F(WhenAllTest, AllCompleteMeansCompleteInsideTheCall) {
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{FromResult(1), FromResult(2), FromResult(3)});
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
    EXPECT_TRUE(WhenAll(CompletedTask(), FromResult(5)).IsCompletedSuccessfully());
}

TEST_F(WhenAllTest, WaitsForTheLastAndKeepsInputOrder) {
    TaskCompletionSource<int> a;
    TaskCompletionSource<int> b;
    // The sources sit at positions 0 and 2 with a finished task between them. Completing b before
    // a shows that results go by input position: {1, 0, 2}, not the order of arrival.
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{a.GetTask(), FromResult(0), b.GetTask()});
    b.TrySetResult(2);
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetResult(1);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 0, 2}));
}

TEST_F(WhenAllTest, AFailureOrCancellationEndsItAtOnce) {
    struct Case {
        const char* name;
        bool cancel;
        TaskStatus expected;
    };
    for (const Case& c : {Case{"failure", false, TaskStatus::Faulted}, Case{"cancellation", true, TaskStatus::Canceled}}) {
        SCOPED_TRACE(c.name);
        TaskCompletionSource<> slow;
        TaskCompletionSource<> broken;
        // The slow input comes first, so a WhenAll that merely waited for its inputs in turn would
        // still be pending at the status check below.
        Task<> all = WhenAll(std::vector<Task<>>{slow.GetTask(), broken.GetTask()});
        if (c.cancel) {
            broken.TrySetCanceled();
        } else {
            broken.TrySetException(std::runtime_error("broken"));
        }
        EXPECT_EQ(all.Status(), c.expected) << "without waiting for the slow one";
        EXPECT_FALSE(slow.IsCompleted());
        slow.TrySetResult(); // a late completion changes nothing
        EXPECT_EQ(all.Status(), c.expected);
        if (!c.cancel) {
            EXPECT_THROW(all.Result(), std::runtime_error);
        }
    }
    // An input that already failed decides even with others pending.
    TaskCompletionSource<> pending;
    Task<> all = WhenAll(pending.GetTask(), FromException(std::make_exception_ptr(std::runtime_error("early"))));
    EXPECT_TRUE(all.IsFaulted());
}

TEST_F(WhenAllTest, ATokenEndsItWithCancellation) {
    TaskCompletionSource<> pending;
    CancellationTokenSource cancel;
    Task<> all = WhenAll(std::vector<Task<>>{pending.GetTask()}, cancel.Token());
    EXPECT_FALSE(all.IsCompleted());
    cancel.Cancel();
    EXPECT_TRUE(all.IsCanceled());

    // Already cancelled: ends at once, even when the inputs are done.
    Task<> again = WhenAll(std::vector<Task<>>{CompletedTask()}, cancel.Token());
    EXPECT_TRUE(again.IsCanceled());
}

TEST_F(WhenAllTest, WhenAnyGivesTheIndexOfTheFirstToFinish) {
    TaskCompletionSource<int> a;
    TaskCompletionSource<int> b;
    TaskCompletionSource<int> c;
    Task<std::size_t> any = WhenAny(std::vector<Task<int>>{a.GetTask(), b.GetTask(), c.GetTask()});
    EXPECT_FALSE(any.IsCompleted());
    c.TrySetResult(3);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), 2u);
    a.TrySetResult(1);
    EXPECT_EQ(any.Result(), 2u);

    // Several already complete: the lowest index, inside the call.
    Task<std::size_t> done = WhenAny(std::vector<Task<int>>{b.GetTask(), FromResult(1), FromResult(2)});
    // b is still pending at index 0, while 1 and 2 are both done, so the answer is 1.
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_EQ(done.Result(), 1u);

    // No frame runs here, so the delay cannot fall due and the completed task at index 1 wins.
    Task<std::size_t> mixed = WhenAny(Delay(5.0).AsTask(), CompletedTask());
    EXPECT_EQ(mixed.Result(), 1u);
}

TEST_F(WhenAllTest, WhenAnyPassesOnTheWinnersFailure) {
    TaskCompletionSource<> a;
    TaskCompletionSource<> b;
    Task<std::size_t> any = WhenAny(a.GetTask(), b.GetTask());
    b.TrySetException(std::runtime_error("first"));
    EXPECT_TRUE(any.IsFaulted());
    // An empty list has no winner to name, so the call itself throws. WhenAll differs: with no
    // inputs it is complete at once.
    EXPECT_THROW(WhenAny(std::vector<Task<>>{}), ArgumentException);
}

// Stays pending until the next frame resumes it, then gives back its argument.
Task<int> FrameLater(int value) {
    co_await NextFrame();
    co_return value;
}

TEST_F(WhenAllTest, CombinesCoroutinesAcrossFrames) {
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{FrameLater(1), FrameLater(2)});
    EXPECT_FALSE(all.IsCompleted());
    // Both coroutines wait for the same frame, so a single one finishes them. Run one after the
    // other they would need two.
    Frame();
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));
}

} // namespace
} // namespace Platform::Testing
