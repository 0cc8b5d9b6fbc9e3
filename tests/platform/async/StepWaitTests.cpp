#include "AsyncTestSupport.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A step wait must be indistinguishable from the loop of frame waits it replaces: each case runs
// the same coroutines twice, once looping and once stepping, and compares what they did when.

namespace Platform::Testing {
namespace {

using Log = std::vector<std::string>;

struct Counter {
    Scheduler* scheduler;
    Log* log;
    bool stepped;
    bool endOfFrame = false;

    // Counts `rounds` frames, noting each, then notes its end (or how it was stopped).
    Task<> Count(std::string name, int rounds, CancellationToken token = {}) {
        int round = 0;
        auto step = [&] {
            log->push_back(name + " " + std::to_string(++round) + "@" + std::to_string(scheduler->FrameCount()));
            return round >= rounds;
        };
        try {
            if (!stepped) {
                do {
                    if (endOfFrame) {
                        co_await WaitForEndOfFrame(token);
                    } else {
                        co_await NextFrame(token);
                    }
                } while (!step());
            } else if (endOfFrame) {
                co_await EveryEndOfFrameUntil(step, token);
            } else {
                co_await EveryFrameUntil(step, token);
            }
            log->push_back(name + " done@" + std::to_string(scheduler->FrameCount()));
        } catch (const OperationCanceledException&) {
            log->push_back(name + " cancelled@" + std::to_string(scheduler->FrameCount()));
            throw;
        }
    }
};

class StepWaitTest : public AsyncTest {
protected:
    // The log of `scenario` run with looping counters, then with stepping ones (fresh schedulers).
    std::pair<Log, Log> Both(const std::function<void(Scheduler&, Counter)>& scenario) {
        std::pair<Log, Log> logs;
        for (bool stepped : {false, true}) {
            Scheduler fresh;
            Scheduler::Scope scope(fresh);
            Log& log = stepped ? logs.second : logs.first;
            scenario(fresh, Counter{&fresh, &log, stepped});
        }
        return logs;
    }
    static void RunFrames(Scheduler& s, int count) {
        for (int i = 0; i < count; ++i) {
            s.BeginFrame(1.0 / 60.0);
            s.RunUpdate();
            s.RunContinuations();
            s.RunLateUpdate();
            s.RunEndOfFrame();
        }
    }
};

Task<> Noting(Scheduler& s, Log& log, std::string name, std::int64_t frames) {
    co_await DelayFrames(frames);
    log.push_back(name + "@" + std::to_string(s.FrameCount()));
}

TEST_F(StepWaitTest, KeepsItsPlaceAmongTheOtherWaits) {
    for (bool endOfFrame : {false, true}) {
        SCOPED_TRACE(endOfFrame ? "end of frame" : "continuations");
        auto [looped, stepped] = Both([endOfFrame](Scheduler& s, Counter counter) {
            counter.endOfFrame = endOfFrame;
            Log& log = *counter.log;
            // A wait that stands still between two counters, one started after them, and
            // counters of different lengths: a counter goes behind the others each round.
            Task<> a = counter.Count("a", 3);
            Task<> fixed = Noting(s, log, "fixed", 2);
            Task<> b = counter.Count("b", 4);
            RunFrames(s, 1);
            Task<> late = Noting(s, log, "late", 2);
            Task<> c = counter.Count("c", 1);
            RunFrames(s, 5);
            EXPECT_TRUE(a.IsCompleted() && b.IsCompleted() && c.IsCompleted());
        });
        EXPECT_EQ(stepped, looped);
        EXPECT_EQ(looped.size(), 13u) << "every round noted";
    }
}

TEST_F(StepWaitTest, CancellingEndsItInTheLoopsOrder) {
    auto [looped, stepped] = Both([](Scheduler& s, Counter counter) {
        // Two counters on one token, and a third owned by a lifetime that another wait on the
        // same token holds: both orders of the token's callbacks follow the rounds.
        CancellationTokenSource source;
        Lifetime life;
        Task<> a = counter.Count("a", 100, source.Token());
        Task<> b = counter.Count("b", 100, source.Token());
        life.StartTask(counter.Count("owned", 100));
        CancellationRegistration ends = source.Token().Register([&] { life.End(); });
        RunFrames(s, 1);
        CancellationRegistration noted = life.Token().Register([&] { counter.log->push_back("life ends"); });
        RunFrames(s, 1);
        Task<> c = counter.Count("c", 100, source.Token());
        RunFrames(s, 1);
        source.Cancel();
        EXPECT_TRUE(a.IsCanceled() && b.IsCanceled() && c.IsCanceled());
        RunFrames(s, 2);
    });
    EXPECT_EQ(stepped, looped);
    EXPECT_EQ(std::count_if(looped.begin(), looped.end(), [](const std::string& l) { return l.find("cancelled") != std::string::npos; }),
              4);
}

TEST_F(StepWaitTest, AStepThatEndsItsOwnTokenOrOwnerEndsTheWait) {
    for (bool owner : {false, true}) {
        SCOPED_TRACE(owner ? "owner" : "token");
        auto [looped, stepped] = Both([owner](Scheduler& s, Counter counter) {
            CancellationTokenSource source;
            Lifetime life;
            int rounds = 0;
            // The loop's body ends what its next wait would listen to; the wait then ends at
            // once, with the step's state as the body left it.
            auto body = [&] {
                counter.log->push_back("round " + std::to_string(++rounds));
                if (rounds == 2) {
                    owner ? life.End() : source.Cancel();
                }
                return false;
            };
            auto run = [](Counter c, std::function<bool()> body, CancellationToken token) -> Task<> {
                try {
                    if (c.stepped) {
                        co_await EveryFrameUntil(body, token);
                    } else {
                        do {
                            co_await NextFrame(token);
                        } while (!body());
                    }
                } catch (const OperationCanceledException&) {
                    c.log->push_back("cancelled@" + std::to_string(c.scheduler->FrameCount()));
                    throw;
                }
            };
            Task<> task = run(counter, body, owner ? CancellationToken{} : source.Token());
            life.StartTask(task);
            RunFrames(s, 4);
            EXPECT_TRUE(task.IsCanceled());
            EXPECT_EQ(rounds, 2);
        });
        EXPECT_EQ(stepped, (Log{"round 1", "round 2", "cancelled@2"}));
        EXPECT_EQ(stepped, looped);
    }
}

Task<int> ThrowingStep(int& rounds) {
    try {
        co_await EveryFrameUntil([&]() -> bool {
            if (++rounds == 3) {
                throw std::runtime_error("step broke");
            }
            return false;
        });
        co_return 0;
    } catch (const std::runtime_error&) {
        co_return -1;
    }
}

Task<> Stepping(int& rounds, CancellationToken token) {
    co_await EveryFrameUntil(
        [&] {
            ++rounds;
            return false;
        },
        token);
}

TEST_F(StepWaitTest, ErrorsAndEarlyEnds) {
    int rounds = 0;
    Task<int> throwing = ThrowingStep(rounds);
    Frames(5);
    ASSERT_TRUE(throwing.IsCompleted());
    EXPECT_EQ(throwing.Result(), -1);
    EXPECT_EQ(rounds, 3) << "no step after the one that threw";

    // A cancelled token ends it at once, before any step; a stored one (AsTask) steps as well.
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    rounds = 0;
    Task<> early = Stepping(rounds, cancelled.Token());
    EXPECT_TRUE(early.IsCanceled());
    Task<> stored = EveryFrameUntil([&] { return ++rounds == 2; });
    EXPECT_FALSE(stored.IsCompleted());
    Frames(2);
    EXPECT_TRUE(stored.IsCompleted());

    // Shutdown drops it with the frame: no step runs afterwards.
    rounds = 0;
    Task<> pending = Stepping(rounds, {});
    Frame();
    scheduler.Shutdown();
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
}

} // namespace
} // namespace Platform::Testing
