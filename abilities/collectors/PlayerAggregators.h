/*
 * Turns the values of single ability collectors into what the battle asks for: a strike, the
 * wall's maximum health, its repair and a tap's damage. The objects are created empty and get
 * their sources through Construct; a getter that reads a source needs that call first. Strike and
 * repair pull from their sources at each read, health is pushed to subscribers on a change, and
 * the gun's base damage and the tap damage are stored numbers.
 */
#pragma once

#include "abilities/collectors/PassiveCollectors.h"
#include "battle/health/IPlayerHealthCollector.h"
#include "battle/health/IPlayerRepairCollector.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "meta/upgrade/UpgradeTalentsController.h"
#include "platform/async/Disposable.h"
#include "platform/base/Random.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/ReactiveProperty.h"

#include <memory>
#include <utility>

namespace Veltrane::App::Abilities {

// The hero's strike: the gun's damage with the talents, the additional damage gained, and a
// critical roll on the run's random.
class SessionPlayerDamageCollector final {
public:
    MG_TYPE_NAME(SessionPlayerDamageCollector, "Veltrane.App.Abilities");

    void Construct(std::shared_ptr<SessionAdditionalDamageCollector> sessionAdditionalDamageCollector,
                   std::shared_ptr<SessionCriticalDamageChanceCollector> sessionCriticalDamageChanceCollector,
                   std::shared_ptr<SessionCriticalDamageCollector> sessionCriticalDamageCollector, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig,
                   std::shared_ptr<Equipment::EquipmentController> equipmentController, Platform::Random& random);

    // (damage, isCritical), rolled anew at every read.
    std::pair<int32_t, bool> PlayerStrikeDamage();
    // Read from the config at each call and not cached.
    float BulletSpeed() const { return _gunsEquipmentsConfig->SpeedBullet; }
    // The stored gun part alone, without the additional damage or a critical.
    int32_t BaseDamage() const { return _baseDamage; }

    // Takes a new snapshot of the gun part; Construct calls it, and a later change of equipment or
    // player data counts only after another call.
    void SetBaseParams();
    // A roll u in [0, 1) below the chance adds trunc(critical damage x damage).
    bool TryGetCriticalDamage(int32_t damage, float criticalDamageChancePercent, int32_t& plusCriticalDamage);

private:
    std::shared_ptr<Equipment::EquipmentController> _equipmentController;
    std::shared_ptr<GunsEquipmentsConfig> _gunsEquipmentsConfig;
    std::shared_ptr<PlayerData> _playerData;
    int32_t _baseDamage = 0;
    std::shared_ptr<SessionCriticalDamageCollector> _sessionCriticalDamageCollector;
    std::shared_ptr<SessionCriticalDamageChanceCollector> _sessionCriticalDamageChanceCollector;
    std::shared_ptr<SessionAdditionalDamageCollector> _sessionAdditionalDamageCollector;
    // Borrowed, so the generator must outlive the collector. Each strike takes one draw from it,
    // so reading PlayerStrikeDamage an extra time, say for a display, shifts the later rolls.
    Platform::Random* _random = nullptr;
};

// The wall's maximum health, following the additional-health collector.
class SessionPlayerHealthCollector final : public Scenes::Game::IPlayerHealthCollector,
                                           public Platform::IInitializable,
                                           public Platform::IDisposable {
public:
    MG_TYPE_NAME(SessionPlayerHealthCollector, "Veltrane.App.Abilities");

    void Construct(std::shared_ptr<SessionAdditionalHealthCollector> sessionAdditionalHealthCollector);
    void Initialize() override;
    // The health callback holds a bare this, so the subscription has to end before the collector
    // is destroyed.
    void Dispose() override { _healthDisposable.Dispose(); }

    const Platform::ReactiveProperty<float>& GetTotalHealth() const override { return TotalHealth; }

    // Holds 0 until Construct writes the first sum. Code that has the class itself can write it,
    // while users of the interface get a const reference.
    Platform::ReactiveProperty<float> TotalHealth{0.0f};

private:
    std::shared_ptr<SessionAdditionalHealthCollector> _sessionAdditionalHealthCollector;
    Platform::Disposable _healthDisposable;
};

// The wall's repair: (delay after a hit in seconds, health per second).
class SessionPlayerRepairCollector final : public Scenes::Game::IPlayerRepairCollector {
public:
    MG_TYPE_NAME(SessionPlayerRepairCollector, "Veltrane.App.Abilities");
    // The delay is fixed, and upgrades change only the second figure of the pair.
    static constexpr float RepairDelay = 5.0f;

    void Construct(std::shared_ptr<SessionAcceleratedRepairCollector> sessionAcceleratedRepairCollector) {
        _sessionAcceleratedRepairCollector = std::move(sessionAcceleratedRepairCollector);
    }
    // A collector value of 2 gives {5, 2}: 5 seconds after a hit, 2 health per second. The rate is
    // read at each call, so an upgrade shows at the next read.
    std::pair<float, float> PlayerTotalRepair() const override { return {RepairDelay, _sessionAcceleratedRepairCollector->GetValue()}; }

private:
    std::shared_ptr<SessionAcceleratedRepairCollector> _sessionAcceleratedRepairCollector;
};

// A tap's damage from the talents tree; nothing binds it yet.
class SessionTapDamageCollector final {
public:
    MG_TYPE_NAME(SessionTapDamageCollector, "Veltrane.App.Abilities");

    // The controller is used only during the call and not kept, so talents gained later count only
    // after another Construct.
    void Construct(std::shared_ptr<Upgrade::UpgradeTalentsController> upgradeTalentsController);
    ::Veltrane::App::AbilityType AbilityType() const { return ::Veltrane::App::AbilityType::None; }
    // Disabling hides the sum and does not clear it: with a total of 7 the value goes 7, 0 and
    // back to 7 as the flag is switched off and on.
    int32_t GetValue() const { return _enabled ? _damageTotal : 0; }
    void SetEnabled(bool state) { _enabled = state; }

private:
    int32_t _damageTotal = 0;
    bool _enabled = true;
};

} // namespace Veltrane::App::Abilities
