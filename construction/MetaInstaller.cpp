/*
 * Registers the scene service and, under the id that MetaConstructionView asks for, the menu
 * camera; without a camera that binding is left out.
 */
#include "construction/MetaInstaller.h"

#include "construction/IdleMetaSystem.h"
#include "platform/di/Container.h"

namespace Veltrane::Meta {

void MetaInstaller::InstallBindings(Platform::Container& container) {
    container.BindInterfacesAndSelfTo<IdleMetaSystem>();
    if (Platform::Camera* camera = _menuCamera.Get()) {
        container.Bind<Platform::Camera>().WithId(MetaCameraId).FromInstance(camera);
    }
}

} // namespace Veltrane::Meta
