/*
 * Fires the hero's gun by itself in one long-running loop while the player is not holding to
 * attack. Each turn of AutoAttack waits in AwaitAttackConfirm for a target, a loaded gun and a
 * finished cooldown, lets the hero turn, then shoots, starts the cooldown and takes a cartridge.
 * The loop gives way to PlayerHoldingAttackController and shares its cooldown when there is one.
 * Terminate, set by Dispose or level completion, ends the loop at its next check.
 */
#include "hero/PlayerAutoAttackController.h"

#include "battle/time/GameUtils.h"
#include "battle/units/IUnitController.h"
#include "battle/units/UnitsController.h"
#include "gamedata/vocabularies/DamageType.h"
#include "hero/PlayerController.h"
#include "hero/PlayerHoldingAttackController.h"
#include "hero/PlayerView.h"
#include "hero/bullets/BulletsFactory.h"
#include "hero/bullets/CartridgesController.h"
#include "platform/async/Waits.h"
#include "platform/scene/Transform.h"

namespace Veltrane::App::Scenes::Game {

void PlayerAutoAttackController::Construct(
    std::shared_ptr<PlayerHoldingAttackController> playerHoldingAttackController, std::shared_ptr<BulletsFactory> bulletsFactory,
    Platform::Lazy<PlayerController> playerController, std::shared_ptr<UnitsController> unitsController,
    std::shared_ptr<Abilities::SessionPlayerDamageCollector> sessionPlayerDamageCollector,
    std::shared_ptr<Abilities::SessionAcceleratedCooldownCollector> sessionAcceleratedCooldownCollector,
    std::shared_ptr<CartridgesController> cartridgesController, std::shared_ptr<TimeScaleManager> timeScaleManager,
    std::optional<std::shared_ptr<ILevelCompletion>> sessionController) {
    // The session is optional: without one, Initialize makes no level-complete subscription.
    _sessionController = sessionController.value_or(nullptr);
    _playerHoldingAttackController = std::move(playerHoldingAttackController);
    _bulletsFactory = std::move(bulletsFactory);
    _playerController = std::move(playerController);
    _unitsController = std::move(unitsController);
    _sessionPlayerDamageCollector = std::move(sessionPlayerDamageCollector);
    _sessionAcceleratedCooldownCollector = std::move(sessionAcceleratedCooldownCollector);
    _cartridgesController = std::move(cartridgesController);
    _timeScaleManager = std::move(timeScaleManager);
}

void PlayerAutoAttackController::Initialize() {
    if (_sessionController != nullptr) {
        _sessionController->OnLevelComplete().First().Subscribe(_life, [this](const Core::LevelsReport&) { OnLevelComplete(); });
    }
    _life.StartTask(AutoAttack());
}

void PlayerAutoAttackController::Dispose() {
    // Set before the tasks are ended, so loop code that still gets to run stops at its next check.
    Terminate = true;
    _life.End();
}

// The level-complete subscription was its first value's only: the loop ends at its next turn.
void PlayerAutoAttackController::OnLevelComplete() { Terminate = true; }

bool PlayerAutoAttackController::IsHolding() const {
    return _playerHoldingAttackController != nullptr && _playerHoldingAttackController->IsHolding;
}

Platform::Task<> PlayerAutoAttackController::AutoAttack() {
    while (!Terminate) {
        if (IsHolding()) {
            co_await Platform::NextFrame();
            continue;
        }
        IUnitController* target = co_await AwaitAttackConfirm();
        // Checked before the target is looked at, because the level may have completed during the
        // wait.
        if (Terminate) {
            co_return;
        }
        if (target == nullptr) {
            continue;
        }
        // Asked again because a pause or a hold can begin while the hero turns. The shot is then
        // dropped and costs neither cooldown nor cartridge.
        if (!target->IsDestroyed() && !Pause && !IsHolding()) {
            Attack(*target);
            if (_playerHoldingAttackController != nullptr) {
                // One cooldown for the gun: a held shot right after this one waits for it too.
                _playerHoldingAttackController->StartShotCooldown();
            } else {
                _life.StartTask(StartCooldown());
            }
            _cartridgesController->RemoveBullet();
        }
    }
}

// Either cooldown blocks the shot, so an automatic shot also waits for one started by a held shot.
bool PlayerAutoAttackController::IsCooldownInProgress() const {
    return _cooldownInProgress || (_playerHoldingAttackController != nullptr && _playerHoldingAttackController->IsCooldownInProgress());
}

Platform::Task<IUnitController*> PlayerAutoAttackController::AwaitAttackConfirm() {
    IUnitController* target = nullptr;
    auto isReady = [&] {
        // Cleared on each call, so a target found in an earlier frame can't outlast a failed
        // search.
        target = nullptr;
        return _unitsController->GetPlayerTarget(target) && !_cartridgesController->IsReloadingInProgress() && !IsCooldownInProgress() &&
               !Pause && !_timeScaleManager->IsPause.Value();
    };
    bool ready = isReady();
    if (!ready) {
        // Returning without a wait is fine here: the loop sees the hold itself and waits a frame
        // there.
        if (IsHolding()) {
            co_return nullptr;
        }
        // Asked again at the end of every frame until the shot is ready or the hero holds.
        bool holding = false;
        co_await Platform::EveryEndOfFrameUntil([&] {
            ready = isReady();
            holding = !ready && IsHolding();
            return ready || holding;
        });
        if (holding) {
            co_return nullptr;
        }
    }
    // The target is looked up afresh after the wait, so the hero turns towards the current one.
    target = nullptr;
    if (!_unitsController->GetPlayerTarget(target) || target == nullptr || IsHolding()) {
        // The frame's wait keeps the loop from spinning without ever suspending when the search
        // succeeds but yields a null target.
        co_await Platform::NextFrame();
        co_return nullptr;
    }
    // The unit may go while the hero turns (and its controller with it): watch for that.
    bool gone = false;
    Platform::Disposable watch = target->OnDestroyUnit().Subscribe([&gone](IUnitController*) { gone = true; });
    // Sent before AimDuration is read, so a turn started by a subscriber during this call can set
    // the duration first.
    _onRotate.OnNext(target->GetView()->DamagePoint().Position());
    PlayerView* view = _playerController->View();
    const float aim = view != nullptr ? view->AimDuration() : 0.0f;
    co_await GameUtils::Wait(aim, _timeScaleManager->DeltaTime);
    watch.Dispose();
    // The flag decides, not the target itself, whose pointer may no longer be valid once the unit
    // has gone.
    co_return gone ? nullptr : target;
}

void PlayerAutoAttackController::Attack(IUnitController& target) {
    PlayerView* view = _playerController->View();
    // Without a view or an attack point the bullet starts at the world origin.
    const glm::vec3 muzzle = view != nullptr && view->AttackPoint() != nullptr ? view->AttackPoint()->Position() : glm::vec3(0.0f);
    Bullet* bullet = _bulletsFactory->Create(BulletType::Default, muzzle);
    _onAttack.OnNext(target.GetView()->DamagePoint().Position());
    // Speed is fixed when the bullet leaves, while damage is worked out in the callback on impact,
    // so damage changes made during the flight count.
    const float speed = _sessionPlayerDamageCollector->BulletSpeed();
    bullet->MoveBullet(
        &target, speed,
        [self = _life.Weak(this)](IUnitController* unit) {
            if (self && unit != nullptr) {
                ApplyHit(*self->_sessionPlayerDamageCollector, *unit);
            }
        },
        nullptr);
}

void PlayerAutoAttackController::ApplyHit(Abilities::SessionPlayerDamageCollector& damage, IUnitController& unit) {
    // Amount and critical flag come from one call and so belong to the same strike; asking twice
    // could mix two results.
    const auto [strike, isCritical] = damage.PlayerStrikeDamage();
    unit.TakeDamageUnitStep(DamageType::Auto, strike, 0, 0.0f, isCritical, false);
}

Platform::Task<> PlayerAutoAttackController::StartCooldown() {
    _cooldownInProgress = true;
    // The length is read once as the cooldown starts; a later change affects the next shot.
    // AutoAttack uses this timer just when there is no holding controller.
    co_await GameUtils::Wait(_sessionAcceleratedCooldownCollector->GetValue(), _timeScaleManager->DeltaTime);
    _cooldownInProgress = false;
}

} // namespace Veltrane::App::Scenes::Game
