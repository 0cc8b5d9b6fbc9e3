#pragma once

#include "core/startup/CoreExtension.h"
#include "platform/di/Container.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <string>
#include <string_view>

// What the battle installer's parts share: binding a panel by its template key, and an object the
// scene's builder made.
namespace Veltrane::App::Scenes::GameInstallerBinding {

template <class TPanel>
void BindPanel(Platform::Container& container, std::string_view key, const Platform::Ref<Platform::Transform>& root) {
    Core::CoreExtension::BindPanel<TPanel>(container, Platform::AssetReference(std::string(key)), root);
}

template <class T>
void BindScene(Platform::Container& container, const Platform::Ref<T>& object) {
    if (T* live = object.Get()) {
        container.BindInterfacesAndSelfTo<T>().FromInstance(live);
    }
}

} // namespace Veltrane::App::Scenes::GameInstallerBinding
