#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Clock.h"
#include "platform/async/Continuation.h"
#include "platform/async/Disposable.h"
#include "platform/async/HandlerList.h"
#include "platform/async/Intrusive.h"
#include "platform/base/ServiceSlot.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

namespace Platform {

class Scheduler;

namespace Detail {

// A waiter in the scheduler's frame list (NextFrame, DelayFrames, Delay, WaitUntil, timers).
struct FrameWait : Continuation {
    enum class Kind : std::uint8_t { Frame, Time, Poll };
    Kind kind = Kind::Frame;
    Clock clock = Clock::Scaled;
    std::int64_t targetFrame = 0;
    double dueTime = 0;
    // Poll: true when the wait is over (also when the predicate threw; the awaiter keeps it).
    bool (*poll)(FrameWait*) noexcept = nullptr;
    // Called when the scheduler drops the wait unfired (shutdown) for waits it owns a share of.
    void (*drop)(FrameWait*) noexcept = nullptr;
};

// Work run by RunOnWorker: Execute on a worker thread, then Complete on the main thread.
class WorkItem {
public:
    virtual ~WorkItem() = default;
    virtual void Execute(std::stop_token stop) noexcept = 0;
    virtual void Complete() noexcept = 0;
};

class PostQueue;
class WorkerPool;

} // namespace Detail

// The clocks of the frame being run (all seconds, frame count from 1).
struct FrameTimes {
    std::int64_t frameCount = 0;
    double deltaTime = 0;
    double time = 0;
    double unscaledDeltaTime = 0;
    double unscaledTime = 0;
    double realDeltaTime = 0;
    double realtime = 0;
};

// Thread-safe handle for posting work to the main thread of one scheduler. Outlives the
// scheduler safely: after its shutdown Post returns false and drops the action.
class MainThreadDispatcher {
public:
    MainThreadDispatcher() = default;
    // Queues `action` for the next continuation phase. Any thread.
    bool Post(std::function<void()> action) const;
    bool IsOpen() const;

private:
    friend class Scheduler;
    explicit MainThreadDispatcher(std::shared_ptr<Detail::PostQueue> queue) : _queue(std::move(queue)) {}
    std::shared_ptr<Detail::PostQueue> _queue;
};

// A re-armable one-shot timer on one of the clocks, checked in the continuation phase. Destroying
// it (also from inside its own callback) stops it.
class FrameTimer {
public:
    FrameTimer(Scheduler& scheduler, Clock clock, std::function<void()> callback);
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;
    ~FrameTimer();

    // (Re)starts: fires in the first continuation phase at least `seconds` later.
    void Start(double seconds);
    void Stop() noexcept;
    bool IsRunning() const noexcept { return _wait.IsLinked(); }
    double DueTime() const noexcept { return _wait.dueTime; }
    void SetCallback(std::function<void()> callback) { _callback = std::move(callback); }

private:
    static void Fire(Detail::Continuation* continuation) noexcept;
    Scheduler& _scheduler;
    std::function<void()> _callback;
    Detail::FrameWait _wait;
    bool* _destroyed = nullptr;
};

// The async runtime of a run: frame clocks, frame phases, waits, timers, frame hooks, the
// main-thread queue, worker threads and shutdown. One per run (the app or a test fixture),
// installed with a Scheduler::Scope; per-frame code reaches it through Scheduler::Current().
// Main thread only, except Post / MainThreadDispatcher.
//
// The frame loop drives it with exactly these calls, in this order, once per frame:
//
//     scheduler.BeginFrame(delta, unscaledDelta, realDelta);   // or BeginFrame(FrameTimes)
//     ... input and window events, Update of components ...
//     scheduler.RunUpdate();          // EveryUpdate hooks
//     scheduler.RunContinuations();   // posted actions, finished worker jobs, then NextFrame /
//                                     // DelayFrames / Delay / WaitUntil / timers that are due
//     ... LateUpdate of components ...
//     scheduler.RunLateUpdate();      // EveryLateUpdate hooks
//     ... tweens, physics, rendering ...
//     scheduler.RunEndOfFrame();      // WaitForEndOfFrame waiters
//     ... deferred frees of destroyed objects ...
//
// and on quit, after the quit notification and before scene teardown:
//
//     scheduler.Shutdown();
//
// Frame waits and timers are checked in the order they started waiting; the ones due resume in
// that order. A wait started during a phase is not resumed by the same pass of that phase.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the run, or nullptr.
    static Scheduler* Current() noexcept;
    // Throws InvalidOperationException when none is installed.
    static Scheduler& Get();

    // Installs a scheduler as the current one for its lifetime; nests.
    using Scope = ServiceSlot<Scheduler>::Scope;

    // --- frame loop ---------------------------------------------------------------------------
    // Starts a frame: frame count + 1, clocks advance by the deltas (negative deltas count as 0).
    void BeginFrame(double deltaSeconds, double unscaledDeltaSeconds, double realDeltaSeconds);
    void BeginFrame(double deltaSeconds, double realDeltaSeconds) { BeginFrame(deltaSeconds, deltaSeconds, realDeltaSeconds); }
    void BeginFrame(double deltaSeconds) { BeginFrame(deltaSeconds, deltaSeconds, deltaSeconds); }
    // Starts a frame with clocks kept by the frame loop (taken as they are).
    void BeginFrame(const FrameTimes& times);
    void RunUpdate();
    void RunContinuations();
    void RunLateUpdate();
    void RunEndOfFrame();

