#pragma once

#include "construction/LocationsData.h"
#include "core/data/DataServant.h"
#include "platform/async/Disposable.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"

#include <memory>

namespace Veltrane::Meta {

// Hands the host's saved section to the start scene's data service while the scene runs (the
// service loads only the sections of the start at start-up); at the end what waits is written.
class LocationsDataSection final : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(LocationsDataSection, "Veltrane.Meta");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::IDisposable>;

    void Construct(std::shared_ptr<Core::DataServant> dataServant, std::shared_ptr<LocationsData> locationsData) {
        _dataServant = std::move(dataServant);
        _locationsData = std::move(locationsData);
    }

    void Initialize() override { _dataServant->AddSection(_locationsData); }
    void Dispose() override {
        if (_dataServant && _locationsData) {
            _dataServant->RemoveSection(*_locationsData);
        }
    }

private:
    std::shared_ptr<Core::DataServant> _dataServant;
    std::shared_ptr<LocationsData> _locationsData;
};

} // namespace Veltrane::Meta
