#include "battle/spawn/UnitContainers.h"

namespace Veltrane::App::Scenes::Game {

void UnitsContainersController::Initialize() {
    if (_container != nullptr) {
        _unitsContainers = _container->ResolveAllPtr<IUnitsContainer>();
    }
}

std::vector<IUnitController*> UnitsContainersController::GetActiveControllers() const {
    std::vector<IUnitController*> all;
    for (IUnitsContainer* container : _unitsContainers) {
        for (IUnitController* controller : container->GetControllers()) {
            all.push_back(controller);
        }
    }
    return all;
}

void UnitsContainersController::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    for (IUnitsContainer* container : _unitsContainers) {
        container->Clear();
    }
}

} // namespace Veltrane::App::Scenes::Game
