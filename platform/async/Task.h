#pragma once

#include "platform/async/AsyncExceptions.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Clock.h"
#include "platform/async/Continuation.h"
#include "platform/async/Intrusive.h"
#include "platform/async/Scheduler.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Platform {

enum class TaskStatus : std::uint8_t { Pending, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace Detail {

class PromiseBase;

// What a task is made from when it is no coroutine (a combinator's inputs): binding the task to an
// owner binds those.
class TaskInputs {
public:
    virtual void BindInputs(const CancellationToken& token) noexcept = 0;

protected:
    ~TaskInputs() = default;
};

// "Platform::Task<void> Veltrane::Core::Foo::Run(int)" -> "Veltrane::Core::Foo::Run": the
// compiler's signature of a coroutine without its return type and parameters (a view into it).
std::string_view ReadableTaskName(std::string_view signature) noexcept;

// The shared state of a task: status, result or error, and the waiters, resumed in the order
// they awaited, synchronously inside the completing call. Kept apart from the coroutine frame so
// a frame destroyed at shutdown leaves the tasks that refer to it readable. Main thread only.
class TaskCoreBase : public RefCounted<TaskCoreBase> {
public:
    TaskCoreBase() = default;
    TaskCoreBase(const TaskCoreBase&) = delete;
    TaskCoreBase& operator=(const TaskCoreBase&) = delete;

    // Completion sources count as producers; when the last one goes without completing, the task
    // is cancelled, so no waiter hangs on a source nobody can complete any more.
    void AddProducer() noexcept { ++_producers; }
    void ReleaseProducer() noexcept;

    TaskStatus Status() const noexcept { return _status; }
    bool IsCompleted() const noexcept { return _status != TaskStatus::Pending; }

    bool TrySetException(std::exception_ptr error) noexcept;
    // `error` defaults to a plain OperationCanceledException.
    bool TrySetCanceled(std::exception_ptr error = nullptr) noexcept;

    void AddWaiter(Continuation* continuation) noexcept {
        _observed = true;
        _waiters.PushBack(continuation);
    }
    void MarkObserved() noexcept { _observed = true; }
    const std::exception_ptr& Error() const noexcept { return _error; }
    // Rethrows the failure or cancellation; marks the task observed.
    void ThrowIfFailed() {
        _observed = true;
        if (_status == TaskStatus::Faulted || _status == TaskStatus::Canceled) {
            std::rethrow_exception(_error);
        }
    }

