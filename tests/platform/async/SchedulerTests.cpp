/*
 * Checks the frame scheduler: its clocks, the phase in which each kind of wait resumes, timers,
 * hooks, posted actions and worker jobs. Time moves only when a test calls BeginFrame, and due
 * waits resume when RunContinuations or RunEndOfFrame is called, so results can be predicted to
 * the frame. Coroutines note their frame and phase through a Probe. Tests that need a clean frame
 * count put a second scheduler on top of the fixture's one, and those about having no scheduler do
 * without the fixture. Jobs on real threads hand their outcome back through the continuation
 * phase.
 */
#include "AsyncTestSupport.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Platform::Testing {
namespace {

using SchedulerTest = AsyncTest;
using namespace std::chrono_literals;

TEST_F(SchedulerTest, FrameClocksAdvanceSeparately) {
    EXPECT_EQ(scheduler.FrameCount(), 0);
    scheduler.BeginFrame(0.5, 0.75, 1.0);
    scheduler.BeginFrame(0.25, -3.0, 2.0); // a negative step counts as none
    EXPECT_EQ(scheduler.FrameCount(), 2);
    EXPECT_DOUBLE_EQ(scheduler.DeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(scheduler.UnscaledDeltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(scheduler.RealDeltaTime(), 2.0);
    // The clocks add up separately: scaled 0.5 + 0.25 = 0.75, unscaled 0.75 + 0 = 0.75 as the
    // negative step is dropped, and realtime 1 + 2 = 3.
    EXPECT_DOUBLE_EQ(scheduler.Time(), 0.75);
    EXPECT_DOUBLE_EQ(scheduler.UnscaledTime(), 0.75);
    EXPECT_DOUBLE_EQ(scheduler.RealtimeSinceStartup(), 3.0);
    EXPECT_DOUBLE_EQ(scheduler.Now(Clock::Realtime), 3.0);
    EXPECT_DOUBLE_EQ(scheduler.TimeScale(), 1.0);

    FrameTimes times;
    times.frameCount = 10;
    times.time = 4;
    times.unscaledTime = 5;
    times.realtime = 6;
    // This overload takes absolute values and adds nothing: the frame count jumps from 2 to 10 and
    // the unscaled clock from 0.75 to 5.
    scheduler.BeginFrame(times);
    EXPECT_EQ(scheduler.FrameCount(), 10);
    EXPECT_DOUBLE_EQ(scheduler.Now(Clock::Unscaled), 5.0);

    EXPECT_EQ(scheduler.TargetFrameRate(), -1);
    scheduler.SetTargetFrameRate(30);
    EXPECT_EQ(scheduler.TargetFrameRate(), 30);
}

// Uses a plain test without the fixture, which would already have installed a scheduler as
// current.
TEST(SchedulerCurrent, ScopesNestAndRestore) {
    EXPECT_EQ(Scheduler::Current(), nullptr);
    EXPECT_THROW(Scheduler::Get(), InvalidOperationException);
    Scheduler outer;
    Scheduler inner;
    {
        Scheduler::Scope a(outer);
        {
            Scheduler::Scope b(inner);
            EXPECT_EQ(Scheduler::Current(), &inner);
        }
        EXPECT_EQ(&Scheduler::Get(), &outer);
    }
    EXPECT_EQ(Scheduler::Current(), nullptr);
}

// Records in which frame and phase a coroutine resumed.
struct Probe {
    // The probe only points at its scheduler, list and phase text, so copies held by coroutines
    // all write to one list. The three must outlive those coroutines.
    Scheduler* scheduler;
    std::vector<std::string>* log;
    const std::string* phase;
    // Writes entries such as w@3:continuations, meaning that w was marked in frame 3 during the
    // continuation phase.
    void Mark(const std::string& what) { log->push_back(what + "@" + std::to_string(scheduler->FrameCount()) + ":" + *phase); }
};

class PhaseTest : public AsyncTest {
protected:
    // Runs the same phases as the fixture's Frame, but sets the phase text before each call, so a
    // coroutine that resumes inside the call records the right phase.
    void PhasedFrame(double delta = 1.0 / 60.0) {
        phase = "begin";
        scheduler.BeginFrame(delta);
        phase = "update";
        // Stands in for game code of the update phase. It runs just before the scheduler's own
        // update hooks.
        onUpdate();
        scheduler.RunUpdate();
        phase = "continuations";
        scheduler.RunContinuations();
        phase = "late";
        scheduler.RunLateUpdate();
        phase = "end";
        scheduler.RunEndOfFrame();
        phase = "between";
    }

    std::string phase = "between";
    // Hides the fixture's log sink of the same name; in these tests log is the list of probe
    // entries.
    std::vector<std::string> log;
    Probe probe{&scheduler, &log, &phase};
    std::function<void()> onUpdate = [] {};
};

Task<> WaitFrames(Probe probe, std::int64_t frames, std::string name) {
    co_await DelayFrames(frames);
    probe.Mark(name);
}

TEST_F(PhaseTest, FrameWaitsResumeInTheContinuationPhaseOfTheirFrame) {
    struct Case {
        std::int64_t frames;
        const char* expected;
    };
    // Zero frames does not suspend, so the mark is made in frame 0 before any phase has run. One
    // and three frames resume in the continuation phase of the first and third frame.
    for (const Case& c : {Case{0, "w@0:between"}, Case{1, "w@1:continuations"}, Case{3, "w@3:continuations"}}) {
        SCOPED_TRACE(c.frames);
        log.clear();
        // A new scheduler per case starts again at frame 0. Its scope covers the fixture's
        // scheduler, so the wait registers with this one.
        Scheduler fresh;
        Scheduler::Scope scope(fresh);
        Probe local{&fresh, &log, &phase};
        Task<> task = WaitFrames(local, c.frames, "w");
        // One frame more than the longest wait, so that a second resumption would show up in the
        // list.
        for (int i = 0; i < 4; ++i) {
            fresh.BeginFrame(0.1);
            phase = "continuations";
            fresh.RunContinuations();
            phase = "between";
        }
        EXPECT_EQ(log, std::vector<std::string>{c.expected});
    }
}

Task<> NextFrameTwice(Probe probe) {
    co_await NextFrame();
    probe.Mark("first");
    co_await NextFrame(); // awaited inside a continuation phase: the next frame's, not this one
    probe.Mark("second");
}

Task<> EndOfFrameThenNext(Probe probe) {
    co_await WaitForEndOfFrame();
    probe.Mark("end");
    // Awaited during the end of frame phase itself, so it means the end of the next frame;
    // otherwise both marks would fall into one phase.
    co_await WaitForEndOfFrame();
    probe.Mark("end again");
    co_await NextFrame();
    probe.Mark("next");
}

TEST_F(PhaseTest, NextFrameAndEndOfFrame) {
    Task<> a;
    Task<> b;
    onUpdate = [&] {
        // Starts both coroutines inside the update of frame 1, so the first end of frame wait can
        // still finish in frame 1, while NextFrame has to wait for frame 2.
        if (scheduler.FrameCount() == 1) {
            a = NextFrameTwice(probe);
            b = EndOfFrameThenNext(probe);
        }
    };
    for (int i = 0; i < 4; ++i) {
        PhasedFrame();
    }
    // In frame 3 both coroutines resume in one phase. The second NextFrame began in the
    // continuations of frame 2 and the other one at the end of frame 2, so second comes before
    // next.
    EXPECT_EQ(log, (std::vector<std::string>{"end@1:end", "first@2:continuations", "end again@2:end", "second@3:continuations",
                                             "next@3:continuations"}));
}

// The predicate is passed by value, so the coroutine frame keeps it alive while the scheduler goes
// on checking it.
Task<> Until(Probe probe, std::function<bool()> predicate) {
    co_await WaitUntil(predicate);
    probe.Mark("until");
}

TEST_F(PhaseTest, WaitUntilIsCheckedOncePerFrame) {
    int checks = 0;
    bool ready = false;
    Task<> task = Until(probe, [&] {
        ++checks;
        return ready;
    });
    EXPECT_EQ(checks, 1) << "checked when awaited";
    PhasedFrame();
    PhasedFrame();
    // One check when the wait began and one for each of the two frames.
    EXPECT_EQ(checks, 3);
    ready = true;
    // Changing the flag triggers nothing by itself; the scheduler notices it at the next frame's
    // check.
    EXPECT_EQ(checks, 3);
    PhasedFrame();
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(log, std::vector<std::string>{"until@3:continuations"});
    PhasedFrame();
    EXPECT_EQ(checks, 4) << "no longer polled";

    // True at once: no suspension at all.
    log.clear();
    Task<> immediate = Until(probe, [] { return true; });
    // Four frames have run by now, so a mark made directly inside the call carries frame 4 and the
    // phase between frames.
    EXPECT_EQ(log, std::vector<std::string>{"until@4:between"});
}

// The predicate keeps waiting while state is 1 and throws once it is 2. The handler shows that the
// error comes out of the co_await inside the coroutine and not out of the scheduler's frame call.
Task<int> WhileThrows(int& state) {
    try {
        co_await WaitWhile([&] {
            if (state == 2) {
                throw std::runtime_error("predicate broke");
            }
            return true;
        });
        co_return 0;
    } catch (const std::runtime_error&) {
        co_return -1;
    }
}

TEST_F(SchedulerTest, AThrowingPredicateEndsTheWaitWithItsError) {
    int state = 1;
    Task<int> task = WhileThrows(state);
    Frame();
    EXPECT_FALSE(task.IsCompleted());
    state = 2;
    Frame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), -1);
}

Task<> DelayOn(Probe probe, double seconds, Clock clock) {
    co_await Delay(seconds, clock);
    probe.Mark("delay");
}

TEST_F(PhaseTest, DelaysFollowTheirClock) {
    struct Case {
        const char* name;
        double seconds;
        Clock clock;
        // Follows from the steps below: 0.3 seconds takes three scaled frames of 0.1, two unscaled
        // ones of 0.2 (0.4 in all), and a single real one of 0.5.
        std::int64_t frame; // frame of resumption; 0 = at once
    };
    // Per frame: scaled 0.1, unscaled 0.2, real 0.5.
    const Case cases[] = {
        {"scaled", 0.3, Clock::Scaled, 3}, {"unscaled", 0.3, Clock::Unscaled, 2},  {"real", 0.3, Clock::Realtime, 1},
        {"zero", 0.0, Clock::Scaled, 0},   {"negative", -1.0, Clock::Unscaled, 0}, {"exact", 0.5, Clock::Scaled, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Scheduler fresh;
        Scheduler::Scope scope(fresh);
        Probe local{&fresh, &log, &phase};
        // With a zero or negative delay the coroutine finishes inside this call, before the first
        // BeginFrame, which gives the entry for frame 0.
        Task<> task = DelayOn(local, c.seconds, c.clock);
        for (int i = 0; i < 6; ++i) {
            fresh.BeginFrame(0.1, 0.2, 0.5);
            phase = "continuations";
            fresh.RunContinuations();
            phase = "between";
        }
        // Exactly one entry after six frames: the wait resumed, and it did so only once.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], c.frame == 0 ? std::string("delay@0:between") : "delay@" + std::to_string(c.frame) + ":continuations");
    }
}

Task<> SixtyFramesOfOneSecond(bool& done) {
    co_await Delay(1000ms);
    done = true;
}

TEST_F(SchedulerTest, ASecondIsSixtyFramesOfOneSixtieth) {
    bool done = false;
    Task<> task = SixtyFramesOfOneSecond(done);
    // Adding 1/60 sixty times need not give exactly 1.0 in floating point. The delay must still
    // end in frame 60, neither a frame early nor a frame late.
    Frames(59);
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
}

Task<> Ordered(std::vector<int>& order, int id, double seconds) {
    co_await Delay(seconds);
    order.push_back(id);
}

TEST_F(SchedulerTest, WaitsDueInOneFrameResumeInTheOrderTheyStarted) {
    std::vector<int> order;
    Task<> a = Ordered(order, 1, 0.5);
    Task<> b = Ordered(order, 2, 0.1);
    Task<> c = Ordered(order, 3, 0.3);
    // One long frame makes the three delays due together. Sorted by deadline the result would be
    // 2, 3, 1; the expected order is the one in which they were started.
    Frame(1.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerTest, WaitsConvertToTasks) {
    // Turning a wait into a task starts it right here, although no coroutine awaits it. It then
    // completes in its frame like an awaited one.
    Task<> delay = Delay(0.2);
    Task<> frames = DelayFrames(2);
    Task<> zero = Delay(0.0);
    EXPECT_TRUE(zero.IsCompleted());
    Frame(0.1);
    EXPECT_FALSE(delay.IsCompleted());
    EXPECT_FALSE(frames.IsCompleted());
    Frame(0.1);
    EXPECT_TRUE(delay.IsCompleted());
    EXPECT_TRUE(frames.IsCompleted());
}

Task<> NoScheduler() { co_await NextFrame(); }

// Again without the fixture, so there is no current scheduler. The error arises inside the
// coroutine and is therefore stored in the task instead of being thrown at the caller.
TEST(SchedulerMissing, WaitingWithoutASchedulerFails) {
    Task<> task = NoScheduler();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), InvalidOperationException);
}

TEST_F(SchedulerTest, InvokeAfterFiresOnceOnItsClock) {
    int fired = 0;
    Disposable timer = scheduler.InvokeAfter(0.25, Clock::Unscaled, [&] { ++fired; });
    // The scaled step of 1.0 would fire the timer at once if it used the wrong clock. Unscaled
    // time goes 0.1, 0.2, 0.3 and passes 0.25 in the third frame.
    Frame(1.0, 0.1, 0.1);
    Frame(1.0, 0.1, 0.1);
    EXPECT_EQ(fired, 0);
    Frame(1.0, 0.1, 0.1);
    EXPECT_EQ(fired, 1);
    Frames(5, 1.0);
    EXPECT_EQ(fired, 1);

    int atOnce = 0;
    // With no delay the callback runs inside InvokeAfter, and the handle comes back empty because
    // there is nothing left to stop.
    Disposable none = scheduler.InvokeAfter(0, Clock::Scaled, [&] { ++atOnce; });
    EXPECT_EQ(atOnce, 1);
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(SchedulerTest, TimersStopWhenDisposedOrCancelled) {
    int disposedFired = 0;
    int cancelledFired = 0;
    int detachedFired = 0;
    CancellationTokenSource cancel;
    Disposable disposed = scheduler.InvokeAfter(0.1, Clock::Scaled, [&] { ++disposedFired; });
    Disposable cancelled = scheduler.InvokeEvery(
        0.1, Clock::Scaled, [&] { ++cancelledFired; }, cancel.Token());
    // Without Detach() the returned temporary would be disposed at the end of this statement and
    // stop the timer before it could fire.
    scheduler.InvokeAfter(0.1, Clock::Scaled, [&] { ++detachedFired; }).Detach();
    disposed.Dispose();
    Frame(0.1);
    EXPECT_EQ(cancelledFired, 1);
    cancel.Cancel();
    Frames(3, 0.1);
    EXPECT_EQ(disposedFired, 0);
    EXPECT_EQ(cancelledFired, 1);
    EXPECT_EQ(detachedFired, 1) << "a detached timer still fires";
    // The three timers have left in three ways, by being disposed, cancelled and fired, and none
    // may remain in the waiting list.
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
}

TEST_F(SchedulerTest, IntervalsKeepTheirScheduleAndSkipMissedTicks) {
    std::vector<double> ticks;
    // The times used here are multiples of 0.25, which doubles hold exactly, so the recorded ticks
    // can be compared for equality.
    Disposable interval = scheduler.InvokeEvery(0.5, Clock::Scaled, [&] { ticks.push_back(scheduler.Time()); });
    Frames(4, 0.25); // ticks at 0.5 and 1.0
    // Ticks were due at 1.5, 2.0, 2.5 and 3.0. They are merged into one call, and the next is due
    // at 3.5, so the half second grid is kept.
    Frame(2.0);      // 3.0: one tick, the missed ones skipped
    Frame(0.25);
    Frame(0.25); // 3.5
    EXPECT_EQ(ticks, (std::vector<double>{0.5, 1.0, 3.0, 3.5}));

    // A timer may dispose itself from its own callback.
    int count = 0;
    // Declared before it is assigned because the callback captures the handle by reference and
    // disposes it on its second run. An interval of zero ticks once per frame, so four frames
    // would otherwise give 4.
    Disposable self;
    self = scheduler.InvokeEvery(0.0, Clock::Scaled, [&] {
        if (++count == 2) {
            self.Dispose();
        }
    });
    Frames(4);
    EXPECT_EQ(count, 2);
}

TEST_F(SchedulerTest, ThrowingTimersAndHooksAreLoggedAndKept) {
    int hookRuns = 0;
    Disposable hook = scheduler.AddUpdateHook([&] {
        ++hookRuns;
        throw std::runtime_error("hook broke");
    });
    int ticks = 0;
    Disposable interval = scheduler.InvokeEvery(0.0, Clock::Scaled, [&] {
        ++ticks;
        throw std::runtime_error("tick broke");
    });
    // Two frames are needed: the second run shows that the exception in the first one did not
    // remove the hook or the timer.
    Frames(2);
    EXPECT_EQ(hookRuns, 2);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "hook broke"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "tick broke"));
}

