#pragma once

#include "abilities/collectors/PassiveCollectors.h"
#include "abilities/collectors/PlayerAggregators.h"
#include "battle/session/ILevelCompletion.h"
#include "battle/time/TimeScaleManager.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/di/Lazy.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/Subject.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

class BulletsFactory;
class CartridgesController;
class IUnitController;
class PlayerController;

class PlayerHoldingAttackController;
class UnitsController;

// The hero shoots by itself: one loop for the battle waits for a target in the attack area,
// turns the hero to it, waits the aim, fires a homing bullet and cools the gun down. It stands
// aside while the player aims, while the magazine reloads, while the battle is paused and while
// anything holds its Pause.
class PlayerAutoAttackController final : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(PlayerAutoAttackController, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<PlayerHoldingAttackController> playerHoldingAttackController,
                   std::shared_ptr<BulletsFactory> bulletsFactory, Platform::Lazy<PlayerController> playerController,
                   std::shared_ptr<UnitsController> unitsController,
                   std::shared_ptr<Abilities::SessionPlayerDamageCollector> sessionPlayerDamageCollector,
                   std::shared_ptr<Abilities::SessionAcceleratedCooldownCollector> sessionAcceleratedCooldownCollector,
                   std::shared_ptr<CartridgesController> cartridgesController, std::shared_ptr<TimeScaleManager> timeScaleManager,
                   std::optional<std::shared_ptr<ILevelCompletion>> sessionController);

    void Initialize() override;
    void Dispose() override;
    // The level is won: no further shot.
    void OnLevelComplete();

    const Platform::Subject<glm::vec3>& OnAttack() const noexcept { return _onAttack; }
    const Platform::Subject<glm::vec3>& OnRotate() const noexcept { return _onRotate; }

    bool Terminate = false;
    bool Pause = false;

    // The hit of a hero bullet: the strike damage rolled now.
    static void ApplyHit(Abilities::SessionPlayerDamageCollector& damage, IUnitController& unit);

private:
    Platform::Task<> AutoAttack();
    Platform::Task<IUnitController*> AwaitAttackConfirm();
    void Attack(IUnitController& target);
    Platform::Task<> StartCooldown();
    bool IsHolding() const;
    bool IsCooldownInProgress() const;

    std::shared_ptr<BulletsFactory> _bulletsFactory;
    Platform::Lazy<PlayerController> _playerController;
    bool _cooldownInProgress = false;
    Platform::Subject<glm::vec3> _onAttack;
    Platform::Subject<glm::vec3> _onRotate;
    std::shared_ptr<UnitsController> _unitsController;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    std::shared_ptr<Abilities::SessionPlayerDamageCollector> _sessionPlayerDamageCollector;
    std::shared_ptr<Abilities::SessionAcceleratedCooldownCollector> _sessionAcceleratedCooldownCollector;
    std::shared_ptr<CartridgesController> _cartridgesController;
    std::shared_ptr<ILevelCompletion> _sessionController;
    std::shared_ptr<PlayerHoldingAttackController> _playerHoldingAttackController;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
