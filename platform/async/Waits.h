#pragma once

#include "platform/async/AsyncExceptions.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Clock.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

// Frame and time waits. Each returns an awaiter to co_await at once (it starts waiting when
// awaited); convert it to a Task<> (implicitly or with AsTask()) to store it or pass it to
// WhenAll / WhenAny. A wait bound to a cancelled token ends at once with
// OperationCanceledException, and a wait whose token is cancelled while it waits resumes inside
// Cancel() with that exception; it never resumes normally afterwards. Waits need a current
// Scheduler when they suspend.

namespace Platform {
namespace Detail {

class FrameWaitAwaiter {
public:
    FrameWaitAwaiter(const FrameWaitAwaiter&) = delete;
    FrameWaitAwaiter& operator=(const FrameWaitAwaiter&) = delete;

    void await_resume() {
        _cancel.Unlink();
        _wait.Unlink();
        if (_reason == ResumeReason::Canceled) {
            throw OperationCanceledException();
        }
        ThrowForReason(_wait.reason);
        if (_error) {
            std::rethrow_exception(_error);
        }
    }

protected:
    explicit FrameWaitAwaiter(CancellationToken token) noexcept : _token(std::move(token)) {}

    // True (with the cancellation recorded) when the token is already cancelled.
    bool CanceledAlready() noexcept {
        if (_token.IsCancellationRequested()) {
            _reason = ResumeReason::Canceled;
            return true;
        }
        return false;
    }
    // Prepares the nodes; the caller links _wait into the scheduler.
    Scheduler& Prepare(std::coroutine_handle<> handle) {
        Scheduler& scheduler = Scheduler::Get();
        _wait.handle = handle;
        _wait.invoke = &OnDue;
        _wait.context = this;
        _cancel.onCancel = &OnCancel;
        _cancel.context = this;
        LinkCancel();
        return scheduler;
    }
    // Listens to the token again, at the back of its callbacks (a new wait's place).
    void LinkCancel() noexcept {
        if (_token.CanBeCanceled()) {
            _token.State()->Link(&_cancel);
        }
    }
    void UnlinkCancel() noexcept { _cancel.Unlink(); }

    FrameWait _wait;
    CancellationToken _token;
    std::exception_ptr _error;

private:
    static void OnDue(Continuation* node) noexcept {
        auto* self = static_cast<FrameWaitAwaiter*>(node->context);
        self->_cancel.Unlink();
        ResumeContinuation(&self->_wait);
    }
    static void OnCancel(CancelNode* node) noexcept {
        auto* self = static_cast<FrameWaitAwaiter*>(node->context);
        self->_wait.Unlink();
        self->_reason = ResumeReason::Canceled;
        ResumeContinuation(&self->_wait);
    }

    CancelNode _cancel;
    ResumeReason _reason = ResumeReason::Normal;
};

class FramesAwaiter final : public FrameWaitAwaiter {
public:
    FramesAwaiter(std::int64_t frames, CancellationToken token) noexcept : FrameWaitAwaiter(std::move(token)), _frames(frames) {}
    bool await_ready() noexcept { return CanceledAlready() || _frames <= 0; }
    void await_suspend(std::coroutine_handle<> handle) {
        Scheduler& scheduler = Prepare(handle);
        _wait.kind = FrameWait::Kind::Frame;
        _wait.targetFrame = scheduler.FrameCount() + _frames;
        scheduler.LinkWait(&_wait);
    }
    Task<> AsTask() &&;
    operator Task<>() && { return std::move(*this).AsTask(); }

private:
    std::int64_t _frames;
};

class EndOfFrameAwaiter final : public FrameWaitAwaiter {
public:
    explicit EndOfFrameAwaiter(CancellationToken token) noexcept : FrameWaitAwaiter(std::move(token)) {}
    bool await_ready() noexcept { return CanceledAlready(); }
    void await_suspend(std::coroutine_handle<> handle) {
        Scheduler& scheduler = Prepare(handle);
        scheduler.LinkEndOfFrame(&_wait);
    }
    Task<> AsTask() &&;
    operator Task<>() && { return std::move(*this).AsTask(); }
};

class DelayAwaiter final : public FrameWaitAwaiter {
public:
    DelayAwaiter(double seconds, Clock clock, CancellationToken token) noexcept
        : FrameWaitAwaiter(std::move(token)), _seconds(seconds), _clock(clock) {}
    // NaN counts as no delay.
    bool await_ready() noexcept { return CanceledAlready() || !(_seconds > 0); }
    void await_suspend(std::coroutine_handle<> handle) {
        Scheduler& scheduler = Prepare(handle);
        _wait.kind = FrameWait::Kind::Time;
        _wait.clock = _clock;
        _wait.dueTime = scheduler.Now(_clock) + _seconds;
        scheduler.LinkWait(&_wait);
    }
    Task<> AsTask() &&;
    operator Task<>() && { return std::move(*this).AsTask(); }

private:
    double _seconds;
    Clock _clock;
};

template <class Predicate>
class UntilAwaiter final : public FrameWaitAwaiter {
public:
    UntilAwaiter(Predicate predicate, bool expected, CancellationToken token)
        : FrameWaitAwaiter(std::move(token)), _predicate(std::move(predicate)), _expected(expected) {}
    bool await_ready() noexcept { return CanceledAlready() || Check(); }
    void await_suspend(std::coroutine_handle<> handle) {
        Scheduler& scheduler = Prepare(handle);
        _wait.kind = FrameWait::Kind::Poll;
        _wait.poll = &Poll;
        scheduler.LinkWait(&_wait);
    }
    Task<> AsTask() &&;
    operator Task<>() && { return std::move(*this).AsTask(); }

private:
    // True when the wait is over: the predicate reached the expected value or threw.
    bool Check() noexcept {
        try {
            return static_cast<bool>(_predicate()) == _expected;
        } catch (...) {
            _error = std::current_exception();
            return true;
        }
    }
    static bool Poll(FrameWait* wait) noexcept { return static_cast<UntilAwaiter*>(wait->context)->Check(); }

