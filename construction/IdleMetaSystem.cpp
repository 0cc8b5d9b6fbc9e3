/*
 * Creates the scene object of the saved current location and hands its controller the progress and
 * the config. Construct must run before Initialize, since InstantiateLocation works with the
 * pointers it stores.
 */
#include "construction/IdleMetaSystem.h"

#include "platform/base/Exceptions.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::Meta {

void IdleMetaSystem::Construct(std::shared_ptr<LocationsData> locationsData, std::shared_ptr<MetaLocationsConfig> metaLocationsConfig,
                               Platform::Container& diContainer) {
    _locationsData = std::move(locationsData);
    _metaLocationsConfig = std::move(metaLocationsConfig);
    _diContainer = &diContainer;
}

void IdleMetaSystem::Initialize() {
    InstantiateLocation();
    // Reached only if InstantiateLocation returned; a throw leaves the flag false.
    Initialized = true;
}

MetaLocationController& IdleMetaSystem::InstantiateLocation() {
    const CurrentLocationPair& current = _locationsData->GetCurrentLocation();
    const LocationConfig* config = _metaLocationsConfig->GetLocation(current.Item1);
    if (config == nullptr || !current.Item2) {
        throw Platform::InvalidOperationException(
            "The current location " + std::string(Platform::Enums::TextOf(current.Item1).value_or("?")) + " has no location record");
    }
    Platform::GameObject& root = _diContainer->InstantiateTemplate(config->Location, nullptr);
    auto* controller = root.GetComponent<MetaLocationController>();
    if (controller == nullptr) {
        // The object has already been made by now, so it is destroyed before the throw; otherwise
        // it would stay behind without a controller.
        root.Destroy();
        throw Platform::InvalidOperationException("The location template " + config->Location + " has no MetaLocationController");
    }
    // Stored before the controller is initialised, so code run by that call can already find it
    // here.
    CurrentMetaLocationController = Platform::Ref<MetaLocationController>(controller);
    controller->Initialize(*current.Item2, *config);
    return *controller;
}

} // namespace Veltrane::Meta
