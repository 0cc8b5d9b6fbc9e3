#pragma once

#include "core/data/DataSettings.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/base/TypeName.h"
#include "platform/di/Installer.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <memory>

namespace Platform {
class LogService;
class PreferenceStore;
class Settings;
} // namespace Platform

namespace Veltrane::Core {

// The start scene's installer of the core bindings. It is not in the scene context's list: the
// start-up object appends it after the game's installers.
class CoreInstaller : public Platform::Component, public Platform::IInstaller {
public:
    MG_TYPE_NAME(CoreInstaller, "Veltrane.Core");

    // Authored references, set by the start scene's builder.
    Platform::Ref<Platform::Camera> _systemCamera;
    Platform::Ref<Platform::Transform> _systemPanelsRoot;
    Platform::Ref<SystemPanelsController> _systemPanelsController;
    Platform::Ref<Platform::Transform> _audioRoot;
    Platform::Ref<Platform::Transform> _spawnersRoot;
    // Run-owned: where the saved sections live, and the preference store (may be absent).
    std::shared_ptr<DataSettings> _dataSettings;
    Platform::PreferenceStore* _preferences = nullptr;
    // The deployment's SDK keys replace the authored placeholders (may be absent).
    const Platform::Settings* _settings = nullptr;
    Platform::LogService* _log = nullptr;

    void InstallBindings(Platform::Container& container) override;

private:
    void BindRemoteConfigsCollectors(Platform::Container& container);
    void BindBaseClasses(Platform::Container& container);
    void BindAnalytics(Platform::Container& container);
    void BindServices(Platform::Container& container);
    void BindSection(Platform::Container& container);
    void BindConfigs(Platform::Container& container);
};

} // namespace Veltrane::Core