    // The given name, else the coroutine's qualified name as a person reads it.
    std::string_view Name() const noexcept;
    void SetName(std::string name) { _name = std::move(name); }
    void SetAutoName(const char* name) noexcept { _autoName = name; }
    // A wrapper task (WithCancellation, WithTimeout) goes by the name of the task it wraps.
    void InheritName(const TaskCoreBase& from) {
        _autoName = from._autoName;
        _name = from._name;
    }
    // The coroutine producing this task while its frame lives (null for completion sources,
    // combinators and finished coroutines).
    PromiseBase* Promise() const noexcept { return _promise; }
    void SetPromise(PromiseBase* promise) noexcept { _promise = promise; }
    // The combinator completing this task while it waits on its inputs.
    TaskInputs* Inputs() const noexcept { return _inputs; }
    void SetInputs(TaskInputs* inputs) noexcept { _inputs = inputs; }

protected:
    friend class RefCounted<TaskCoreBase>;
    virtual ~TaskCoreBase();
    bool IsPending() const noexcept { return _status == TaskStatus::Pending; }
    // Sets the status and resumes the waiters. Keeps the core alive across the resumptions.
    void Complete(TaskStatus status) noexcept;

private:
    IntrusiveList _waiters;
    std::exception_ptr _error;
    std::string _name;
    const char* _autoName = nullptr;
    PromiseBase* _promise = nullptr;
    TaskInputs* _inputs = nullptr;
    int _producers = 0;
    TaskStatus _status = TaskStatus::Pending;
    bool _observed = false;
};

template <class T>
class TaskCore final : public TaskCoreBase {
public:
    template <class U>
    void StoreValue(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    // Completes with the stored value.
    void CompleteStored() noexcept { Complete(TaskStatus::Succeeded); }
    template <class U>
    bool TrySetResult(U&& value) {
        if (!IsPending()) {
            return false;
        }
        _value.emplace(std::forward<U>(value));
        Complete(TaskStatus::Succeeded);
        return true;
    }
    // The result (rethrows a failure). `take` moves it out (the caller is the last reader).
    T GetResult(bool take) {
        ThrowIfFailed();
        if constexpr (!std::is_copy_constructible_v<T>) {
            return std::move(*_value);
        } else {
            if (take && RefCount() == 1) {
                return std::move(*_value);
            }
            return *_value;
        }
    }
    const T& Peek() {
        ThrowIfFailed();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class TaskCore<void> final : public TaskCoreBase {
public:
    void CompleteStored() noexcept { Complete(TaskStatus::Succeeded); }
    bool TrySetResult() noexcept {
        if (!IsPending()) {
            return false;
        }
        Complete(TaskStatus::Succeeded);
        return true;
    }
    void GetResult(bool) { ThrowIfFailed(); }
    void Peek() { ThrowIfFailed(); }
};

// One await inside a Task coroutine, as the coroutine's owner sees it: when the owner's token is
// cancelled while the coroutine waits here, the wait ends at once with OperationCanceledException
// (the awaiter being waited on is dropped with the frame's temporaries, before any user code runs).
class OwnedWaitBase {
public:
    OwnedWaitBase(const OwnedWaitBase&) = delete;
    OwnedWaitBase& operator=(const OwnedWaitBase&) = delete;

    // Ends the wait when `token` is cancelled (at once, resuming inside this call, if it is).
    void Link(const CancellationToken& token) noexcept {
        CancellationState* state = token.State();
        if (state == nullptr) {
            return;
        }
        _cancel.onCancel = &OnCancel;
        _cancel.context = this;
        if (!state->Link(&_cancel) && state->IsCancellationRequested()) {
            OnCancel(&_cancel);
        }
    }
    // The task awaited here, if any (its coroutine is bound to the same owner).
    TaskCoreBase* Child() const noexcept { return _child; }

    // For a wait that runs code of its own once a frame without resuming the coroutine
    // (EveryFrameUntil): while that code runs the coroutine counts as running, as in a loop of
    // frame waits, and afterwards it waits again at the back of its owner's callbacks, as a new
    // wait would. StepStarts before the code; after it, StepOwnerEnded (true: the owner ended
    // meanwhile and the wait must end, with OperationCanceledException), else StepEnds.
    void StepStarts() noexcept;
    bool StepOwnerEnded() noexcept;
    void StepEnds() noexcept;

protected:
    explicit OwnedWaitBase(PromiseBase* promise) noexcept : _promise(promise) {}

    PromiseBase* _promise;
    CancelNode _cancel;
    Continuation _resume;
    TaskCoreBase* _child = nullptr;
    bool _canceled = false;

private:
    static void OnCancel(CancelNode* node) noexcept {
        auto* self = static_cast<OwnedWaitBase*>(node->context);
        self->_canceled = true;
        ResumeContinuation(&self->_resume);
    }
};

template <class Awaiter>
class OwnedAwait;

// The tag awaited by KeepOwnLife.
struct KeepOwnLifeTag {};

// The awaiter of `awaitable` (its operator co_await, or itself).
template <class A>
decltype(auto) AwaiterOf(A&& awaitable) {
    if constexpr (requires { std::forward<A>(awaitable).operator co_await(); }) {
        return std::forward<A>(awaitable).operator co_await();
    } else {
        return std::forward<A>(awaitable);
    }
}

// Common part of the promise: frame registration (for shutdown), error capture, completion, and
// the owner the coroutine is bound to (see Bind).
class PromiseBase {
public:
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    std::suspend_never initial_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept {
        _error = std::current_exception();
        _canceled = IsCancellation(_error);
    }

    // Every co_await of a Task coroutine goes through the owner's check.
    template <class A>
    auto await_transform(A&& awaitable) {
        using Awaiter = decltype(AwaiterOf(std::forward<A>(awaitable)));
        return OwnedAwait<Awaiter>(this, std::forward<A>(awaitable));
    }
    std::suspend_never await_transform(KeepOwnLifeTag) noexcept {
        Seal();
        return {};
    }

    // Binds the coroutine to an owner's token: once it is cancelled, the wait in progress ends
    // with OperationCanceledException (inside the cancel, or inside this call when it already
    // is) and every later co_await throws it at once. The task it is awaiting, when that is a
    // coroutine too, is bound with it (and so on down). The first owner stays; binding to a
    // token that can never be cancelled does nothing.
    void Bind(const CancellationToken& token) noexcept {
        if (_sealed || _owner.CanBeCanceled() || _owner.IsCancellationRequested() || !token.CanBeCanceled()) {
            return;
        }
        _owner = token;
        OwnedWaitBase* wait = _wait;
        if (wait == nullptr) {
            return; // running: its next co_await sees the owner
        }
        RefPtr<TaskCoreBase> child(wait->Child());
        wait->Link(token); // may finish this coroutine: nothing of it is touched afterwards
        BindChild(child.Get(), token);
    }
    bool IsOwnerEnded() const noexcept { return _owner.IsCancellationRequested(); }
    // See KeepOwnLife.
    void Seal() noexcept { _sealed = true; }

    // Called by the awaits (OwnedAwait).
    void EnterWait(OwnedWaitBase* wait) noexcept {
        _wait = wait;
        if (_owner.CanBeCanceled()) {
            wait->Link(_owner);
            BindChild(wait->Child(), _owner);
        }
    }
    void LeaveWait(const OwnedWaitBase* wait) noexcept {
        if (_wait == wait) {
            _wait = nullptr;
        }
    }

protected:
    explicit PromiseBase(TaskCoreBase* core, const char* name) noexcept : _core(core) {
        _core->SetAutoName(name);
        _core->SetPromise(this);
        if (Scheduler* scheduler = Scheduler::Current()) {
            scheduler->LinkFrame(&_frame);
        }
    }
    ~PromiseBase() {
        _frame.Unlink();
        _core->SetPromise(nullptr);
        // Only a frame destroyed before finishing (at shutdown) gets here pending.
        _core->TrySetCanceled();
        _core->Release();
    }
    void SetHandle(std::coroutine_handle<> handle) noexcept { _frame.handle = handle; }
    // Called at the final suspension point, after the body's locals are gone.
    template <class Core>
    void Finish(Core* core) noexcept {
        _frame.Unlink();
        core->SetPromise(nullptr);
        if (_error) {
            if (_canceled) {
                core->TrySetCanceled(std::move(_error));
            } else {
                core->TrySetException(std::move(_error));
            }
        } else {
            core->CompleteStored();
        }
    }

    TaskCoreBase* _core;

private:
public:
    // Binds the coroutine behind `child`, or the inputs of the combinator behind it.
    static void BindChild(TaskCoreBase* child, const CancellationToken& token) noexcept {
        if (child == nullptr) {
            return;
        }
        if (child->Promise() != nullptr) {
            child->Promise()->Bind(token);
        } else if (child->Inputs() != nullptr) {
            child->Inputs()->BindInputs(token);
        }
    }

private:
    FrameRecord _frame;
    std::exception_ptr _error;
    CancellationToken _owner;
    OwnedWaitBase* _wait = nullptr;
    bool _canceled = false;
    bool _sealed = false;
};

// The await wrapper: `Awaiter` is the real awaiter (held by value when made here, by reference
// when the awaitable is its own awaiter and lives in the full expression).
template <class Awaiter>
class OwnedAwait final : public OwnedWaitBase {
public:
    template <class A>
    OwnedAwait(PromiseBase* promise, A&& awaitable) : OwnedWaitBase(promise), _inner(AwaiterOf(std::forward<A>(awaitable))) {
        if constexpr (requires { _inner.ChildCore(); }) {
            _child = _inner.ChildCore();
        }
    }
    ~OwnedAwait() { _promise->LeaveWait(this); }

    bool await_ready() {
        if (_promise->IsOwnerEnded()) {
            _canceled = true;
            return true;
        }
        return _inner.await_ready();
    }
    template <class P>
    auto await_suspend(std::coroutine_handle<P> handle) {
        _resume.handle = handle;
        _resume.invoke = &ResumeContinuation;
        _promise->EnterWait(this);
        if constexpr (requires(OwnedWaitBase * wait) { _inner.SetOwnedWait(wait); }) {
            _inner.SetOwnedWait(this);
        }
        // The inner awaiter may resume (and finish) the coroutine inside this call.
        return _inner.await_suspend(handle);
    }
    decltype(auto) await_resume() {
        _cancel.Unlink();
        _promise->LeaveWait(this);
        if (_canceled) {
            throw OperationCanceledException();
        }
        return _inner.await_resume();
    }

private:
    Awaiter _inner;
};

inline void OwnedWaitBase::StepStarts() noexcept {
    _cancel.Unlink();
    _promise->LeaveWait(this);
}

inline bool OwnedWaitBase::StepOwnerEnded() noexcept {
    _canceled = _promise->IsOwnerEnded();
    return _canceled;
}

inline void OwnedWaitBase::StepEnds() noexcept { _promise->EnterWait(this); }

template <class T>
class TaskPromise final : public PromiseBase {
public:
    TaskPromise(std::source_location where = std::source_location::current()) noexcept
        : PromiseBase(new TaskCore<T>(), where.function_name()) {}

    Task<T> get_return_object() noexcept;
    std::suspend_never final_suspend() noexcept {
        Finish(Core());
        return {};
    }
    template <class U = T>
    void return_value(U&& value) {
        Core()->StoreValue(std::forward<U>(value));
    }

private:
    TaskCore<T>* Core() const noexcept { return static_cast<TaskCore<T>*>(_core); }
};

template <>
class TaskPromise<void> final : public PromiseBase {
public:
    TaskPromise(std::source_location where = std::source_location::current()) noexcept
        : PromiseBase(new TaskCore<void>(), where.function_name()) {}

    Task<void> get_return_object() noexcept;
    std::suspend_never final_suspend() noexcept {
        Finish(Core());
        return {};
    }
    void return_void() noexcept {}

private:
    TaskCore<void>* Core() const noexcept { return static_cast<TaskCore<void>*>(_core); }
};

// co_await task: continues at once when the task is complete, else waits for its completion.
template <class T>
class TaskAwaiter {
public:
    TaskAwaiter(RefPtr<TaskCore<T>> core, bool take) noexcept : _core(std::move(core)), _take(take) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;

    bool await_ready() const {
        if (!_core) {
            throw InvalidOperationException("Awaiting an empty Task.");
        }
        return _core->IsCompleted();
    }
    void await_suspend(std::coroutine_handle<> handle) noexcept {
        _node.handle = handle;
        _node.invoke = &ResumeContinuation;
        _core->AddWaiter(&_node);
    }
    T await_resume() {
        ThrowForReason(_node.reason);
        return _core->GetResult(_take);
    }
    TaskCoreBase* ChildCore() const noexcept { return _core.Get(); }

private:
    RefPtr<TaskCore<T>> _core;
    Continuation _node;
    bool _take;
};

// Awaits a task bound to a token and/or a time limit: ends with OperationCanceledException when
// the token is cancelled (at once if it already is) and TimeoutException when the limit passes.
template <class T>
class BoundTaskAwaiter {
public:
    BoundTaskAwaiter(RefPtr<TaskCore<T>> core, CancellationToken token, double timeoutSeconds, Clock clock)
        : _core(std::move(core)), _token(std::move(token)), _timeoutSeconds(timeoutSeconds), _clock(clock) {}
    BoundTaskAwaiter(const BoundTaskAwaiter&) = delete;
    BoundTaskAwaiter& operator=(const BoundTaskAwaiter&) = delete;

    bool await_ready() {
        if (!_core) {
            throw InvalidOperationException("Awaiting an empty Task.");
        }
        if (_token.IsCancellationRequested()) {
            _reason = ResumeReason::Canceled;
            return true;
        }
        if (_core->IsCompleted()) {
            return true;
        }
        if (_timeoutSeconds <= 0 && _timeoutSeconds > NoTimeout) {
            _reason = ResumeReason::TimedOut;
            return true;
        }
        return false;
    }
    void await_suspend(std::coroutine_handle<> handle) {
        _handle = handle;
        _node.invoke = &OnCompleted;
        _node.context = this;
        if (_timeoutSeconds > 0) {
            Scheduler& scheduler = Scheduler::Get();
            _timeout.kind = FrameWait::Kind::Time;
            _timeout.clock = _clock;
            _timeout.dueTime = scheduler.Now(_clock) + _timeoutSeconds;
            _timeout.invoke = &OnTimeout;
            _timeout.context = this;
            scheduler.LinkWait(&_timeout);
        }
        if (_token.CanBeCanceled()) {
            _cancel.onCancel = &OnCancel;
            _cancel.context = this;
            _token.State()->Link(&_cancel);
        }
        _core->AddWaiter(&_node);
    }
    T await_resume() {
        _cancel.Unlink();
        _timeout.Unlink();
        _node.Unlink();
        switch (_reason) {
        case ResumeReason::Canceled: throw OperationCanceledException();
        case ResumeReason::TimedOut: throw TimeoutException();
        default: break;
        }
        ThrowForReason(_node.reason);
        return _core->GetResult(false);
    }

    static constexpr double NoTimeout = -1e300;

private:
    void Wake(ResumeReason reason) noexcept {
        _reason = reason;
        _cancel.Unlink();
        _timeout.Unlink();
        _node.Unlink();
        _node.handle = _handle;
        ResumeContinuation(&_node);
    }
    static void OnCompleted(Continuation* node) noexcept { static_cast<BoundTaskAwaiter*>(node->context)->Wake(ResumeReason::Normal); }
    static void OnTimeout(Continuation* node) noexcept { static_cast<BoundTaskAwaiter*>(node->context)->Wake(ResumeReason::TimedOut); }
    static void OnCancel(CancelNode* node) noexcept { static_cast<BoundTaskAwaiter*>(node->context)->Wake(ResumeReason::Canceled); }

    RefPtr<TaskCore<T>> _core;
    CancellationToken _token;
    double _timeoutSeconds;
    Clock _clock;
    std::coroutine_handle<> _handle;
    Continuation _node;
    FrameWait _timeout;
    CancelNode _cancel;
    ResumeReason _reason = ResumeReason::Normal;
};

template <class T>
Task<T> AwaitBound(Task<T> task, CancellationToken token, double timeoutSeconds, Clock clock);

} // namespace Detail

// A coroutine's result. Starts eagerly: calling the coroutine runs it synchronously up to its
// first suspension. co_await on a completed task continues without yielding; otherwise the
// awaiter resumes on the main thread inside the call that completes the task. Results, failures
// and cancellation (OperationCanceledException; status Canceled) propagate through co_await.
//
// Copies share one task: any number of awaiters may await it (a copyable result is copied to
// each; a move-only one is moved to the first). A task nobody awaits keeps running; start such a
// task with Forget() so its failure is logged. Dropping a faulted task nobody observed logs it
// as an unobserved failure.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;

    Task() noexcept = default;
    explicit Task(Detail::RefPtr<Detail::TaskCore<T>> core) noexcept : _core(std::move(core)) {}

    // False for a default-constructed task.
    bool IsValid() const noexcept { return static_cast<bool>(_core); }
    TaskStatus Status() const noexcept { return _core ? _core->Status() : TaskStatus::Pending; }
    bool IsCompleted() const noexcept { return _core && _core->IsCompleted(); }
    bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }

