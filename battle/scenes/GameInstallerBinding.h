#pragma once

#include "platform/di/Container.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

// What the battle installer's parts share: binding an object the scene's builder made.
namespace Veltrane::App::Scenes::GameInstallerBinding {

template <class T>
void BindScene(Platform::Container& container, const Platform::Ref<T>& object) {
    if (T* live = object.Get()) {
        container.BindInterfacesAndSelfTo<T>().FromInstance(live);
    }
}

} // namespace Veltrane::App::Scenes::GameInstallerBinding
