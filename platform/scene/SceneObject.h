#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/scene/Handle.h"

#include <cstdint>
#include <memory>

namespace Platform {

class Engine;
class GameObject;

namespace Detail {
struct LifetimeSignals;
class Lifecycle;
} // namespace Detail

// What GameObject and Component share: a weak-handle control block, the destroyed state and the
// per-object lifetime signals (destruction token, destroyed signal, lifetime bag).
//
// IsDestroyed() is true from the moment Destroy starts: weak handles read as gone, queries and
// frame phases skip the object. IsBeingDestroyed() is true only while the Destroy call is running
// its OnDisable/OnDestroy callbacks, so a callback can tell a destroy from a deactivation.
class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    virtual ~SceneObject();

    bool IsDestroyed() const noexcept { return _destroyed; }
    bool IsBeingDestroyed() const noexcept { return _beingDestroyed; }

    // The current generation; Ref<T> taken before the last RenewGeneration reads as gone.
    uint32_t Generation() const noexcept { return _handle ? _handle->generation : 0; }

    // The object's Lifetime (platform/async/Lifetime.h), ended when it is destroyed (already ended
    // if it is): its token, its owned tasks, the subscriptions and items bound to it.
    Platform::Lifetime& Lifetime();
    // Its token, cancelled when the object is destroyed. Waits that take a token may take this one
    // (or one linked to it) for a finer cancellation; owned tasks need none.
    CancellationToken DestroyToken() const;
    // Starts a coroutine owned by this object: when the object is destroyed the coroutine's wait
    // ends with OperationCanceledException, inside the destroy, and it never resumes into the
    // object again (see Lifetime). `StartTask(Run());`
    template <class T>
    void StartTask(const Task<T>& task) {
        Lifetime().StartTask(task);
    }
    // Publishes once when the object is destroyed (after its OnDestroy and the token), then
    // completes; subscribing afterwards only gets the completion.
    const Subject<Unit>& OnDestroyed();

    // Shared control block for weak handles (Ref<T>).
    Detail::HandleBlock* HandleBlockOf() const noexcept { return _handle; }

    // A mark a walk may leave on what it will come back to, with a stamp from NewWalkStamps() so
    // the marks of earlier walks never match.
    uint64_t WalkStamp() const noexcept { return _walkStamp; }
    void SetWalkStamp(uint64_t stamp) const noexcept { _walkStamp = stamp; }

protected:
    SceneObject();
    const Subject<bool>& ChangedSignal();

private:
    friend class Detail::Lifecycle;
    friend class Engine;
    friend class GameObject;
    class Lifetime;

    Detail::LifetimeSignals& Signals() const;

    Detail::HandleBlock* _handle;
    mutable std::unique_ptr<Detail::LifetimeSignals> _signals;
    mutable uint64_t _walkStamp = 0;
    bool _destroyed = false;
    bool _beingDestroyed = false;
};

} // namespace Platform
