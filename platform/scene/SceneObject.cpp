#include "platform/scene/SceneObject.h"

#include "platform/scene/LifetimeSignals.h"

namespace Platform {

namespace Detail {

CancellationToken LifetimeSignals::Token(bool destroyed) {
    if (!destroySource) {
        destroySource = std::make_unique<CancellationTokenSource>();
        if (destroyed) {
            destroySource->Cancel();
        }
    }
    return destroySource->Token();
}

CompositeDisposable& LifetimeSignals::Bag(bool destroyed) {
    if (!lifetime) {
        lifetime = std::make_unique<CompositeDisposable>();
        if (destroyed) {
            lifetime->Dispose();
        }
    }
    return *lifetime;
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
    if (changed) {
        changed->OnNext(value);
    }
}

void LifetimeSignals::Destroyed() {
    if (destroySource) {
        destroySource->Cancel();
    }
    if (destroyed) {
        destroyed->OnNext();
        destroyed->OnCompleted();
    }
    if (changed) {
        changed->OnCompleted();
    }
    if (lifetime) {
        lifetime->Dispose();
    }
}

} // namespace Detail

SceneObject::SceneObject() : _handle(new Detail::HandleBlock) {
    _handle->object = this;
}

SceneObject::~SceneObject() {
    _handle->object = nullptr;
    _handle->Release();
}

CancellationToken SceneObject::DestroyToken() {
    if (!_signals) {
        _signals = std::make_unique<Detail::LifetimeSignals>();
    }
    return _signals->Token(_destroyed);
}

Detail::LifetimeSignals& SceneObject::Signals() {
    if (!_signals) {
        _signals = std::make_unique<Detail::LifetimeSignals>();
    }
    return *_signals;
}

const Subject<Unit>& SceneObject::OnDestroyed() {
    return Signals().DestroyedSignal(_destroyed);
}

const Subject<bool>& SceneObject::ChangedSignal() {
    return Signals().ChangedSignal(_destroyed);
}

CompositeDisposable& SceneObject::Lifetime() {
    if (!_signals) {
        _signals = std::make_unique<Detail::LifetimeSignals>();
    }
    return _signals->Bag(_destroyed);
}

} // namespace Platform
