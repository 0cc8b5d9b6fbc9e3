/*
 * Declares one collector per booster, each a small set of numbers that start at zero and mean
 * nothing until Construct has run. Seven of them get their Construct from a macro that varies only
 * the support controller's type; the fire ball declares its own because its parameters come in
 * another order. GetValues exists twice in each class: without an argument it returns the present
 * numbers, and with a controller it adds the grade. Both return copies, so a tuple taken before an
 * Update keeps the old numbers.
 */
#pragma once

#include "abilities/collectors/SessionCollectorBase.h"
#include "gamedata/abilities/DefaultAbilityConfig.h"
#include "gamedata/configs/DefaultAbilitiesConfig.h"
#include "meta/upgrade/SupportUpgradeControllers.h"

#include <memory>
#include <tuple>

namespace Veltrane::App::Abilities {

// A forward declaration is enough because the type appears here only inside shared_ptr parameters;
// the source file includes the full header.
class SessionAbilitiesController;

// The eight boosters' numbers: the default record plus the bought support grades, then each grade
// taken in the battle. The boosters read the values tuples by position; the order is a contract.

#define MG_ACTIVE_CONSTRUCT(Support)                                                                                                 \
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController, \
                   std::shared_ptr<Upgrade::Support> supportUpgradeController,                                                       \
                   std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,                                     \
                   std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig);

// Throw distance grows by a share of itself, ways affected by whole steps.
class SessionBlastWaveCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionBlastWaveCollector)
    MG_ACTIVE_CONSTRUCT(BlastWaveSupportUpgradeController)
    // (damage, throwDistance, waysAffected, cooldown, grade); another ability's controller gives zeros.
    std::tuple<int32_t, float, int32_t, float, int32_t> GetValues(const IAbilityController& ability) const;
    // The order must match the longer overload, which passes this tuple to WithGrade.
    std::tuple<int32_t, float, int32_t, float> GetValues() const { return {_damage, _throwDistance, _waysAffected, _cooldown}; }

private:
    int32_t _damage = 0;
    // Support bonuses add to it flat; grades multiply it.
    float _throwDistance = 0.0f;
    int32_t _waysAffected = 0;
    // In seconds, and passed through BoosterCooldown whenever it is set.
    float _cooldown = 0.0f;
};

// Holds two damages that grow independently of each other.
class SessionFireBallCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionFireBallCollector)
    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                   std::shared_ptr<Upgrade::FireBallSupportUpgradeController> supportUpgradeController,
                   std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig);
    // (damage, nearDamage, radius, cooldown, grade)
    std::tuple<int32_t, int32_t, float, float, int32_t> GetValues(const IAbilityController& ability) const;
    // Two integers and then two floats: an exchange within either pair would compile unnoticed.
    std::tuple<int32_t, int32_t, float, float> GetValues() const { return {_damage, _nearDamage, _radius, _cooldown}; }

private:
    int32_t _damage = 0;
    // Starts from DamageToNear in the default record, not from the main damage.
    int32_t _nearDamage = 0;
    float _radius = 0.0f;
    float _cooldown = 0.0f;
};

// The only collector here that keeps damage and duration together.
class SessionFreezeCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionFreezeCollector)
    MG_ACTIVE_CONSTRUCT(FreezeSupportUpgradeController)
    // (damage, duration, radius, count, cooldown, grade)
    std::tuple<int32_t, float, float, int32_t, float, int32_t> GetValues(const IAbilityController& ability) const;
    // The count stands between two floats, so readers that skip it would take it for the cooldown.
    std::tuple<int32_t, float, float, int32_t, float> GetValues() const { return {_damage, _duration, _radius, _count, _cooldown}; }

private:
    int32_t _damage = 0;
    // In seconds; grades lengthen it by a share of its current value.
    float _duration = 0.0f;
    float _radius = 0.0f;
    int32_t _count = 0;
    float _cooldown = 0.0f;
};

