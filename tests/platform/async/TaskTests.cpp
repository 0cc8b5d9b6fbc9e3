/*
 * Checks the behaviour of Task itself: eager start, results and errors passing through awaits,
 * naming, the reporting of unobserved failures, and the lifetime of frames as against handles.
 * Most tests suspend a coroutine on a TaskCompletionSource, complete that source and look at the
 * outcome at once, since resumption happens inside the completing call. A frame is driven only
 * where a coroutine waits for the next one. The reporting tests use inner blocks to control when
 * the last handle disappears, and read the fixture's failures list after the block.
 */
#include "AsyncTestSupport.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Testing {
namespace {

using TaskTest = AsyncTest;

// The vector is held by reference and must outlive the coroutine, which writes to it again after
// the gate opens.
Task<> RecordSteps(std::vector<std::string>& steps, Task<> gate) {
    steps.push_back("started");
    co_await gate;
    steps.push_back("resumed");
}

TEST_F(TaskTest, StartsEagerlyAndRunsToTheFirstSuspension) {
    std::vector<std::string> steps;
    TaskCompletionSource<> gate;
    Task<> task = RecordSteps(steps, gate.GetTask());
    EXPECT_EQ(steps, std::vector<std::string>{"started"});
    EXPECT_FALSE(task.IsCompleted());

    // Runs the rest of the coroutine before returning, so the checks below need no frame.
    gate.TrySetResult();
    EXPECT_EQ(steps, (std::vector<std::string>{"started", "resumed"}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

Task<int> Immediate(int value) { co_return value; }

Task<int> SumOfCompleted(std::vector<std::string>& steps) {
    int a = co_await Immediate(2);
    steps.push_back("after first");
    int b = co_await Immediate(3);
    steps.push_back("after second");
    co_return a + b;
}

TEST_F(TaskTest, AwaitingACompletedTaskContinuesWithoutYielding) {
    std::vector<std::string> steps;
    Task<int> task = SumOfCompleted(steps);
    // Completed inside the call: no frame ran.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 5);
    EXPECT_EQ(steps.size(), 2u);
    // Both awaits found a finished task and went straight on, giving 2 + 3 = 5 without the
    // scheduler advancing.
    EXPECT_EQ(scheduler.FrameCount(), 0);
}

// co_await binds tighter than the multiplication, so the result is awaited first and then scaled:
// 4 becomes 40. An exception from the await leaves the body and becomes this task's outcome.
Task<int> Produce(TaskCompletionSource<int> source) { co_return co_await source.GetTask() * 10; }

// Turns each outcome into text. Handlers are tried in order, so the one for cancellation has to
// stand before the general one to keep the two apart.
Task<std::string> Consume(Task<int> inner) {
    try {
        int value = co_await inner;
        co_return "value " + std::to_string(value);
    } catch (const OperationCanceledException&) {
        co_return "canceled";
    } catch (const std::exception& error) {
        co_return std::string("error ") + error.what();
    }
}

TEST_F(TaskTest, OutcomesPropagateThroughAwaitChains) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*complete)(TaskCompletionSource<int>&);
        TaskStatus innerStatus;
        const char* outcome;
    };
    const Case cases[] = {
        {"result", [](TaskCompletionSource<int>& s) { s.TrySetResult(4); }, TaskStatus::Succeeded, "value 40"},
        {"failure", [](TaskCompletionSource<int>& s) { s.TrySetException(std::runtime_error("boom")); }, TaskStatus::Faulted, "error boom"},
        {"cancellation", [](TaskCompletionSource<int>& s) { s.TrySetCanceled(); }, TaskStatus::Canceled, "canceled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskCompletionSource<int> source;
        Task<int> inner = Produce(source);
        Task<std::string> outer = Consume(inner);
        EXPECT_EQ(inner.Status(), TaskStatus::Pending);
        // Completes the whole chain in one call: the source resumes Produce, whose end resumes
        // Consume. Both tasks can therefore be checked on the next lines.
        c.complete(source);
        // The coroutine that let the error escape ends with the error's own status.
        EXPECT_EQ(inner.Status(), c.innerStatus);
        ASSERT_TRUE(outer.IsCompletedSuccessfully());
        EXPECT_EQ(outer.Result(), c.outcome);
    }
}

TEST_F(TaskTest, StatusQueriesAndResultAccess) {
    TaskCompletionSource<int> source;
    Task<int> task = source.GetTask();
    EXPECT_TRUE(task.IsValid());
    EXPECT_FALSE(task.IsCompleted());
    // Asking for the result of a pending task throws instead of blocking, while asking for its
    // exception just gives null.
    EXPECT_THROW(task.Result(), InvalidOperationException);
    EXPECT_EQ(task.Exception(), nullptr);

    source.TrySetException(std::runtime_error("bad"));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(task.IsCanceled());
    EXPECT_FALSE(task.IsCompletedSuccessfully());
    EXPECT_NE(task.Exception(), nullptr);
    // Rethrows the stored exception with its original type, and still does so after Exception()
    // has been read.
    EXPECT_THROW(task.Result(), std::runtime_error);

    Task<int> empty;
    EXPECT_FALSE(empty.IsValid());
    // An empty task also reads as Pending, so the status alone cannot tell it from a running one;
    // IsValid can.
    EXPECT_EQ(empty.Status(), TaskStatus::Pending);
}

Task<> AwaitEmpty() { co_await Task<>(); }

// The error appears when the empty task is awaited. It is stored in the awaiting coroutine's task
// rather than thrown out of the call to AwaitEmpty.
TEST_F(TaskTest, AwaitingAnEmptyTaskFails) {
    Task<> task = AwaitEmpty();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), InvalidOperationException);
}

