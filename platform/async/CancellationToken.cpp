/*
 * Implements cancellation around one state shared by sources, tokens and registrations. Cancel
 * takes callbacks off an intrusive list one at a time and runs them in order, while Dispose
 * empties the list without running them. A linked source puts a node of its own in each parent's
 * list, so cancelling a parent flows down to the child. Much of the care goes into lifetimes,
 * since a callback may drop handles, its own node or the last outside reference to the state.
 */
#include "platform/async/CancellationToken.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/Continuation.h"
#include "platform/async/Scheduler.h"

#include <utility>

namespace Platform {
namespace Detail {

// A callback registered through the public API. Owned by its CancellationRegistration, or by the
// state (stateOwned) once the handle is detached or gone while the callback runs.
struct CallbackNode : CancelNode {
    // Keeps the state alive while the registration exists. For a state-owned node this is a cycle,
    // broken when the node has run or is dropped.
    RefPtr<CancellationState> state;
    std::function<void()> callback;
    // Tells Dispose and Detach that Run is still using the node, so they must not delete it.
    bool invoking = false;

    static void Run(CancelNode* node) noexcept {
        auto* self = static_cast<CallbackNode*>(node);
        self->invoking = true;
        try {
            self->callback();
        } catch (...) {
            // An exception must not leave this noexcept function; reporting it here also lets the
            // remaining callbacks run.
            ReportFailure(FailureKind::Handler, "cancellation callback", std::current_exception());
        }
        self->invoking = false;
        // Read only after the callback, which may have disposed or detached its own handle.
        if (self->stateOwned) {
            delete self;
        }
    }
};

// A linked source's registration on one parent token.
struct CancellationState::ParentLink : CancelNode {
    CancellationToken parent;
};

namespace {
// The child's Cancel clears its parent links and so destroys the node passed in; nothing may touch
// the node afterwards.
void CancelChild(CancelNode* node) noexcept { static_cast<CancellationState*>(node->context)->Cancel(); }
} // namespace

CancellationState::~CancellationState() {
    StopListening();
    DropRegistrations();
}

void CancellationState::DropRegistrations() noexcept {
    while (ListNode* node = _callbacks.PopFront()) {
        auto* registration = static_cast<CancelNode*>(node);
        // Other nodes belong to a handle, an awaiter or a child state and are only unlinked here.
        // The cast holds because only registrations made through CallbackNode set this flag.
        if (registration->stateOwned) {
            delete static_cast<CallbackNode*>(registration);
        }
    }
}

void CancellationState::StopListening() noexcept {
    _parents.clear();
    _timer.reset();
}

void CancellationState::ReleaseSource() noexcept {
    // A pending timer or a parent link can still cancel the state without a source handle, so
    // callbacks registered earlier must stay.
    if (--_sources > 0 || _cancelled || _disposed || _timer || !_parents.empty()) {
        return;
    }
    // Nothing can cancel this state any more, so its callbacks never run; the ones kept for the
    // token's whole life hold the state and would keep it (and what they capture) alive forever.
    RefPtr<CancellationState> keep(this);
    DropRegistrations();
}

bool CancellationState::Link(CancelNode* node) noexcept {
    if (_cancelled || _disposed) {
        return false;
    }
    _callbacks.PushBack(node);
    return true;
}

void CancellationState::Cancel() noexcept {
    if (_cancelled || _disposed) {
        return;
    }
    // Set before any callback runs: callbacks see the token as cancelled, a nested Cancel returns
    // at once, and Link refuses new nodes, so the loop below ends.
    _cancelled = true;
    // A callback may release the last other reference to this state.
    RefPtr<CancellationState> keep(this);
    StopListening();
    // Taking the front node afresh each time lets a callback dispose registrations still waiting;
    // those then do not run. Each node is unlinked before its call because the call may delete it.
    while (ListNode* node = _callbacks.PopFront()) {
        auto* registration = static_cast<CancelNode*>(node);
        registration->onCancel(registration);
    }
}

void CancellationState::Dispose() noexcept {
    if (_disposed) {
        return;
    }
    // Does not clear an earlier cancellation. When called from a cancellation callback, it drops
    // the callbacks that have not run yet.
    _disposed = true;
    StopListening();
    DropRegistrations();
}

void CancellationState::CancelAfter(double seconds, Clock clock) {
    if (_cancelled || _disposed) {
        return;
    }
    // Written as a negation so that NaN also cancels at once.
    if (!(seconds > 0)) {
        Cancel();
        return;
    }
    if (!_timer || _timerClock != clock) {
        // The timer captures a plain pointer because the state owns it; a counted reference would
        // keep the state alive through its own timer.
        _timer = std::make_unique<FrameTimer>(Scheduler::Get(), clock, [this] { Cancel(); });
        _timerClock = clock;
    }
    _timer->Start(seconds);
}

void CancellationState::LinkTo(const CancellationToken& parent) {
    if (_cancelled || _disposed || !parent.CanBeCanceled()) {
        return;
    }
    if (parent.IsCancellationRequested()) {
        Cancel();
        return;
    }
    auto link = std::make_unique<ParentLink>();
    link->parent = parent;
    link->onCancel = &CancelChild;
    link->context = this;
    // Cannot be refused: the checks above leave only a parent that is neither cancelled nor
    // disposed.
    parent.State()->Link(link.get());
    // Held by pointer so the node's address, which the parent's list uses, survives growth of the
    // vector.
    _parents.push_back(std::move(link));
}

} // namespace Detail

// --- CancellationRegistration --------------------------------------------------------------------

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _node(std::exchange(other._node, nullptr)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // Unregisters the callback held so far before taking over the other one.
        Dispose();
        _node = std::exchange(other._node, nullptr);
    }
    return *this;
}

