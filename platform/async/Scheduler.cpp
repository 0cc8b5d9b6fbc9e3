/*
 * Runs the async side of the frame loop on the main thread: each phase call drains the lists it
 * owns, resuming coroutines and firing timers, while a small thread pool executes jobs whose
 * completion comes back to the same loop. Other threads touch the scheduler through two
 * mutex-guarded places, the post queue and the pool's job lists; the rest is unlocked main-thread
 * state. BeginFrame only moves the clocks, and RunContinuations then compares the waits with them.
 * Waits are intrusive nodes that are unlinked before they are invoked, so a callback may link its
 * node again or free it. Shutdown closes the inputs first, then cancels, then drops waits and
 * destroys coroutine frames.
 */
#include "platform/async/Scheduler.h"

#include "platform/base/Exceptions.h"
#include "platform/base/ServiceSlot.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace Platform {
namespace Detail {

// The main-thread queue; shared with dispatchers so posting after the scheduler is gone is safe.
class PostQueue {
public:
    bool Post(std::function<void()> action) {
        std::lock_guard lock(_mutex);
        // Tested under the lock that Close takes, so an action is either in the batch Close
        // returns or refused with false; none can slip in behind the closing.
        if (_closed) {
            return false;
        }
        _actions.push_back(std::move(action));
        return true;
    }
    void TakeAll(std::vector<std::function<void()>>& into) {
        std::lock_guard lock(_mutex);
        // The swap hands the caller's old contents to the queue, so `into` must come in empty or
        // its actions would be queued again. It also keeps the lock short and lets the two buffers
        // trade capacity from frame to frame.
        into.swap(_actions);
    }
    // Closes the queue; returns what was queued (destroyed by the caller, on the main thread).
    std::vector<std::function<void()>> Close() {
        std::lock_guard lock(_mutex);
        _closed = true;
        return std::move(_actions);
    }
    bool IsOpen() const {
        std::lock_guard lock(_mutex);
        return !_closed;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _actions;
    bool _closed = false;
};

// Worker threads. Jobs are owned here and only ever created and destroyed on the main thread;
// workers only run Execute and hand the job back through the done list.
class WorkerPool {
public:
    explicit WorkerPool(int threads) {
        // Threads start in the body, after every member is initialised, because Work locks the
        // mutex and reads the flags at once.
        for (int i = 0; i < threads; ++i) {
            _threads.emplace_back([this] { Work(); });
        }
    }
    ~WorkerPool() { Stop(); }

    void Enqueue(std::unique_ptr<WorkItem> item) {
        {
            std::lock_guard lock(_mutex);
            // The pool holds raw owning pointers from here on: a job leaves through TakeDone,
            // whose caller must delete it, or is deleted by Stop.
            _pending.push_back(item.release());
        }
        _wake.notify_one();
    }

    // Finished jobs, for completion on the main thread.
    void TakeDone(std::vector<WorkItem*>& into) {
        std::lock_guard lock(_mutex);
        into.swap(_done);
    }

