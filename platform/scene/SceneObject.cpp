/*
 * Makes an object's lifetime signals only when first asked for, so an unobserved object carries
 * just a null pointer. Each accessor passes the destroyed flag down, and a signal first made after
 * destruction starts out finished, so late callers find the same end state as early ones.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/LifetimeSignals.h"

namespace Platform {

namespace Detail {

Lifetime& LifetimeSignals::Life(bool destroyed) {
    if (!life) {
        life = std::make_unique<Lifetime>();
        if (destroyed) {
            life->End();
        }
    }
    return *life;
}

const Subject<Unit>& LifetimeSignals::DestroyedSignal(bool isDestroyed) {
    if (!destroyed) {
        destroyed = std::make_unique<Subject<Unit>>();
        if (isDestroyed) {
            destroyed->OnCompleted();
        }
    }
    return *destroyed;
}

const Subject<bool>& LifetimeSignals::ChangedSignal(bool isDestroyed) {
    if (!changed) {
        changed = std::make_unique<Subject<bool>>();
        if (isDestroyed) {
            changed->OnCompleted();
        }
    }
    return *changed;
}

void LifetimeSignals::Publish(bool value) {
    // Without a subject there is no subscriber yet, so the value is dropped, not kept for later
    // ones.
    if (changed) {
        changed->OnNext(value);
    }
}

void LifetimeSignals::Destroyed() {
    if (life) {
        life->End();
    }
    if (destroyed) {
        destroyed->OnNext();
        destroyed->OnCompleted();
    }
    // Completes without a last value: destruction is not reported as a change.
    if (changed) {
        changed->OnCompleted();
    }
}

} // namespace Detail

SceneObject::SceneObject() : _handle(new Detail::HandleBlock) { _handle->object = this; }

SceneObject::~SceneObject() {
    // Weak handles can outlive the object through the shared block, so the pointer is cleared
    // before this reference is given up.
    _handle->object = nullptr;
    _handle->Release();
}

CancellationToken SceneObject::DestroyToken() const { return Signals().Life(_destroyed).Token(); }

Detail::LifetimeSignals& SceneObject::Signals() const {
    if (!_signals) {
        _signals = std::make_unique<Detail::LifetimeSignals>();
    }
    return *_signals;
}

const Subject<Unit>& SceneObject::OnDestroyed() { return Signals().DestroyedSignal(_destroyed); }

const Subject<bool>& SceneObject::ChangedSignal() { return Signals().ChangedSignal(_destroyed); }

Lifetime& SceneObject::Lifetime() { return Signals().Life(_destroyed); }

} // namespace Platform
