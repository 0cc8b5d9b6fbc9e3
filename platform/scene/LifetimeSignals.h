#pragma once

// Internal to platform/scene: the lazily made lifetime signals of one scene object.

#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"

#include <memory>

namespace Platform::Detail {

struct LifetimeSignals {
    std::unique_ptr<Lifetime> life;
    std::unique_ptr<Subject<Unit>> destroyed;
    // Active in hierarchy (objects) or active and enabled (components).
    std::unique_ptr<Subject<bool>> changed;

    Lifetime& Life(bool destroyed);
    const Subject<Unit>& DestroyedSignal(bool isDestroyed);
    const Subject<bool>& ChangedSignal(bool isDestroyed);

    void PublishEnabled(bool enabled) { Publish(enabled); }
    void PublishActive(bool active) { Publish(active); }
    void Publish(bool value);
    // Ends the lifetime (token, owned tasks, bag), then publishes the destroyed signal.
    void Destroyed();
};

} // namespace Platform::Detail