    // Stops and joins the threads; drops jobs not started and jobs finished but not completed.
    void Stop() noexcept {
        {
            std::lock_guard lock(_mutex);
            if (_stopping) {
                return;
            }
            _stopping = true;
        }
        // A job already executing is not interrupted; it can only notice the request through the
        // token it was given. The joins below wait for it, so a job that ignores the token holds
        // up shutdown for as long as it runs.
        _stop.request_stop();
        _wake.notify_all();
        for (std::thread& thread : _threads) {
            if (thread.joinable()) {
                thread.join();
            }
        }
        // With the workers joined nobody else touches these lists, so no lock is needed. A job
        // that finished while Stop was waiting is in _done by now and is deleted here without
        // Complete.
        for (WorkItem* item : _pending) {
            delete item;
        }
        for (WorkItem* item : _done) {
            delete item;
        }
        _pending.clear();
        _done.clear();
    }

private:
    void Work() {
        std::unique_lock lock(_mutex);
        while (true) {
            _wake.wait(lock, [this] { return _stopping || !_pending.empty(); });
            // Stopping wins over pending work: jobs still queued stay there for Stop to delete on
            // its own thread.
            if (_stopping) {
                return;
            }
            WorkItem* item = _pending.front();
            _pending.pop_front();
            // Execute runs unlocked so the main thread can enqueue and collect, and other workers
            // can take jobs, meanwhile.
            lock.unlock();
            item->Execute(_stop.get_token());
            lock.lock();
            _done.push_back(item);
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<WorkItem*> _pending;
    std::vector<WorkItem*> _done;
    std::vector<std::thread> _threads;
    std::stop_source _stop;
    bool _stopping = false;
};

} // namespace Detail

// --- MainThreadDispatcher --------------------------------------------------------------------------

bool MainThreadDispatcher::Post(std::function<void()> action) const { return _queue && _queue->Post(std::move(action)); }
// Only a snapshot, since the queue may close right after; the result of Post is what tells whether
// an action was accepted. A default-constructed dispatcher has no queue and reads as closed.
bool MainThreadDispatcher::IsOpen() const { return _queue && _queue->IsOpen(); }

// --- FrameTimer ------------------------------------------------------------------------------------

FrameTimer::FrameTimer(Scheduler& scheduler, Clock clock, std::function<void()> callback)
    : _scheduler(scheduler), _callback(std::move(callback)) {
    _wait.kind = Detail::FrameWait::Kind::Time;
    _wait.clock = clock;
    _wait.invoke = &Fire;
    _wait.context = this;
}

FrameTimer::~FrameTimer() {
    // Set only while Fire is running the callback; it tells Fire that the timer is gone and must
    // not be touched again.
    if (_destroyed != nullptr) {
        *_destroyed = true;
    }
}

void FrameTimer::Start(double seconds) {
    // Unlinking first makes a restart replace the earlier deadline and puts the timer at the back
    // of the waiting order. With the clock at 2.0, Start(0.5) gives a due time of 2.5; a negative
    // or NaN delay counts as 0.
    _wait.Unlink();
    _wait.dueTime = _scheduler.Now(_wait.clock) + (seconds > 0 ? seconds : 0);
    _scheduler.LinkWait(&_wait);
}

void FrameTimer::Stop() noexcept { _wait.Unlink(); }

void FrameTimer::Fire(Detail::Continuation* continuation) noexcept {
    auto* self = static_cast<FrameTimer*>(continuation->context);
    // The callback may destroy this timer or restart it; run a local copy and look at the flag.
    bool destroyed = false;
    self->_destroyed = &destroyed;
    // Moved to the stack so that a callback which destroys the timer does not destroy the function
    // it is running in.
    std::function<void()> callback = std::move(self->_callback);
    try {
        if (callback) {
            callback();
        }
    } catch (...) {
        Detail::ReportFailure(FailureKind::Handler, "timer", std::current_exception());
    }
    if (destroyed) {
        return;
    }
    self->_destroyed = nullptr;
    // A callback installed by SetCallback during the call is kept; otherwise the old one goes back
    // for the next Start.
    if (!self->_callback) {
        self->_callback = std::move(callback);
    }
}

// --- Scheduler -----------------------------------------------------------------------------------

namespace {

// Slack for comparing accumulated frame times (sixty steps of 1/60 s make one second).
constexpr double TimeEpsilon = 1e-9;

// A timer started by InvokeAfter / InvokeEvery. One reference is the handle's, one is held while
// it is armed in the scheduler; disposing or cancelling disarms it.
class ScheduledAction final : public Detail::FrameWait, public Detail::RefCounted<ScheduledAction> {
public:
    ScheduledAction(Scheduler& scheduler, Clock clock, double period, bool repeat, std::function<void()> action)
        : _scheduler(scheduler), _action(std::move(action)), _period(period), _repeat(repeat) {
        kind = Kind::Time;
        this->clock = clock;
        invoke = &Fire;
        drop = &Drop;
    }

    void Arm(double seconds) {
        dueTime = _scheduler.Now(clock) + (seconds > 0 ? seconds : 0);
        // The list holds one reference per armed timer, so arming one that is already linked must
        // not add another.
        if (!IsLinked()) {
            AddRef();
        }
        _scheduler.LinkWait(this);
    }
    void Disarm() noexcept {
        _done = true;
        // Releases the armed reference only if the list still holds it. During a one-shot's action
        // the timer is already unlinked and Fire owns that reference, so releasing here as well
        // would free it too early.
        if (IsLinked()) {
            Unlink();
            Release();
        }
    }
    void BindTo(const CancellationToken& token) {
        if (token.CanBeCanceled()) {
            _registration = token.Register([this] { Disarm(); });
        }
    }

private:
    friend class Detail::RefCounted<ScheduledAction>;
    // Private so that only the reference count can delete a timer.
    ~ScheduledAction() = default;

