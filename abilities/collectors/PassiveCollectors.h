/*
 * Declares the collectors that hold a battle's passive bonuses, and the helper that reads their
 * starting values from equipment. Each collector is built in two steps, a constructor and then
 * Construct, which receives the configs and the abilities controller. Battle code then reads the
 * result through GetValue or through a method that applies it to a number, such as
 * GetMultipliedExperience. Health and attack distance can also be observed, while the other values
 * have to be read again after a grade.
 */
#pragma once

#include "abilities/collectors/SessionCollectorBase.h"
#include "battle/units/IDamageReflection.h"
#include "gamedata/PlayerData.h"
#include "meta/equipment/EquipmentController.h"
#include "platform/di/Container.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"

#include <memory>

namespace Veltrane::App::Abilities {

// A forward declaration is enough, as this header names the type only inside shared_ptr
// parameters; the source file includes the full class before using it.
class SessionAbilitiesController;

// The ten passive abilities: one current value each, from the equipment brought into the battle
// (or 0) and every grade gained since.

// The equipped gun's and skin's values as the passive collectors start from them.
struct EquipmentStart {
    // Whole points, while the other values here are fractional. The result is the base from which
    // each damage grade takes its share.
    static int32_t GunDamage(const Equipment::EquipmentController& equipment, const PlayerData& player);
    // On the scale where 1.0 is 100 percent; the card text multiplies by 100 to show it.
    static float GunCriticalDamage(const Equipment::EquipmentController& equipment, const PlayerData& player);
    static float GunCriticalDamageChance(const Equipment::EquipmentController& equipment, const PlayerData& player);
    // Never negative, even when the upgrades take off more than the gun's base time.
    static float GunCooldown(const Equipment::EquipmentController& equipment, const PlayerData& player);
    static float GunAttackDistance(const Equipment::EquipmentController& equipment, const PlayerData& player);
    // Depends on the chosen character, not on the gun, so a change of gun leaves it as it is.
    static float SkinHealth(const Equipment::EquipmentController& equipment, const PlayerData& player);
    static float SkinRepair(const Equipment::EquipmentController& equipment, const PlayerData& player);
};

class SessionCriticalDamageCollector final : public SessionCollectorBase {
    // The macro has to declare the constructor and the overrides defined in the source file, since
    // none are written out here. Construct and GetValue carry no access label, so their access is
    // whatever the macro leaves in force; the same holds for the other collectors.
    MG_SESSION_COLLECTOR_BODY(SessionCriticalDamageCollector)
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<PlayerData> playerData, std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                   std::shared_ptr<Equipment::EquipmentController> equipmentController);
    float GetValue() const { return _criticalDamagePercent; }

private:
    // The gun's full critical damage with all grades applied, not just the part gained in battle.
    float _criticalDamagePercent = 0.0f;
};

class SessionAdditionalHealthCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionAdditionalHealthCollector)
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<PlayerData> playerData, std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                   std::shared_ptr<Equipment::EquipmentController> equipmentController);
    // The wall's maximum health.
    Platform::ReactiveProperty<float> Health{0.0f};
    // A snapshot of Health for callers that do not need to follow its changes.
    float GetValue() const { return Health.Value(); }
};

class SessionAcceleratedCooldownCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionAcceleratedCooldownCollector)
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                   std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<Equipment::EquipmentController> equipmentController, std::shared_ptr<PlayerData> playerData);
    // Seconds between the hero's shots.
    float GetValue() const { return _baseCooldownTime; }

private:
    // Despite its name this is the running value, shortened by each grade. It stays at or above 0,
    // as the start is floored and the shares are clamped.
    float _baseCooldownTime = 0.0f;
};

class SessionAdditionalDamageCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionAdditionalDamageCollector)
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<PlayerData> playerData, std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                   std::shared_ptr<Equipment::EquipmentController> equipmentController);
    // Hit points added to every hero strike.
    int32_t GetValue() const { return _additionalDamage; }

private:
    // Grows with each grade and starts at 0, so GetValue has to be added to the hero's own damage
    // and cannot replace it.
    int32_t _additionalDamage = 0;
    // The gun's damage as it was at Construct; the grades take their share from it and leave it
    // unchanged.
    int32_t _baseDamage = 0;
};

class SessionAcceleratedRepairCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionAcceleratedRepairCollector)
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<PlayerData> playerData, std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                   std::shared_ptr<Equipment::EquipmentController> equipmentController);
    // The wall's repair in health per second.
    float GetValue() const { return _repair; }

private:
    // The whole rate, the skin's own repair included, and not only the bonus.
    float _repair = 0.0f;
};

class SessionAcceleratedExperienceCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionAcceleratedExperienceCollector)
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig);
    int32_t GetMultipliedExperience(int32_t initialExp) const {
        // The bonus comes on top of the initial amount: 30 with a share of 0.5 gives 30 + 15 = 45.
        // With no grade the share is 0 and the amount comes back unchanged.
        return initialExp + TruncProduct(_acceleratedExperiencePercent, initialExp);
    }
    float GetValue() const { return _acceleratedExperiencePercent; }

private:
    // The sum of the gained shares, where 0.5 means half as much again.
    float _acceleratedExperiencePercent = 0.0f;
};

class SessionAcceleratedActiveAbilityCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionAcceleratedActiveAbilityCollector)
    static constexpr float MinimalCooldown = MinimalBoosterCooldown;
    // Takes no player data or equipment, because this bonus comes from battle grades alone.
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig);
    // The booster's cooldown less the share; the share is kept within [0, 1].
    float GetCooldownTime(float initialCooldown) const;
    float GetValue() const { return _acceleratedActiveAbilityPercent; }

private:
    // The part of a cooldown that is removed: 0 leaves it whole and 1 takes all of it before
    // BoosterCooldown is applied.
    float _acceleratedActiveAbilityPercent = 0.0f;
};

class SessionPlayerAttackDistanceCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionPlayerAttackDistanceCollector)
    // Takes the owned-abilities controller from the container itself.
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, Platform::Container& container, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                   std::shared_ptr<Equipment::EquipmentController> equipmentController);
    // Also the way to get the starting distance, which the observable does not send.
    float GetValue() const { return _baseAttackDistance; }
    // Every new distance after a grade (nothing at creation).
    Platform::Observable<float> AttackDistanceUpdated() const { return _attackDistanceUpdated.AsObservable(); }

private:
    // Kept private and handed out only as an observable, so listeners cannot push distances of
    // their own.
    Platform::Subject<float> _attackDistanceUpdated;
    // The current distance, grades included, despite its name; it always equals the last number
    // sent once a grade has been applied.
    float _baseAttackDistance = 0.0f;
};

class SessionCriticalDamageChanceCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionCriticalDamageChanceCollector)
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<PlayerData> playerData, std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                   std::shared_ptr<Equipment::EquipmentController> equipmentController);
    float GetValue() const { return _criticalDamageChance; }

private:
    // The total chance as a fraction, 0.25 for 25 percent, with the gun's own chance included.
    float _criticalDamageChance = 0.0f;
};

// Also serves as the battle's IDamageReflection, so code that applies a hit can ask for its
// remaining cost without knowing about abilities or grades.
class SessionDamageReflectionCollector final : public SessionCollectorBase, public Scenes::Game::IDamageReflection {
    MG_SESSION_COLLECTOR_BODY(SessionDamageReflectionCollector)
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig);
    // What a unit's hit still costs the wall; the share is kept within [0, 1] so a hit never heals.
    int32_t DamageReflection(int32_t initDamageValue) const override {
        // A hit of 40 with a share of 0.25 costs 40 - 10 = 30, and a share of 1 brings it to 0.
        // Only the reduced cost is returned; nothing is dealt back to the unit here.
        return initDamageValue - TruncProduct(_damageReflectionPercent, initDamageValue);
    }
    float GetValue() const { return _damageReflectionPercent; }

private:
    // Changed only by Update, which clamps it. Any other code that sets it must keep it within 0
    // and 1, or DamageReflection could return a negative cost.
    float _damageReflectionPercent = 0.0f;
};

} // namespace Veltrane::App::Abilities