    // Cancels the shutdown token and every source given to CancelOnShutdown (callbacks run,
    // coroutines do not resume), drops posted actions and queued continuations (they never run),
    // stops and joins the worker threads and destroys every suspended coroutine frame (their
    // locals are destroyed; nothing resumes). Later waits never resume; their frames are destroyed
    // with the scheduler. Must not be called from inside a phase or a resumed coroutine.
    void Shutdown();
    bool IsShutDown() const noexcept { return _shutDown; }

    // --- time ---------------------------------------------------------------------------------
    std::int64_t FrameCount() const noexcept { return _times.frameCount; }
    double DeltaTime() const noexcept { return _times.deltaTime; }
    double UnscaledDeltaTime() const noexcept { return _times.unscaledDeltaTime; }
    double RealDeltaTime() const noexcept { return _times.realDeltaTime; }
    double Time() const noexcept { return _times.time; }
    double UnscaledTime() const noexcept { return _times.unscaledTime; }
    double RealtimeSinceStartup() const noexcept { return _times.realtime; }
    double Now(Clock clock) const noexcept;
    const FrameTimes& Times() const noexcept { return _times; }
    // The engine's time scale; the game never changes it.
    double TimeScale() const noexcept { return 1.0; }
    // -1 is the platform default. Recorded only; the frame loop paces by it.
    int TargetFrameRate() const noexcept { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) noexcept { _targetFrameRate = framesPerSecond; }

    // --- hooks and timers ---------------------------------------------------------------------
    // Called every frame in RunUpdate / RunLateUpdate, in registration order. A hook that throws
    // is logged and stays.
    Disposable AddUpdateHook(std::function<void()> hook);
    Disposable AddLateUpdateHook(std::function<void()> hook);
    std::size_t UpdateHookCount() const noexcept { return _updateHooks.Count(); }
    std::size_t LateUpdateHookCount() const noexcept { return _lateUpdateHooks.Count(); }

    // Calls `action` once after `seconds` on `clock` (<= 0: at once, inside this call), unless
    // disposed or `token` is cancelled first.
    Disposable InvokeAfter(double seconds, Clock clock, std::function<void()> action, CancellationToken token = {});
    // Calls `action` every `period` seconds on `clock` (at most once per frame; ticks missed by a
    // long frame are skipped; a period <= 0 ticks every frame) until disposed or cancelled.
    Disposable InvokeEvery(double period, Clock clock, std::function<void()> action, CancellationToken token = {});

    // --- main-thread queue and workers --------------------------------------------------------
    // Queues `action` for the next continuation phase; any thread. Dropped after shutdown.
    void Post(std::function<void()> action);
    MainThreadDispatcher Dispatcher() const;
    // Threads used by RunOnWorker (default: 2); takes effect before the first job.
    void SetWorkerCount(int count) noexcept { _workerCount = count < 1 ? 1 : count; }
    void EnqueueWork(std::unique_ptr<Detail::WorkItem> item);

    // --- shutdown and failures ----------------------------------------------------------------
    // Cancelled by Shutdown().
    CancellationToken ShutdownToken() const noexcept { return _shutdownSource.Token(); }
    void CancelOnShutdown(CancellationTokenSource source);
    using FailureObserver = std::function<void(const TaskFailure&)>;
    // Told about every forgotten or unobserved task failure and every throwing handler (after
    // it is logged).
    void SetFailureObserver(FailureObserver observer) { _failureObserver = std::move(observer); }
    void NotifyFailure(const TaskFailure& failure) noexcept;

    // --- diagnostics ---------------------------------------------------------------------------
    // Frame waits, timers and end-of-frame waiters currently queued.
    std::size_t PendingWaitCount() const noexcept;
    // Live coroutine frames created while this scheduler was current.
    std::size_t LiveFrameCount() const noexcept { return _frames.Count(); }

    // --- used by the waits (not for game code) ------------------------------------------------
    void LinkWait(Detail::FrameWait* wait) noexcept { _waits.PushBack(wait); }
    void LinkEndOfFrame(Detail::FrameWait* wait) noexcept { _endOfFrame.PushBack(wait); }
    void LinkFrame(Detail::FrameRecord* frame) noexcept { _frames.PushBack(frame); }
    void Defer(Detail::Continuation* continuation) noexcept { _deferred.PushBack(continuation); }

private:
    enum class Phase : std::uint8_t { None, Update, Continuations, LateUpdate, EndOfFrame };
    class PhaseGuard;
    bool IsDue(const Detail::FrameWait& wait) const noexcept;
    void DrainPosted();
    void DestroyFrames() noexcept;
    void DropWaits() noexcept;

    FrameTimes _times;
    int _targetFrameRate = -1;
    Phase _phase = Phase::None;
    bool _shutDown = false;
    int _workerCount = 2;
    mutable Detail::IntrusiveList _waits;
    mutable Detail::IntrusiveList _endOfFrame;
    mutable Detail::IntrusiveList _deferred;
    mutable Detail::IntrusiveList _frames;
    Detail::HandlerList<> _updateHooks{"update hook"};
    Detail::HandlerList<> _lateUpdateHooks{"late update hook"};
    std::shared_ptr<Detail::PostQueue> _posted;
    std::vector<std::function<void()>> _draining;
    std::unique_ptr<Detail::WorkerPool> _workers;
    CancellationTokenSource _shutdownSource;
    std::vector<CancellationTokenSource> _cancelOnShutdown;
    FailureObserver _failureObserver;
};

} // namespace Platform
