/*
 * Builds the pool, factory and container templates of the unit kinds in one place and puts their
 * containers behind one controller. Until Initialize has resolved the containers, the list of live
 * units is empty and Dispose clears nothing.
 */
#include "battle/spawn/UnitContainers.h"

namespace Veltrane::App::Scenes::Game {

#define MG_UNIT_KIND_TEMPLATES(Prefix, ContainerName, View, Controller, Kind) \
    template class UnitPool<View>;                                            \
    template class UnitFactory<View, Prefix##UnitPool>;                       \
    template class BaseUnitContainer<View, Controller<View>, Prefix##UnitFactory, Kind>;

MG_UNIT_KINDS(MG_UNIT_KIND_TEMPLATES)

#undef MG_UNIT_KIND_TEMPLATES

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
    // Set before the loop, so a call that comes back here while a container is being cleared
    // returns at once.
    _disposed = true;
    for (IUnitsContainer* container : _unitsContainers) {
        container->Clear();
    }
}

} // namespace Veltrane::App::Scenes::Game