Task<> AwaitAndRecord(Task<int> task, std::vector<int>& into, int tag) {
    int value = co_await task;
    // Packs the awaiter and the value it received into one number: tag 2 with result 7 gives 207,
    // so a single comparison checks both order and result.
    into.push_back(tag * 100 + value);
}

TEST_F(TaskTest, SeveralAwaitersResumeInAwaitOrderWithTheResult) {
    TaskCompletionSource<int> source;
    std::vector<int> order;
    std::vector<Task<>> awaiters;
    for (int tag = 1; tag <= 3; ++tag) {
        awaiters.push_back(AwaitAndRecord(source.GetTask(), order, tag));
    }
    source.TrySetResult(7);
    EXPECT_EQ(order, (std::vector<int>{107, 207, 307}));
    // A late awaiter of the completed task gets the same result at once.
    Task<> late = AwaitAndRecord(source.GetTask(), order, 4);
    EXPECT_TRUE(late.IsCompleted());
    EXPECT_EQ(order.back(), 407);
}

// Waits a frame first so that the box is handed to an awaiter that is really suspended, not one
// that finds the task already complete.
Task<std::unique_ptr<int>> MakeBox(int value) {
    co_await NextFrame();
    co_return std::make_unique<int>(value);
}

Task<int> OpenBox() {
    // unique_ptr cannot be copied, so this line compiles only if awaiting the temporary task moves
    // the result out.
    std::unique_ptr<int> box = co_await MakeBox(9);
    co_return *box;
}

TEST_F(TaskTest, MoveOnlyResultsAreMovedToTheAwaiter) {
    Task<int> task = OpenBox();
    // One frame is enough: MakeBox resumes in it, and its completion resumes OpenBox within the
    // same frame.
    Frame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 9);
}

Task<> NamedWork() { co_return; }

TEST_F(TaskTest, TasksAreNamedAfterTheirCoroutine) {
    Task<> task = NamedWork();
    EXPECT_EQ(task.Name(), "Platform::Testing::{anonymous}::NamedWork") << "no return type, no parameters";
    EXPECT_EQ(task.WithCancellation(CancellationToken()).Name(), task.Name()) << "a wrapper keeps the name";
    task.SetName("Loading the shop");
    EXPECT_EQ(task.Name(), "Loading the shop");
    // The wrapper takes the name the task has when it is wrapped, so the name set above is used
    // rather than the coroutine's own.
    EXPECT_EQ(task.WithTimeout(1.0).Name(), "Loading the shop");
}

// What the compilers write, and what a log line shows of it.
TEST(TaskNames, SignaturesReadAsQualifiedNames) {
    // Pairs a raw signature with the expected name. The cases cover a comma, a space and nested
    // angle brackets inside the return type, parentheses that belong to "(anonymous namespace)"
    // and not to a parameter list, and template arguments that are part of the name and must stay.
    // A lambda is named after its enclosing function, and text without any signature parts comes
    // back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Platform::Task<void> Veltrane::Core::Foo::Run(int)", "Veltrane::Core::Foo::Run"},
        {"Platform::Task<std::pair<int, std::string> > Foo::Load(const std::string&, Platform::CancellationToken)", "Foo::Load"},
        {"Platform::Task<> {anonymous}::Spin()", "{anonymous}::Spin"},
        {"Task<void> (anonymous namespace)::Spin()", "(anonymous namespace)::Spin"},
        {"Platform::Task<int> Foo<Bar>::Next(int) [with T = int]", "Foo<Bar>::Next"},
        {"Veltrane::Core::Flow::Start()::<lambda(int)>", "Veltrane::Core::Flow::Start"},
        {"plain", "plain"},
    };
    for (const auto& [signature, name] : cases) {
        EXPECT_EQ(Detail::ReadableTaskName(signature), name) << signature;
    }
}

