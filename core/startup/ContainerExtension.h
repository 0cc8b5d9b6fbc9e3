#pragma once

#include "platform/di/Container.h"

namespace Veltrane::Core {

// Binding shorthands shared by every installer of the game.
struct ContainerExtension {
    // One shared T reachable as each of its interfaces, as T and every class of its InjectBase chain
    // up to TBase, and as TBase; made and injected when the container starts.
    template <class T, class TBase>
    static Platform::Binder<T> BindWithParents(Platform::Container& container) {
        auto binder = container.BindWithParents<T, TBase>();
        binder.NonLazy();
        return binder;
    }
};

} // namespace Veltrane::Core