    // Unlinked by the scheduler; the armed reference now belongs to this call.
    static void Fire(Detail::Continuation* continuation) noexcept {
        auto* self = static_cast<ScheduledAction*>(continuation);
        if (self->_repeat && !self->_done) {
            // Next tick on the fixed schedule; ticks a long frame missed are skipped.
            const double now = self->_scheduler.Now(self->clock);
            const double period = self->_period > 0 ? self->_period : 0;
            // Counting from the old due time avoids drift: with period 0.5, due 2.0 and a frame at
            // 2.1, the next tick is 2.5, not 2.6. If the frame is at 3.2, 2.5 has passed, so the
            // next tick becomes 3.7 and the schedule continues from there. A period of 0 gives
            // `now`, due again on the next pass.
            double due = self->dueTime + period;
            if (due <= now + TimeEpsilon) {
                due = now + period;
            }
            self->dueTime = due;
            // Re-armed with a reference of its own before the action runs, so the action can
            // dispose its own handle and find a linked timer to disarm, and an action that throws
            // still gets its next tick.
            self->AddRef();
            self->_scheduler.LinkWait(self);
        } else {
            self->_done = true;
        }
        try {
            self->_action();
        } catch (...) {
            Detail::ReportFailure(FailureKind::Handler, "timer", std::current_exception());
        }
        // May delete the timer, so nothing may use `self` after this.
        self->Release();
    }
    static void Drop(Detail::FrameWait* wait) noexcept { static_cast<ScheduledAction*>(wait)->Release(); }