    // The failure or cancellation (nullptr otherwise); marks the task observed.
    std::exception_ptr Exception() const noexcept {
        if (!_core) {
            return nullptr;
        }
        _core->MarkObserved();
        return _core->IsCompleted() && !IsCompletedSuccessfully() ? _core->Error() : nullptr;
    }
    // The result of a completed task; rethrows its failure; InvalidOperationException if pending.
    // A move-only result is moved out, as to the first awaiter.
    decltype(auto) Result() const {
        if (!IsCompleted()) {
            throw InvalidOperationException("The task has not completed.");
        }
        if constexpr (!std::is_void_v<T> && !std::is_copy_constructible_v<T>) {
            return _core->GetResult(true);
        } else {
            return _core->Peek();
        }
    }

    // The coroutine's function name unless set.
    std::string_view Name() const noexcept { return _core ? _core->Name() : std::string_view(); }
    Task& SetName(std::string name) & {
        if (_core) {
            _core->SetName(std::move(name));
        }
        return *this;
    }
    Task&& SetName(std::string name) && { return std::move(SetName(std::move(name))); }

    // A task that ends with this one, or with OperationCanceledException as soon as `token` is
    // cancelled (at once if it already is). This task itself goes on.
    Task<T> WithCancellation(CancellationToken token) const {
        return Named(Detail::AwaitBound<T>(*this, std::move(token), Detail::BoundTaskAwaiter<T>::NoTimeout, Clock::Unscaled));
    }
    // The same with a time limit: TimeoutException after `seconds` on `clock` (<= 0: at once
    // unless already complete).
    Task<T> WithTimeout(double seconds, Clock clock = Clock::Unscaled, CancellationToken token = {}) const {
        return Named(Detail::AwaitBound<T>(*this, std::move(token), seconds, clock));
    }

