/*
 * Turns the strikes of registered units into losses on one HealthController. AddUnit gives each
 * unit its own Lifetime, which holds both its strike and its abort subscription; strikes run
 * through OnAttack, and an abort runs through OnDestroy, which drops the entry and ends both. The
 * map of units is the shared state: it filters duplicates, and OnAttack checks it before taking
 * lives.
 */
#include "battle/units/UnitsAttackController.h"

#include "battle/health/HealthController.h"
#include "battle/units/IDamageReflection.h"
#include "battle/units/IUnitController.h"

namespace Veltrane::App::Scenes::Game {

void UnitsAttackController::Construct(std::shared_ptr<HealthController> healthController,
                                      std::shared_ptr<IDamageReflection> sessionDamageReflectionCollector) {
    _healthController = std::move(healthController);
    _sessionDamageReflectionCollector = std::move(sessionDamageReflectionCollector);
}

void UnitsAttackController::AddUnit(IUnitController* unitController) {
    // A second add of the same unit would subscribe again and make each strike count twice.
    if (unitController == nullptr || _unitControllers.contains(unitController)) {
        return;
    }
    auto attacker = std::make_unique<Platform::Lifetime>();
    unitController->OnAttackUnit().Subscribe(*attacker, [this](const std::pair<glm::vec3, int>& attack) { OnAttack(attack); });
    unitController->OnAttackUnitAborted().First().Subscribe(*attacker, [this](IUnitController* unit) { OnDestroy(unit); });
    _unitControllers.emplace(unitController, std::move(attacker));
}

void UnitsAttackController::OnDestroy(IUnitController* unitController) {
    auto it = _unitControllers.find(unitController);
    if (it == _unitControllers.end()) {
        return;
    }
    // The handler runs inside one of this attacker's subscriptions: it ends after the erase.
    std::unique_ptr<Platform::Lifetime> attacker = std::move(it->second);
    _unitControllers.erase(it);
    attacker->End();
}

void UnitsAttackController::OnAttack(const std::pair<glm::vec3, int>& attack) {
    // The reflection collector is optional: without it the strike lands in full. It is asked
    // before the health check, so it also sees strikes that end up removing nothing.
    const int damage =
        _sessionDamageReflectionCollector ? _sessionDamageReflectionCollector->DamageReflection(attack.second) : attack.second;
    // The wall's own health decides: a fallen wall takes nothing until a revive lifts it.
    if (!_unitControllers.empty() && _healthController && _healthController->Health.Value() > 0.0f) {
        _healthController->RemoveLives(damage);
    }
}

void UnitsAttackController::Dispose() {
    for (auto& [unit, attacker] : _unitControllers) {
        attacker->End();
    }
    _unitControllers.clear();
}

} // namespace Veltrane::App::Scenes::Game
