/*
 * Checks what happens to a task that is started and not awaited. Forget takes the task and reports
 * its outcome: a failure reaches the failure observer and the error log, a cancellation only the
 * debug log. Given an owner as well, it passes a bad outcome on to that completion source, so a
 * coroutine awaiting the owner wakes up. Most tests start a coroutine that ends one frame later,
 * run that frame and then read the recorded failures or the waiter's result.
 */
#include "AsyncTestSupport.h"

#include <stdexcept>
#include <string>

namespace Platform::Testing {
namespace {

using ForgetTest = AsyncTest;

// The failure comes only after a suspension, so Forget has returned long before there is anything
// to report.
Task<> ExplodeNextFrame() {
    co_await NextFrame();
    throw std::runtime_error("spawner broke");
}

Task<> CancelNextFrame() {
    co_await NextFrame();
    throw OperationCanceledException();
}

TEST_F(ForgetTest, AFailureIsLoggedWithTheTaskName) {
    Forget(ExplodeNextFrame());
    EXPECT_TRUE(failures.empty());
    Frame();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, FailureKind::Forgotten);
    // The name is searched for and not compared whole, because the task was given none and its
    // default only has to contain the function name.
    EXPECT_NE(failures[0].name.find("ExplodeNextFrame"), std::string::npos);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "ExplodeNextFrame"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "spawner broke"));

    // An already failed task is reported inside Forget; a custom name is used.
    Forget(FromException(std::make_exception_ptr(std::runtime_error("at once"))).SetName("Tutorial step"));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[1].name, "Tutorial step");
}

TEST_F(ForgetTest, ACancellationIsLoggedQuietly) {
    Forget(CancelNextFrame());
    Frame();
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "CancelNextFrame"));
    // The same text must be absent at error level, since a cancellation is an expected end and not
    // a fault.
    EXPECT_FALSE(log->Contains(LogLevel::Error, "CancelNextFrame"));
}

// Turns each way the owner can end into text: the number, the word canceled, or the error message.
// The cancellation handler stands first so that the general one cannot take its case.
Task<std::string> AwaitOwner(Task<int> owner) {
    try {
        co_return std::to_string(co_await owner);
    } catch (const OperationCanceledException&) {
        co_return "canceled";
    } catch (const std::exception& error) {
        co_return error.what();
    }
}

TEST_F(ForgetTest, AnOwnerEndsWithTheFailureSoItsAwaiterDoesNotHang) {
    struct Case {
        const char* name;
        Task<> (*start)();
        const char* outcome;
    };
    // Both coroutines end without touching the owner, so the waiter can only finish if Forget ends
    // the owner for them.
    for (const Case& c : {Case{"failure", &ExplodeNextFrame, "spawner broke"}, Case{"cancellation", &CancelNextFrame, "canceled"}}) {
        SCOPED_TRACE(c.name);
        TaskCompletionSource<int> owner;
        Task<std::string> waiter = AwaitOwner(owner.GetTask());
        Forget(c.start(), owner);
        Frame();
        ASSERT_TRUE(waiter.IsCompleted());
        EXPECT_EQ(waiter.Result(), c.outcome);
    }
}

TEST_F(ForgetTest, AFallbackCompletesTheOwnerInsteadOfTheFailure) {
    TaskCompletionSource<int> owner;
    Task<std::string> waiter = AwaitOwner(owner.GetTask());
    // The last argument is the fallback result. The waiter gets -1 as a normal value, while the
    // failure itself is still recorded.
    Forget(ExplodeNextFrame(), owner, -1);
    Frame();
    EXPECT_EQ(waiter.Result(), "-1");
    EXPECT_EQ(failures.size(), 1u) << "still logged";
}

Task<> CompletesOwner(TaskCompletionSource<int> owner) {
    co_await NextFrame();
    owner.TrySetResult(5);
}

TEST_F(ForgetTest, ASuccessLeavesTheOwnerToTheTask) {
    TaskCompletionSource<int> owner;
    Task<std::string> waiter = AwaitOwner(owner.GetTask());
    // The task sets 5 itself and then succeeds. The fallback of 0 is for bad outcomes and must not
    // show up in the waiter's result.
    Forget(CompletesOwner(owner), owner, 0);
    Frame();
    EXPECT_EQ(waiter.Result(), "5");
    EXPECT_TRUE(failures.empty());
}

} // namespace
} // namespace Platform::Testing
