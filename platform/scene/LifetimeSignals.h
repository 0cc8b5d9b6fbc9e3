#pragma once

// Internal to platform/scene: the lazily made lifetime signals of one scene object.

#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"

#include <memory>

namespace Platform::Detail {

struct LifetimeSignals {
    std::unique_ptr<CancellationTokenSource> destroySource;
    std::unique_ptr<CompositeDisposable> lifetime;

    CancellationToken Token(bool destroyed);
    CompositeDisposable& Bag(bool destroyed);

    void PublishEnabled(bool enabled);
    void PublishActive(bool active);
    // Cancels the destruction token, publishes the destroyed signal, disposes the bag.
    void Destroyed();
};

} // namespace Platform::Detail
