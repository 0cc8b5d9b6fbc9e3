// A time wait falls due on the frame whose summed steps reach its time. The sum of many small
// steps lands a hair below the exact total (30 + 60 steps of 1/60 s give 1.4999999999999998 s),
// and that frame must still count, not the next one.
#include "AsyncTestSupport.h"

#include <string>

using namespace Platform;

namespace {

using TimeWaitTest = Testing::AsyncTest;

Task<> WaitThenMark(double seconds, Clock clock, bool& done) {
    co_await Delay(seconds, clock);
    done = true;
}

TEST_F(TimeWaitTest, AWaitFallsDueOnTheFrameWhoseStepsReachItsTime) {
    struct Case {
        const char* name;
        double step;
        int framesBefore; // frames run before the wait starts
        double seconds;
        int dueAfter; // the frame (counted from the start of the wait) it resumes in
    };
    const Case cases[] = {
        {"60 steps of 1/60 s, from 0", 1.0 / 60.0, 0, 1.0, 60},        {"60 steps of 1/60 s, from 0.5 s", 1.0 / 60.0, 30, 1.0, 60},
        {"30 steps of 1/30 s, from 0", 1.0 / 30.0, 0, 1.0, 30},        {"10 steps of 0.1 s, from 3.3 s", 0.1, 33, 1.0, 10},
        {"120 steps of 1/60 s, from 0.5 s", 1.0 / 60.0, 30, 2.0, 120},
    };
    for (const Case& c : cases) {
        for (Clock clock : {Clock::Scaled, Clock::Unscaled, Clock::Realtime}) {
            SCOPED_TRACE(std::string(c.name) + ", clock " + std::to_string(static_cast<int>(clock)));
            Scheduler fresh;
            Scheduler::Scope scope(fresh);
            for (int i = 0; i < c.framesBefore; ++i) {
                fresh.BeginFrame(c.step);
                fresh.RunContinuations();
            }
            bool waited = false;
            bool timed = false;
            Task<> wait = WaitThenMark(c.seconds, clock, waited);
            Disposable timer = fresh.InvokeAfter(c.seconds, clock, [&timed] { timed = true; });
            for (int frame = 1; frame <= c.dueAfter; ++frame) {
                fresh.BeginFrame(c.step);
                fresh.RunContinuations();
                const bool due = frame == c.dueAfter;
                ASSERT_EQ(waited, due) << "frame " << frame << ", time " << fresh.Now(clock);
                ASSERT_EQ(timed, due) << "frame " << frame << ", time " << fresh.Now(clock);
            }
        }
    }
}

} // namespace
