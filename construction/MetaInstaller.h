#pragma once

#include "platform/base/TypeName.h"
#include "platform/di/Installer.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Veltrane::Meta {

// The module's installer: its scene service and the camera that films the location.
class MetaInstaller : public Platform::Component, public Platform::Installer<MetaInstaller> {
public:
    MG_TYPE_NAME(MetaInstaller, "Veltrane.Meta");

    static constexpr const char* MetaCameraId = "MetaCameraId";

    // Authored.
    Platform::Ref<Platform::Camera> _menuCamera;

    void InstallBindings(Platform::Container& container) override;
};

} // namespace Veltrane::Meta
