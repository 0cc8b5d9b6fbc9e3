#pragma once

#include "platform/async/Lifetime.h"
#include "platform/base/TypeName.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <utility>

namespace Veltrane::App::Scenes::Game {

class HealthController;
class IDamageReflection;
class IUnitController;

// The units attacking the wall; each of their strikes, less what the reflection ability turns
// back, comes off the wall's health.
class UnitsAttackController final : public Platform::IDisposable {
public:
    MG_TYPE_NAME(UnitsAttackController, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<HealthController> healthController, std::shared_ptr<IDamageReflection> sessionDamageReflectionCollector);

    void AddUnit(IUnitController* unitController);
    size_t AttackersCount() const noexcept { return _unitControllers.size(); }
    bool IsAttacking(IUnitController* unitController) const { return _unitControllers.contains(unitController); }

    void Dispose() override;

private:
    void OnDestroy(IUnitController* unitController);
    void OnAttack(const std::pair<glm::vec3, int>& attack);

    // Each attacker's subscriptions, ended when it stops attacking.
    std::map<IUnitController*, std::unique_ptr<Platform::Lifetime>> _unitControllers;
    std::shared_ptr<HealthController> _healthController;
    std::shared_ptr<IDamageReflection> _sessionDamageReflectionCollector;
};

} // namespace Veltrane::App::Scenes::Game
