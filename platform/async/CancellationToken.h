#pragma once

#include "platform/async/Clock.h"
#include "platform/async/Intrusive.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Platform {

class CancellationToken;
class CancellationTokenSource;
class FrameTimer;

namespace Detail {

// A registration in a token's list. Awaiters embed one (no allocation per wait).
struct CancelNode : ListNode {
    using CancelFn = void (*)(CancelNode*) noexcept;
    CancelFn onCancel = nullptr;
    void* context = nullptr;
    bool stateOwned = false; // a CallbackNode the state deletes after running or on its death
};

// The shared state of a source and its tokens. Main thread only.
class CancellationState : public RefCounted<CancellationState> {
public:
    CancellationState() = default;
    CancellationState(const CancellationState&) = delete;
    CancellationState& operator=(const CancellationState&) = delete;

    void AddSource() noexcept { ++_sources; }
    void ReleaseSource() noexcept;

    bool IsCancellationRequested() const noexcept { return _cancelled; }
    bool CanBeCanceled() const noexcept { return _cancelled || (!_disposed && _sources > 0); }
    bool IsDisposed() const noexcept { return _disposed; }

    // Links an awaiter's node; false (node not linked) when already cancelled or disposed.
    bool Link(CancelNode* node) noexcept;

    void Cancel() noexcept;
    void Dispose() noexcept;
    void CancelAfter(double seconds, Clock clock);
    void LinkTo(const CancellationToken& parent);
    std::size_t RegistrationCount() const noexcept { return _callbacks.Count(); }

private:
    friend class RefCounted<CancellationState>;
    ~CancellationState();
    void DropRegistrations() noexcept;
    void StopListening() noexcept;

    struct ParentLink;
    IntrusiveList _callbacks;
    std::vector<std::unique_ptr<ParentLink>> _parents;
    std::unique_ptr<FrameTimer> _timer;
    int _sources = 0;
    Clock _timerClock = Clock::Scaled;
    bool _cancelled = false;
    bool _disposed = false;
};

struct CallbackNode;

} // namespace Detail

// A registered cancellation callback. Unregisters when disposed or destroyed; Detach() keeps the
// callback registered for the token's whole life instead.
class [[nodiscard]] CancellationRegistration {
public:
    CancellationRegistration() noexcept = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }

    // Unregisters (safe from inside the callback and after it ran).
    void Dispose() noexcept;
    void Detach() noexcept;
    // Registered and not yet run.
    bool IsActive() const noexcept;

private:
    friend class CancellationToken;
    explicit CancellationRegistration(Detail::CallbackNode* node) noexcept : _node(node) {}
    Detail::CallbackNode* _node = nullptr;
};

// Observes a CancellationTokenSource. A default token is None: it never cancels.
class CancellationToken {
public:
    CancellationToken() noexcept = default;
    static CancellationToken None() noexcept { return {}; }

    bool IsCancellationRequested() const noexcept { return _state && _state->IsCancellationRequested(); }
    // False for None, for a disposed source's token and once every source handle is gone.
    bool CanBeCanceled() const noexcept { return _state && _state->CanBeCanceled(); }
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Runs `callback` synchronously when the source is cancelled, after the callbacks registered
    // before it. Registering on an already cancelled token runs it at once (inside this call).
    CancellationRegistration Register(std::function<void()> callback) const;
    // The same, registered for the token's whole life (no handle).
    void RegisterForever(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const noexcept { return _state == other._state; }

    Detail::CancellationState* State() const noexcept { return _state.Get(); }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(Detail::RefPtr<Detail::CancellationState> state) noexcept : _state(std::move(state)) {}
    Detail::RefPtr<Detail::CancellationState> _state;
};

// Owns cancellation. Copies share one state (like a reference); Cancel() on any copy cancels all
// tokens. Main thread only.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(const CancellationTokenSource& other) noexcept;
    CancellationTokenSource(CancellationTokenSource&& other) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource other) noexcept;
    ~CancellationTokenSource();

    // A source cancelled when any of `tokens` is (already cancelled if one is).
    static CancellationTokenSource CreateLinked(std::initializer_list<CancellationToken> tokens);
    static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const noexcept;
    bool IsCancellationRequested() const noexcept { return _state->IsCancellationRequested(); }
    bool IsDisposed() const noexcept { return _state->IsDisposed(); }

    // Requests cancellation: registrations run synchronously, in registration order; a waiter
    // bound to the token resumes inside this call with OperationCanceledException. A second
    // call, or a call after Dispose, does nothing.
    void Cancel() noexcept;
    // Cancels after `seconds` on `clock` (<= 0: at once). A later call replaces the earlier
    // timer. Needs a current Scheduler.
    void CancelAfter(double seconds, Clock clock = Clock::Scaled);
    // Drops every registration without running it, stops the timer and the links to parents.
    // Tokens stay readable; the source can no longer be cancelled. Idempotent.
    void Dispose() noexcept;

    bool operator==(const CancellationTokenSource& other) const noexcept { return _state == other._state; }

private:
    Detail::RefPtr<Detail::CancellationState> _state;
};

} // namespace Platform
