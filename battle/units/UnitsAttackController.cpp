#include "battle/units/UnitsAttackController.h"

#include "battle/units/IDamageReflection.h"
#include "battle/health/HealthController.h"
#include "battle/units/IUnitController.h"

namespace Veltrane::App::Scenes::Game {

void UnitsAttackController::Construct(std::shared_ptr<HealthController> healthController,
                                      std::shared_ptr<IDamageReflection> sessionDamageReflectionCollector) {
    _healthController = std::move(healthController);
    _sessionDamageReflectionCollector = std::move(sessionDamageReflectionCollector);
}

void UnitsAttackController::AddUnit(IUnitController* unitController) {
    if (unitController == nullptr || _unitControllers.contains(unitController)) {
        return;
    }
    auto bag = std::make_unique<Platform::CompositeDisposable>();
    bag->Add(unitController->OnAttackUnit().Subscribe([this](const std::pair<glm::vec3, int>& attack) { OnAttack(attack); }));
    bag->Add(unitController->OnAttackUnitAborted().First().Subscribe([this](IUnitController* unit) { OnDestroy(unit); }));
    _unitControllers.emplace(unitController, std::move(bag));
}

void UnitsAttackController::OnDestroy(IUnitController* unitController) {
    auto it = _unitControllers.find(unitController);
    if (it == _unitControllers.end()) {
        return;
    }
    // The handler runs inside this bag's subscription: let go of it after the erase.
    std::unique_ptr<Platform::CompositeDisposable> bag = std::move(it->second);
    _unitControllers.erase(it);
    bag->Dispose();
}

void UnitsAttackController::OnAttack(const std::pair<glm::vec3, int>& attack) {
    const int damage = _sessionDamageReflectionCollector ? _sessionDamageReflectionCollector->DamageReflection(attack.second)
                                                         : attack.second;
    // The wall's own health decides: a fallen wall takes nothing until a revive lifts it.
    if (!_unitControllers.empty() && _healthController && _healthController->Health.Value() > 0.0f) {
        _healthController->RemoveLives(damage);
    }
}

void UnitsAttackController::Dispose() {
    for (auto& [unit, bag] : _unitControllers) {
        bag->Dispose();
    }
    _unitControllers.clear();
}

} // namespace Veltrane::App::Scenes::Game
