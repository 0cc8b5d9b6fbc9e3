#pragma once

#include "platform/di/Container.h"

namespace Platform {

// Registers bindings; makes no object itself. The context injects an installer (its Construct
// methods, from the bindings made so far and the parent's) right before its InstallBindings.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
    virtual void InjectInstaller(Container&) {}
};

// Base of installers that take injection: class MenuInstaller : public Installer<MenuInstaller>.
template <class TSelf>
class Installer : public IInstaller {
public:
    void InjectInstaller(Container& container) override { container.Inject(*static_cast<TSelf*>(this)); }
};

} // namespace Platform