    Detail::TaskAwaiter<T> operator co_await() const& noexcept { return {_core, false}; }
    Detail::TaskAwaiter<T> operator co_await() && noexcept { return {std::move(_core), true}; }

    bool operator==(const Task& other) const noexcept { return _core == other._core; }
    Detail::TaskCore<T>* Core() const noexcept { return _core.Get(); }

private:
    Task<T> Named(Task<T> wrapper) const {
        if (_core && wrapper._core) {
            wrapper._core->InheritName(*_core);
        }
        return wrapper;
    }

    Detail::RefPtr<Detail::TaskCore<T>> _core;
};

// `co_await KeepOwnLife();` at the start of a coroutine that is an object's own operation which
// others await (a panel's show or hide): no awaiter's owner binds it, so one caller going away does
// not cut the object's operation short (the caller's own wait still ends). Continues at once.
inline Detail::KeepOwnLifeTag KeepOwnLife() noexcept { return {}; }

// Completed tasks.
template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto core = Detail::RefPtr<Detail::TaskCore<std::decay_t<T>>>::Adopt(new Detail::TaskCore<std::decay_t<T>>());
    core->TrySetResult(std::forward<T>(value));
    return Task<std::decay_t<T>>(std::move(core));
}
inline Task<> CompletedTask() {
    auto core = Detail::RefPtr<Detail::TaskCore<void>>::Adopt(new Detail::TaskCore<void>());
    core->TrySetResult();
    return Task<>(std::move(core));
}
template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    auto core = Detail::RefPtr<Detail::TaskCore<T>>::Adopt(new Detail::TaskCore<T>());
    core->TrySetException(std::move(error));
    return Task<T>(std::move(core));
}
template <class T = void>
Task<T> FromCanceled() {
    auto core = Detail::RefPtr<Detail::TaskCore<T>>::Adopt(new Detail::TaskCore<T>());
    core->TrySetCanceled();
    return Task<T>(std::move(core));
}

namespace Detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    SetHandle(std::coroutine_handle<TaskPromise>::from_promise(*this));
    return Task<T>(RefPtr<TaskCore<T>>(Core()));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    SetHandle(std::coroutine_handle<TaskPromise>::from_promise(*this));
    return Task<void>(RefPtr<TaskCore<void>>(Core()));
}

template <class T>
Task<T> AwaitBound(Task<T> task, CancellationToken token, double timeoutSeconds, Clock clock) {
    if constexpr (std::is_void_v<T>) {
        co_await BoundTaskAwaiter<T>(RefPtr<TaskCore<T>>(task.Core()), std::move(token), timeoutSeconds, clock);
    } else {
        co_return co_await BoundTaskAwaiter<T>(RefPtr<TaskCore<T>>(task.Core()), std::move(token), timeoutSeconds, clock);
    }
}

} // namespace Detail
} // namespace Platform
