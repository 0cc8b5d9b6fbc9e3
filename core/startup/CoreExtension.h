#pragma once

#include "core/startup/AddressablePanelData.h"
#include "core/startup/ContainerExtension.h"
#include "core/startup/Servant.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/io/AssetReference.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <type_traits>

namespace Veltrane::Core {

class DataModule;

// The binding operations every installer uses for servants, saved sections and authored objects.
struct CoreExtension {
    // A servant: reachable as itself, its bases up to Servant and its interfaces, so that
    // ResolveAll<Servant>() finds every servant exactly once, in binding order.
    template <class T>
    static Platform::Binder<T> BindServant(Platform::Container& container) {
        static_assert(std::is_base_of_v<Servant, T>, "BindServant needs a Servant");
        static_assert(std::is_same_v<typename T::NamedType, T>, "a servant class declares its own MG_SERVANT");
        return ContainerExtension::BindWithParents<T, Servant>(container);
    }

    // A saved section: reachable as itself, its bases up to DataModule and its interfaces.
    template <class T>
    static Platform::Binder<T> BindDataSection(Platform::Container& container) {
        return ContainerExtension::BindWithParents<T, DataModule>(container);
    }

    // An existing object (an authored configuration, a scene object) bound as its interfaces and
    // T, queued for injection when the container starts. The caller may go on with the binder.
    template <class T>
    static Platform::Binder<T> BindCustomClass(Platform::Container& container, std::shared_ptr<T> classObject) {
        auto binder = container.BindInterfacesAndSelfTo<T>();
        binder.FromInstance(std::move(classObject));
        return binder;
    }
    template <class T>
    static Platform::Binder<T> BindCustomClass(Platform::Container& container, T* classObject) {
        auto binder = container.BindInterfacesAndSelfTo<T>();
        binder.FromInstance(classObject);
        return binder;
    }

    // Where the panel class T comes from: its template and the parent it is made under, bound
    // as AddressablePanelData under T's simple class name (the modules' installers use it).
    template <class T>
    static void BindPanel(Platform::Container& container, Platform::AssetReference panelRef, Platform::Ref<Platform::Transform> root) {
        container.Bind<AddressablePanelData>()
            .WithId(Platform::TypeName<T>())
            .FromInstance(std::make_shared<AddressablePanelData>(std::move(panelRef), std::move(root)));
    }
};

} // namespace Veltrane::Core