TEST_F(SchedulerTest, FrameHooksRunInTheirPhaseInRegistrationOrder) {
    std::vector<std::string> calls;
    Disposable late = scheduler.AddLateUpdateHook([&] { calls.push_back("late"); });
    Disposable first = scheduler.AddUpdateHook([&] { calls.push_back("update 1"); });
    Disposable added;
    // In the first update pass this hook adds a third one and removes the first. The pass still
    // ends with update 2, and the next pass runs update 2 and update 3.
    Disposable second = scheduler.AddUpdateHook([&] {
        calls.push_back("update 2");
        if (!added.IsEmpty()) {
            return;
        }
        // Added during the phase: runs from the next frame on.
        added = scheduler.AddUpdateHook([&] { calls.push_back("update 3"); });
        first.Dispose();
    });
    scheduler.BeginFrame(0.1);
    scheduler.RunUpdate();
    scheduler.RunLateUpdate();
    // There is no BeginFrame before this second pass, so it is the new run of the phase that lets
    // the added hook in, not a change of frame number.
    scheduler.RunUpdate();
    EXPECT_EQ(calls, (std::vector<std::string>{"update 1", "update 2", "late", "update 2", "update 3"}));
    EXPECT_EQ(scheduler.UpdateHookCount(), 2u);
    EXPECT_EQ(scheduler.LateUpdateHookCount(), 1u);
}