    Predicate _predicate;
    bool _expected;
};

// Runs a step once a frame in place of a loop of frame waits (EveryFrameUntil,
// EveryEndOfFrameUntil). Each frame it does what one more round of the loop would: the step runs
// with no wait pending, and the wait that follows takes a new wait's place among the scheduler's
// waits, the token's callbacks and the owner's.
template <class Step>
class StepAwaiter final : public FrameWaitAwaiter {
public:
    StepAwaiter(Step step, bool endOfFrame, CancellationToken token)
        : FrameWaitAwaiter(std::move(token)), _step(std::move(step)), _endOfFrame(endOfFrame) {}
    bool await_ready() noexcept { return CanceledAlready(); }
    void await_suspend(std::coroutine_handle<> handle) {
        _scheduler = &Prepare(handle);
        _wait.invoke = &OnFrame;
        LinkWait();
    }
    // Told by the owner's await wrapper of a Task coroutine.
    void SetOwnedWait(OwnedWaitBase* owned) noexcept { _owned = owned; }
    Task<> AsTask() &&;
    operator Task<>() && { return std::move(*this).AsTask(); }

private:
    void LinkWait() noexcept {
        if (_endOfFrame) {
            _scheduler->LinkEndOfFrame(&_wait);
        } else {
            _wait.kind = FrameWait::Kind::Frame;
            _wait.targetFrame = _scheduler->FrameCount() + 1;
            _scheduler->LinkWait(&_wait);
        }
    }
    // True when the wait is over: the step said so or threw, or the owner or the token ended
    // while it ran.
    bool RunStep() noexcept {
        try {
            if (static_cast<bool>(_step())) {
                return true;
            }
        } catch (...) {
            _error = std::current_exception();
            return true;
        }
        return (_owned != nullptr && _owned->StepOwnerEnded()) || CanceledAlready();
    }
    static void OnFrame(Continuation* node) noexcept {
        auto* self = static_cast<StepAwaiter*>(node->context);
        self->UnlinkCancel();
        if (self->_owned != nullptr) {
            self->_owned->StepStarts();
        }
        if (self->RunStep()) {
            ResumeContinuation(&self->_wait);
            return;
        }
        if (self->_owned != nullptr) {
            self->_owned->StepEnds();
        }
        self->LinkCancel();
        self->LinkWait();
    }

