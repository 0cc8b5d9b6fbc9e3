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

void LifetimeSignals::PublishEnabled(bool /*enabled*/) {}

void LifetimeSignals::PublishActive(bool /*active*/) {}

void LifetimeSignals::Destroyed() {
    if (destroySource) {
        destroySource->Cancel();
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

CompositeDisposable& SceneObject::Lifetime() {
    if (!_signals) {
        _signals = std::make_unique<Detail::LifetimeSignals>();
    }
    return _signals->Bag(_destroyed);
}

} // namespace Platform