void CancellationRegistration::Dispose() noexcept {
    // Emptying the handle first makes a repeated Dispose harmless.
    Detail::CallbackNode* node = std::exchange(_node, nullptr);
    if (node == nullptr) {
        return;
    }
    if (node->invoking) {
        node->stateOwned = true; // the running callback's loop deletes it
        return;
    }
    node->Unlink();
    delete node;
}

void CancellationRegistration::Detach() noexcept {
    Detail::CallbackNode* node = std::exchange(_node, nullptr);
    if (node == nullptr) {
        return;
    }
    // A linked or running node passes to the state, which deletes it after the run or when
    // dropping it. One that has already run or been dropped has no other owner left and is deleted
    // below.
    if (node->invoking || node->IsLinked()) {
        node->stateOwned = true;
        return;
    }
    delete node;
}

bool CancellationRegistration::IsActive() const noexcept { return _node != nullptr && _node->IsLinked(); }

// --- CancellationToken ---------------------------------------------------------------------------

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) {
        return {};
    }
    if (_state->IsCancellationRequested()) {
        try {
            callback();
        } catch (...) {
            Detail::ReportFailure(FailureKind::Handler, "cancellation callback", std::current_exception());
        }
        return {};
    }
    // Nothing can cancel this state any more, so the callback is discarded and the caller gets an
    // inactive handle.
    if (!_state->CanBeCanceled()) {
        return {};
    }
    auto* node = new Detail::CallbackNode();
    node->state = _state;
    node->callback = std::move(callback);
    node->onCancel = &Detail::CallbackNode::Run;
    // Succeeds because cancelled and disposed states have returned above.
    _state->Link(node);
    return CancellationRegistration(node);
}

void CancellationToken::RegisterForever(std::function<void()> callback) const { Register(std::move(callback)).Detach(); }

// --- CancellationTokenSource ---------------------------------------------------------------------

CancellationTokenSource::CancellationTokenSource()
    : _state(Detail::RefPtr<Detail::CancellationState>::Adopt(new Detail::CancellationState())) {
    // Source handles are counted apart from references: tokens keep the state alive but do not
    // make it cancellable.
    _state->AddSource();
}

CancellationTokenSource::CancellationTokenSource(const CancellationTokenSource& other) noexcept : _state(other._state) {
    _state->AddSource();
}

// Copies instead of emptying the other source, whose methods and destructor use _state without a
// null check.
CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&& other) noexcept : _state(other._state) { _state->AddSource(); }

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource other) noexcept {
    // `other` counts as a source of the new state; after the swap its destructor releases ours.
    std::swap(_state, other._state);
    return *this;
}

CancellationTokenSource::~CancellationTokenSource() { _state->ReleaseSource(); }

CancellationTokenSource CancellationTokenSource::CreateLinked(std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource source;
    for (const CancellationToken& token : tokens) {
        // Once a token has cancelled the new source, linking the remaining ones does nothing.
        source._state->LinkTo(token);
    }
    return source;
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    for (const CancellationToken& token : tokens) {
        source._state->LinkTo(token);
    }
    return source;
}

CancellationToken CancellationTokenSource::Token() const noexcept { return CancellationToken(_state); }
void CancellationTokenSource::Cancel() noexcept { _state->Cancel(); }
void CancellationTokenSource::CancelAfter(double seconds, Clock clock) { _state->CancelAfter(seconds, clock); }
void CancellationTokenSource::Dispose() noexcept { _state->Dispose(); }

} // namespace Platform
