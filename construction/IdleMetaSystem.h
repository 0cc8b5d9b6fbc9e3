#pragma once

#include "construction/LocationsData.h"
#include "construction/MetaLocationController.h"
#include "construction/MetaLocationsConfig.h"
#include "platform/async/Disposable.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Lifecycle.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace Veltrane::Meta {

// The module's scene service: makes the current location's scene object when the scene starts.
class IdleMetaSystem final : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(IdleMetaSystem, "Veltrane.Meta");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::IDisposable>;

    void Construct(std::shared_ptr<LocationsData> locationsData, std::shared_ptr<MetaLocationsConfig> metaLocationsConfig,
                   Platform::Container& diContainer);

    void Initialize() override;
    void Dispose() override {}

    // The saved current location's object, made through the container and initialised with the
    // progress; a location without a record (or a template without its controller) throws
    // InvalidOperationException with the reason.
    MetaLocationController& InstantiateLocation();

    Platform::Ref<MetaLocationController> CurrentMetaLocationController;
    bool Initialized = false;

private:
    std::shared_ptr<LocationsData> _locationsData;
    std::shared_ptr<MetaLocationsConfig> _metaLocationsConfig;
    Platform::Container* _diContainer = nullptr;
};

} // namespace Veltrane::Meta