TEST_F(SchedulerTest, PhasesCannotNest) {
    bool threw = false;
    Disposable hook = scheduler.AddUpdateHook([&] {
        // Caught inside the hook because an exception that leaves a hook is only logged and would
        // not reach the test.
        try {
            scheduler.RunContinuations();
        } catch (const InvalidOperationException&) {
            threw = true;
        }
    });
    scheduler.RunUpdate();
    EXPECT_TRUE(threw);
}

TEST_F(SchedulerTest, PostedActionsRunInTheNextContinuationPhase) {
    std::atomic<int> fromWorker{0};
    std::vector<int> order;
    // Fetched on the main thread and then used from the worker, which has no need to look up the
    // current scheduler itself.
    MainThreadDispatcher dispatcher = scheduler.Dispatcher();
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // Only the posting happens on the worker. The actions run on the main thread in
            // RunContinuations, so the list needs no lock.
            dispatcher.Post([&order, i] { order.push_back(i); });
        }
        fromWorker = 1;
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    // Posted after the join, so it is certain to stand behind the worker's three actions, whose
    // own order must also be kept.
    Post([&] { order.push_back(10); });
    scheduler.RunContinuations();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 10}));
    EXPECT_TRUE(dispatcher.IsOpen());
}

TEST_F(SchedulerTest, WorkersRunJobsAndCompleteOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> ranElsewhere{false};
    Task<int> sum = RunOnWorker([&] {
        ranElsewhere = std::this_thread::get_id() != mainThread;
        return 20 + 22;
    });
    Task<> failing = RunOnWorker([] { throw std::runtime_error("worker broke"); });
    // A default thread id belongs to no thread, so the comparison at the end can only succeed if
    // the observer really resumed.
    std::thread::id completedOn;
    Task<> observer = [](Task<int> task, std::thread::id& on) -> Task<> {
        co_await task;
        on = std::this_thread::get_id();
    }(sum, completedOn);

    // Finished jobs are handed over during a frame, so waiting must keep running frames. The limit
    // of 2000 rounds makes a job that never completes fail the test instead of hanging it.
    for (int i = 0; i < 2000 && !(sum.IsCompleted() && failing.IsCompleted()); ++i) {
        std::this_thread::sleep_for(1ms);
        Frame();
    }
    ASSERT_TRUE(sum.IsCompleted());
    EXPECT_EQ(sum.Result(), 42);
    EXPECT_TRUE(ranElsewhere);
    EXPECT_EQ(completedOn, mainThread);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(SchedulerTest, AWorkerJobBoundToATokenEndsWhenCancelled) {
    // Shared and captured by value, because the job may still be reading it on its own thread
    // after this function has returned.
    auto release = std::make_shared<std::atomic<bool>>(false);
    CancellationTokenSource cancel;
    Task<int> job = RunOnWorker(
        [release](std::stop_token stop) {
            while (!*release && !stop.stop_requested()) {
                std::this_thread::sleep_for(1ms);
            }
            return 1;
        },
        cancel.Token());
    cancel.Cancel();
    // The task is canceled without a frame being run and whether or not the worker has left its
    // loop yet.
    EXPECT_TRUE(job.IsCanceled());
    *release = true;
}

TEST_F(SchedulerTest, SingleFlightSharesTheTaskInFlight) {
    SingleFlight<int> flight;
    int starts = 0;
    TaskCompletionSource<int> source;
    auto start = [&] {
        ++starts;
        return source.GetTask();
    };
    Task<int> first = flight.Run(start);
    // A task is already in flight, so start is not called again and both callers get the very same
    // task.
    Task<int> second = flight.Run(start);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(flight.IsRunning());
    source.TrySetResult(1);
    // Completing the source already clears the slot, with no frame in between, so the next Run
    // calls its start function again.
    EXPECT_FALSE(flight.IsRunning());
    Task<int> third = flight.Run([&] {
        ++starts;
        return FromResult(2);
    });
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(third.Result(), 2);
}

} // namespace
} // namespace Platform::Testing
