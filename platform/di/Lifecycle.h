#pragma once

#include "platform/async/Disposable.h"

namespace Platform {

// Hooks the container drives; IDisposable is platform/async's. A bound object whose class derives
// one of them gets it called whatever contracts it is bound to: Initialize once after the context
// has run (binding order), Dispose once when the context is destroyed (reverse binding order),
// Tick and LateTick each frame the context is ticked (binding order).
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

} // namespace Platform