    Step _step;
    bool _endOfFrame;
    Scheduler* _scheduler = nullptr;
    OwnedWaitBase* _owned = nullptr;
};

Task<> AwaitFrames(std::int64_t frames, CancellationToken token);
Task<> AwaitEndOfFrame(CancellationToken token);
Task<> AwaitDelay(double seconds, Clock clock, CancellationToken token);

template <class Predicate>
Task<> AwaitUntil(Predicate predicate, bool expected, CancellationToken token) {
    co_await UntilAwaiter<Predicate>(std::move(predicate), expected, std::move(token));
}

template <class Step>
Task<> AwaitSteps(Step step, bool endOfFrame, CancellationToken token) {
    co_await StepAwaiter<Step>(std::move(step), endOfFrame, std::move(token));
}

inline Task<> FramesAwaiter::AsTask() && { return AwaitFrames(_frames, std::move(_token)); }
inline Task<> EndOfFrameAwaiter::AsTask() && { return AwaitEndOfFrame(std::move(_token)); }
inline Task<> DelayAwaiter::AsTask() && { return AwaitDelay(_seconds, _clock, std::move(_token)); }
template <class Predicate>
Task<> UntilAwaiter<Predicate>::AsTask() && {
    return AwaitUntil<Predicate>(std::move(_predicate), _expected, std::move(_token));
}
template <class Step>
Task<> StepAwaiter<Step>::AsTask() && {
    return AwaitSteps<Step>(std::move(_step), _endOfFrame, std::move(_token));
}

} // namespace Detail

// Resumes in the continuation phase of the next frame (also when awaited inside a continuation
// phase: never in the same one).
inline Detail::FramesAwaiter NextFrame(CancellationToken token = {}) { return Detail::FramesAwaiter(1, std::move(token)); }
// Resumes in the continuation phase `frames` frames later; frames <= 0 continues at once.
inline Detail::FramesAwaiter DelayFrames(std::int64_t frames, CancellationToken token = {}) {
    return Detail::FramesAwaiter(frames, std::move(token));
}
// Resumes in the next end-of-frame phase (this frame's, unless awaited inside it).
inline Detail::EndOfFrameAwaiter WaitForEndOfFrame(CancellationToken token = {}) { return Detail::EndOfFrameAwaiter(std::move(token)); }

// Resumes in the first continuation phase at which `clock` has advanced `seconds` since the
// wait started; seconds <= 0 continues at once, without a frame.
inline Detail::DelayAwaiter Delay(double seconds, Clock clock = Clock::Scaled, CancellationToken token = {}) {
    return Detail::DelayAwaiter(seconds, clock, std::move(token));
}
inline Detail::DelayAwaiter Delay(double seconds, CancellationToken token) {
    return Detail::DelayAwaiter(seconds, Clock::Scaled, std::move(token));
}
template <class Rep, class Period>
Detail::DelayAwaiter Delay(std::chrono::duration<Rep, Period> duration, Clock clock = Clock::Scaled, CancellationToken token = {}) {
    return Detail::DelayAwaiter(std::chrono::duration<double>(duration).count(), clock, std::move(token));
}
template <class Rep, class Period>
Detail::DelayAwaiter Delay(std::chrono::duration<Rep, Period> duration, CancellationToken token) {
    return Detail::DelayAwaiter(std::chrono::duration<double>(duration).count(), Clock::Scaled, std::move(token));
}

// Calls `step()` in the continuation phase of every frame from the next one on, until it returns
// true: what `do { co_await NextFrame(token); } while (!step());` does, in the same order among
// the other waits, without resuming the coroutine every frame. The step runs as the loop's body
// would, with no wait pending; one that throws ends the wait with its exception.
template <class Step>
Detail::StepAwaiter<std::decay_t<Step>> EveryFrameUntil(Step&& step, CancellationToken token = {}) {
    return Detail::StepAwaiter<std::decay_t<Step>>(std::forward<Step>(step), false, std::move(token));
}
// The same in the end-of-frame phase, as a loop of `co_await WaitForEndOfFrame(token)` (the first
// step in this frame's phase, unless awaited inside it).
template <class Step>
Detail::StepAwaiter<std::decay_t<Step>> EveryEndOfFrameUntil(Step&& step, CancellationToken token = {}) {
    return Detail::StepAwaiter<std::decay_t<Step>>(std::forward<Step>(step), true, std::move(token));
}

// Continues at once if `predicate()` is true, else checks it once per continuation phase and
// resumes when it is. A throwing predicate ends the wait with its exception.
template <class Predicate>
Detail::UntilAwaiter<std::decay_t<Predicate>> WaitUntil(Predicate&& predicate, CancellationToken token = {}) {
    return Detail::UntilAwaiter<std::decay_t<Predicate>>(std::forward<Predicate>(predicate), true, std::move(token));
}
// The same, waiting for the predicate to become false.
template <class Predicate>
Detail::UntilAwaiter<std::decay_t<Predicate>> WaitWhile(Predicate&& predicate, CancellationToken token = {}) {
    return Detail::UntilAwaiter<std::decay_t<Predicate>>(std::forward<Predicate>(predicate), false, std::move(token));
}

} // namespace Platform