// Keeps two separate integer counts, which are easy to mix up.
class SessionHyperAttackCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionHyperAttackCollector)
    MG_ACTIVE_CONSTRUCT(HyperAttackSupportUpgradeController)
    // (damage, explosionsCount, radius, count, cooldown, grade)
    std::tuple<int32_t, int32_t, float, int32_t, float, int32_t> GetValues(const IAbilityController& ability) const;
    // The radius comes before the count here, although the fields below are declared the other way
    // round. The names in the braces decide the order, not the declarations.
    std::tuple<int32_t, int32_t, float, int32_t, float> GetValues() const {
        return {_damage, _explosionsCount, _radius, _count, _cooldown};
    }

private:
    int32_t _damage = 0;
    int32_t _explosionsCount = 0;
    int32_t _count = 0;
    float _radius = 0.0f;
    float _cooldown = 0.0f;
};

// The one collector without damage; its strength lies in time and radius.
class SessionIceBallCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionIceBallCollector)
    MG_ACTIVE_CONSTRUCT(IceBallSupportUpgradeController)
    // (duration, radius, cooldown, grade)
    std::tuple<float, float, float, int32_t> GetValues(const IAbilityController& ability) const;
    // The cooldown comes last in the tuple but second among the fields, so do not copy the field
    // order.
    std::tuple<float, float, float> GetValues() const { return {_duration, _radius, _cooldown}; }

private:
    float _duration = 0.0f;
    float _cooldown = 0.0f;
    float _radius = 0.0f;
};

// Has no radius, so its tuple is one of the two shortest that hold damage.
class SessionLightningCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionLightningCollector)
    MG_ACTIVE_CONSTRUCT(LightningSupportUpgradeController)
    // (damage, lightningCount, cooldown, grade)
    std::tuple<int32_t, int32_t, float, int32_t> GetValues(const IAbilityController& ability) const;
    std::tuple<int32_t, int32_t, float> GetValues() const { return {_damage, _lightningCount, _cooldown}; }

private:
    int32_t _damage = 0;
    // Raised by whole steps only, from the support bonus and from grades.
    int32_t _lightningCount = 0;
    float _cooldown = 0.0f;
};

// Its tuple has the same types as the lightning one, so the compiler would accept either in place
// of the other.
class SessionSawCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionSawCollector)
    MG_ACTIVE_CONSTRUCT(SawSupportUpgradeController)
    // (damage, sawCount, cooldown, grade)
    std::tuple<int32_t, int32_t, float, int32_t> GetValues(const IAbilityController& ability) const;
    std::tuple<int32_t, int32_t, float> GetValues() const { return {_damage, _sawCount, _cooldown}; }

private:
    int32_t _damage = 0;
    int32_t _sawCount = 0;
    float _cooldown = 0.0f;
};

// The widest set of whole numbers: two damages and an explosion count.
class SessionToxicBallCollector final : public SessionCollectorBase {
    MG_SESSION_COLLECTOR_BODY(SessionToxicBallCollector)
    MG_ACTIVE_CONSTRUCT(ToxicBallSupportUpgradeController)
    // (damage, nearDamage, explosionCount, radius, cooldown, grade)
    std::tuple<int32_t, int32_t, int32_t, float, float, int32_t> GetValues(const IAbilityController& ability) const;
    // Three integers stand in a row, so their order is all that tells them apart.
    std::tuple<int32_t, int32_t, int32_t, float, float> GetValues() const {
        return {_damage, _nearDamage, _explosionCount, _radius, _cooldown};
    }

private:
    int32_t _damage = 0;
    int32_t _nearDamage = 0;
    // Appears under the name "duration" in the description values.
    int32_t _explosionCount = 0;
    float _radius = 0.0f;
    float _cooldown = 0.0f;
};

#undef MG_ACTIVE_CONSTRUCT

} // namespace Veltrane::App::Abilities