// Throws only after the gate opens, so the exception arises while TrySetResult is resuming the
// coroutine. It ends up in this task and does not reach the code that completed the gate.
Task<> FailAfter(Task<> gate) {
    co_await gate;
    throw std::runtime_error("nobody listened");
}

TEST_F(TaskTest, AFaultedTaskNobodyObservedIsReportedWhenReleased) {
    {
        TaskCompletionSource<> gate;
        Task<> task = FailAfter(gate.GetTask());
        gate.TrySetResult();
        EXPECT_TRUE(task.IsFaulted());
        // IsFaulted does not count as observing the failure: the report still arrives after the
        // block has released the task.
        EXPECT_TRUE(failures.empty()) << "reported only once the task is gone";
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, FailureKind::Unobserved);
    EXPECT_NE(failures[0].name.find("FailAfter"), std::string::npos);
    EXPECT_EQ(failures[0].message, "nobody listened");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "nobody listened"));
}

// Shows two ways of observing a failure, awaiting the task and reading Exception(), plus a
// cancellation that nobody observes. Each case has its own block, so its handles are gone before
// the list is checked.
TEST_F(TaskTest, AnObservedFailureIsNotReportedAgain) {
    {
        TaskCompletionSource<> gate;
        Task<> failing = FailAfter(gate.GetTask());
        // The lambda adapts a Task<> to the Task<int> that Consume takes. It lets the exception
        // through, so the failure passes along two awaits before Consume catches it.
        Task<std::string> consumer = Consume([](Task<> t) -> Task<int> {
            co_await t;
            co_return 0;
        }(failing));
        gate.TrySetResult();
        EXPECT_EQ(consumer.Result(), "error nobody listened");
    }
    {
        Task<> read = FromException(std::make_exception_ptr(std::runtime_error("read")));
        EXPECT_NE(read.Exception(), nullptr);
    }
    {
        // A cancellation is an outcome, not a failure.
        Task<> canceled = FromCanceled();
        EXPECT_TRUE(canceled.IsCanceled());
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(TaskTest, CompletedTaskFactories) {
    EXPECT_EQ(FromResult(std::string("x")).Result(), "x");
    EXPECT_TRUE(CompletedTask().IsCompletedSuccessfully());
    EXPECT_TRUE(FromCanceled<int>().IsCanceled());
    EXPECT_THROW(FromCanceled<int>().Result(), OperationCanceledException);
}

Task<> NeverResumed(bool& destroyed, bool& ranOn) {
    // A local of the frame, so it reports the frame's destruction even though the body never gets
    // past its await.
    DestroyFlag flag(destroyed);
    TaskCompletionSource<> never;
    co_await never.GetTask(); // the frame holds the only source: nothing can complete it
    ranOn = true;
}

TEST_F(TaskTest, AFrameNobodyCanResumeIsDestroyedAtShutdownWithoutRunning) {
    bool destroyed = false;
    bool ranOn = false;
    Task<> task = NeverResumed(destroyed, ranOn);
    // Holding the handle is not what keeps this frame alive: after Shutdown the handle is still
    // here while the count is 0.
    EXPECT_EQ(scheduler.LiveFrameCount(), 1u);
    scheduler.Shutdown();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(scheduler.LiveFrameCount(), 0u);
    // The task outlives its frame and reads as cancelled.
    EXPECT_TRUE(task.IsCanceled());
}

// The frame keeps its own copy of the source, which shares its task with the test's copy, so the
// test can complete it from outside.
Task<> ChainLink(TaskCompletionSource<> source, bool& destroyed) {
    DestroyFlag flag(destroyed);
    co_await source.GetTask();
}

TEST_F(TaskTest, ATaskNeverAwaitedKeepsRunningAfterItsHandleIsDropped) {
    bool destroyed = false;
    TaskCompletionSource<> source;
    // Gives up the only handle while the coroutine is suspended. The frame must survive this, or
    // the later completion would have nothing to resume.
    Forget(ChainLink(source, destroyed));
    EXPECT_FALSE(destroyed);
    source.TrySetResult();
    // The frame ran to its end and was destroyed before TrySetResult returned, without waiting for
    // a frame or for shutdown.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scheduler.LiveFrameCount(), 0u);
}

} // namespace
} // namespace Platform::Testing