    Scheduler& _scheduler;
    std::function<void()> _action;
    CancellationRegistration _registration;
    double _period;
    bool _repeat;
    bool _done = false;
};

class TimerDisposable final : public IDisposable {
public:
    explicit TimerDisposable(ScheduledAction* action) noexcept : _action(action) {}
    // Detached: the timer goes on until it is done; only the handle's reference goes.
    ~TimerDisposable() override {
        if (_action != nullptr) {
            _action->Release();
        }
    }
    void Dispose() override {
        // Clearing the pointer makes a second Dispose do nothing and leaves the destructor nothing
        // to release. The handle's reference keeps the timer alive through Disarm.
        if (ScheduledAction* action = std::exchange(_action, nullptr)) {
            action->Disarm();
            action->Release();
        }
    }

private:
    ScheduledAction* _action;
};

} // namespace

class Scheduler::PhaseGuard {
public:
    PhaseGuard(Scheduler& scheduler, Phase phase) : _scheduler(scheduler) {
        // Throwing before the phase is set means the destructor does not run for the rejected
        // guard, so the outer phase stays marked.
        if (scheduler._phase != Phase::None) {
            throw InvalidOperationException("A scheduler phase was started from inside another phase.");
        }
        scheduler._phase = phase;
    }
    ~PhaseGuard() { _scheduler._phase = Phase::None; }
    PhaseGuard(const PhaseGuard&) = delete;
    PhaseGuard& operator=(const PhaseGuard&) = delete;

private:
    Scheduler& _scheduler;
};

Scheduler::Scheduler() : _posted(std::make_shared<Detail::PostQueue>()) {}

Scheduler::~Scheduler() {
    // Makes this scheduler the current one for code that teardown runs, such as destructors of
    // coroutine locals.
    Scope scope(*this);
    Shutdown();
    DropWaits();
}

Scheduler* Scheduler::Current() noexcept { return ServiceSlot<Scheduler>::Get(); }
Scheduler& Scheduler::Get() { return ServiceSlot<Scheduler>::Require("scheduler"); }

double Scheduler::Now(Clock clock) const noexcept {
    switch (clock) {
    case Clock::Scaled: return _times.time;
    case Clock::Unscaled: return _times.unscaledTime;
    case Clock::Realtime: return _times.realtime;
    }
    return _times.time;
}

void Scheduler::BeginFrame(double deltaSeconds, double unscaledDeltaSeconds, double realDeltaSeconds) {
    // The comparison also turns NaN into 0, so the summed clocks cannot be spoiled by one bad
    // delta.
    auto clean = [](double value) { return value > 0 ? value : 0.0; };
    FrameTimes times = _times;
    ++times.frameCount;
    times.deltaTime = clean(deltaSeconds) * TimeScale();
    times.unscaledDeltaTime = clean(unscaledDeltaSeconds);
    times.realDeltaTime = clean(realDeltaSeconds);
    times.time += times.deltaTime;
    times.unscaledTime += times.unscaledDeltaTime;
    times.realtime += times.realDeltaTime;
    _times = times;
}

void Scheduler::BeginFrame(const FrameTimes& times) { _times = times; }

void Scheduler::RunUpdate() {
    if (_shutDown) {
        return;
    }
    PhaseGuard guard(*this, Phase::Update);
    _updateHooks.Publish();
}

void Scheduler::RunLateUpdate() {
    if (_shutDown) {
        return;
    }
    PhaseGuard guard(*this, Phase::LateUpdate);
    _lateUpdateHooks.Publish();
}

bool Scheduler::IsDue(const Detail::FrameWait& wait) const noexcept {
    switch (wait.kind) {
    case Detail::FrameWait::Kind::Frame: return _times.frameCount >= wait.targetFrame;
    // The slack lets a sum that falls just short count: a wait due at 1.0 fires when the clock
    // reads 0.9999999999.
    case Detail::FrameWait::Kind::Time: return Now(wait.clock) + TimeEpsilon >= wait.dueTime;
    case Detail::FrameWait::Kind::Poll: return false;
    }
    return false;
}

void Scheduler::DrainPosted() {
    // TakeAll swaps, so the buffer must be empty. Actions posted by the ones running here go to
    // the queue, not to this vector, and run in the next continuation phase.
    _draining.clear();
    _posted->TakeAll(_draining);
    for (std::function<void()>& action : _draining) {
        try {
            action();
        } catch (...) {
            Detail::ReportFailure(FailureKind::Handler, "posted action", std::current_exception());
        }
        if (_shutDown) {
            break;
        }
    }
    _draining.clear();
}

void Scheduler::RunContinuations() {
    if (_shutDown) {
        return;
    }
    PhaseGuard guard(*this, Phase::Continuations);
    DrainPosted();
    if (_workers && !_shutDown) {
        // Jobs that finish while these complete are collected next time. Each is deleted here, on
        // the main thread, after Complete.
        std::vector<Detail::WorkItem*> done;
        _workers->TakeDone(done);
        for (Detail::WorkItem* item : done) {
            item->Complete();
            delete item;
        }
    }
    // Waiters the recursion guard pushed out of a deep synchronous chain.
    _deferred.ForEachStable([](Detail::ListNode* node) {
        // Unlinked before resuming, because the coroutine may wait again or finish and free the
        // memory the node lives in.
        node->Unlink();
        Detail::ResumeContinuation(static_cast<Detail::Continuation*>(node));
    });
    // Most waits are not due yet: those of a frame or a time are passed over by their due check
    // alone; a poll runs code of its own, so it is visited as any due wait is.
    _waits.ForEachStableSkipping(
        [this](Detail::ListNode* node) {
            auto* wait = static_cast<Detail::FrameWait*>(node);
            return wait->kind != Detail::FrameWait::Kind::Poll && !IsDue(*wait);
        },
        [](Detail::ListNode* node) {
            auto* wait = static_cast<Detail::FrameWait*>(node);
            // Frame and time waits get here only when due. The kind is tested first because `poll`
            // is null unless a poll wait sets it; a poll that returns false stays linked in its
            // place.
            if (wait->kind != Detail::FrameWait::Kind::Poll || wait->poll(wait)) {
                wait->Unlink();
                wait->Invoke();
            }
        });
}

void Scheduler::RunEndOfFrame() {
    if (_shutDown) {
        return;
    }
    PhaseGuard guard(*this, Phase::EndOfFrame);
    _endOfFrame.ForEachStable([](Detail::ListNode* node) {
        auto* wait = static_cast<Detail::FrameWait*>(node);
        wait->Unlink();
        wait->Invoke();
    });
}

void Scheduler::DestroyFrames() noexcept {
    Detail::SuppressResumptionScope suppress;
    // Takes the front afresh each time instead of iterating, since destroying one frame can
    // destroy others that its locals own.
    while (Detail::ListNode* node = _frames.PopFront()) {
        static_cast<Detail::FrameRecord*>(node)->handle.destroy();
    }
}

void Scheduler::Shutdown() {
    // Checked before anything changes: destroying frames while one of them is on the call stack
    // would pull it out from under its own execution.
    if (_phase != Phase::None || Detail::ResumeDepth() > 0) {
        throw InvalidOperationException("Scheduler::Shutdown was called from inside a frame phase or a resumed coroutine.");
    }
    // A repeated call, such as the destructor's after an explicit Shutdown, only clears waits and
    // frames created since the first.
    if (_shutDown) {
        DropWaits();
        DestroyFrames();
        return;
    }
    Scope scope(*this);
    // Set before the cancellations so their callbacks cannot start timers or jobs.
    // CancelOnShutdown then cancels a new source at once instead of growing the vector being
    // looped over below.
    _shutDown = true;
    Detail::SuppressResumptionScope suppress;
    {
        // The closures are destroyed after Close has released its lock, so a destructor that posts
        // gets false rather than deadlocking.
        std::vector<std::function<void()>> dropped = _posted->Close();
        dropped.clear();
    }
    if (_workers) {
        // Workers are joined before any frame is destroyed, so no job is still executing by then.
        _workers->Stop();
    }
    _shutdownSource.Cancel();
    for (CancellationTokenSource& source : _cancelOnShutdown) {
        source.Cancel();
    }
    _cancelOnShutdown.clear();
    DropWaits();
    DestroyFrames();
}

void Scheduler::DropWaits() noexcept {
    _deferred.Clear();
    for (Detail::IntrusiveList* list : {&_waits, &_endOfFrame}) {
        while (Detail::ListNode* node = list->PopFront()) {
            auto* wait = static_cast<Detail::FrameWait*>(node);
            // The node is already off the list, as `drop` may delete it. A null `drop` means the
            // list holds no share, as with FrameTimer, whose owner keeps the wait.
            if (wait->drop != nullptr) {
                wait->drop(wait);
            }
        }
    }
}

Disposable Scheduler::AddUpdateHook(std::function<void()> hook) { return Detail::MakeHandlerDisposable(_updateHooks.Add(std::move(hook))); }

Disposable Scheduler::AddLateUpdateHook(std::function<void()> hook) {
    return Detail::MakeHandlerDisposable(_lateUpdateHooks.Add(std::move(hook)));
}

Disposable Scheduler::InvokeAfter(double seconds, Clock clock, std::function<void()> action, CancellationToken token) {
    if (_shutDown || token.IsCancellationRequested() || !action) {
        return {};
    }
    // Also true for NaN. The action runs inside this call, so its exception reaches the caller,
    // whereas one thrown from an armed timer is logged.
    if (!(seconds > 0)) {
        action();
        return {};
    }
    auto* timer = new ScheduledAction(*this, clock, 0, false, std::move(action));
    // Takes over the reference the timer is created with; Arm adds the list's own.
    Disposable handle(std::make_unique<TimerDisposable>(timer));
    timer->BindTo(token);
    timer->Arm(seconds);
    return handle;
}

Disposable Scheduler::InvokeEvery(double period, Clock clock, std::function<void()> action, CancellationToken token) {
    if (_shutDown || token.IsCancellationRequested() || !action) {
        return {};
    }
    auto* timer = new ScheduledAction(*this, clock, period, true, std::move(action));
    Disposable handle(std::make_unique<TimerDisposable>(timer));
    timer->BindTo(token);
    // The first tick comes one period later, in a continuation phase; even a period of 0 does not
    // call the action from here.
    timer->Arm(period);
    return handle;
}

void Scheduler::Post(std::function<void()> action) { _posted->Post(std::move(action)); }

MainThreadDispatcher Scheduler::Dispatcher() const { return MainThreadDispatcher(_posted); }

void Scheduler::EnqueueWork(std::unique_ptr<Detail::WorkItem> item) {
    if (_shutDown) {
        return; // dropped: its task is cancelled by the job's release
    }
    // Created on the first job, so a run without jobs starts no threads, and the worker count is
    // fixed from then on.
    if (!_workers) {
        _workers = std::make_unique<Detail::WorkerPool>(_workerCount);
    }
    _workers->Enqueue(std::move(item));
}

void Scheduler::CancelOnShutdown(CancellationTokenSource source) {
    // A source that arrives late is cancelled immediately, as the loop in Shutdown has already
    // passed.
    if (_shutDown) {
        source.Cancel();
        return;
    }
    _cancelOnShutdown.push_back(std::move(source));
}

void Scheduler::NotifyFailure(const TaskFailure& failure) noexcept {
    if (!_failureObserver) {
        return;
    }
    try {
        _failureObserver(failure);
    } catch (...) {
        // An observer that throws is not reported again (it would recurse).
    }
}

// Includes the continuations deferred out of deep synchronous chains.
std::size_t Scheduler::PendingWaitCount() const noexcept { return _waits.Count() + _endOfFrame.Count() + _deferred.Count(); }

} // namespace Platform
