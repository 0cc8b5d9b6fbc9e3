/*
 * Keeps the grade of one owned ability and checks it against the last grade in the config. The
 * template supplies the whole behaviour and the macro stamps out one final class per ability type,
 * so those classes differ only in enum value and type name. Construct hands over the config before
 * the first UpdateGrade, which reads the grade from an offer record. The body of that method sits
 * below a second include, because it needs the complete record type.
 */
#pragma once

#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "platform/base/TypeName.h"

#include <cstdint>
#include <memory>

namespace Veltrane::App::Abilities {

struct SessionAbilitiesUpgradingData;

// One owned in-session ability: its type and current grade; what a grade means is the collectors'.
class IAbilityController {
public:
    virtual ~IAbilityController() = default;
    // Inside the class this method hides the enum of the same name, hence the fully qualified type
    // here and in the template.
    virtual ::Veltrane::App::AbilityType AbilityType() const = 0;
    virtual int32_t Grade() const = 0;
    // Stores the record's grade; false when it lies past the ability's last grade (still stored).
    virtual bool UpdateGrade(const SessionAbilitiesUpgradingData& data) = 0;
};

// The grade holder all eighteen ability classes share.
template <::Veltrane::App::AbilityType Type>
class SessionAbilityController : public IAbilityController {
public:
    void Construct(std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig) {
        _sessionUpgradeAbilitiesConfig = std::move(sessionUpgradeAbilitiesConfig);
    }
    ::Veltrane::App::AbilityType AbilityType() const override { return Type; }
    int32_t Grade() const override { return _grade; }
    // Overwrites the grade with no look at the config, unlike UpdateGrade, which reports a grade
    // past the last.
    void SetGrade(int32_t grade) { _grade = grade; }
    bool UpdateGrade(const SessionAbilitiesUpgradingData& data) override;

private:
    // Stays 0 until the first UpdateGrade or SetGrade; offers count grades from 1.
    int32_t _grade = 0;
    std::shared_ptr<SessionUpgradeAbilitiesConfig> _sessionUpgradeAbilitiesConfig;
};

#define MG_ABILITY_CONTROLLER(Class, Ability)                                                    \
    class Class final : public SessionAbilityController<::Veltrane::App::AbilityType::Ability> { \
    public:                                                                                      \
        MG_TYPE_NAME(Class, "Veltrane.App.Abilities");                                           \
    };

MG_ABILITY_CONTROLLER(BlastWaveSessionAbilityController, BlastWave)
MG_ABILITY_CONTROLLER(FreezeSessionAbilityController, Freeze)
MG_ABILITY_CONTROLLER(HyperAttackSessionAbilityController, HyperAttack)
MG_ABILITY_CONTROLLER(LightningSessionAbilityController, Lightning)
MG_ABILITY_CONTROLLER(FireBallSessionAbilityController, FireBall)
MG_ABILITY_CONTROLLER(IceBallSessionAbilityController, IceBall)
MG_ABILITY_CONTROLLER(ToxicBallSessionAbilityController, ToxicBall)
MG_ABILITY_CONTROLLER(SawSessionAbilityController, Saw)
MG_ABILITY_CONTROLLER(CriticalDamageAbilityController, CriticalDamage)
MG_ABILITY_CONTROLLER(AdditionalHealthAbilityController, AdditionalHealth)
MG_ABILITY_CONTROLLER(AcceleratedCooldownAbilityController, AcceleratedCooldown)
MG_ABILITY_CONTROLLER(AdditionalDamageAbilityController, AdditionalDamage)
MG_ABILITY_CONTROLLER(AcceleratedRepairAbilityController, AcceleratedRepair)
MG_ABILITY_CONTROLLER(AcceleratedExperienceAbilityController, AcceleratedExperience)
MG_ABILITY_CONTROLLER(AcceleratedActiveAbilityController, AcceleratedActiveAbility)
MG_ABILITY_CONTROLLER(AttackDistanceAbilityController, AttackDistance)
MG_ABILITY_CONTROLLER(CriticalDamageChanceAbilityController, CriticalDamageChance)
MG_ABILITY_CONTROLLER(DamageReflectionAbilityController, DamageReflection)

#undef MG_ABILITY_CONTROLLER

} // namespace Veltrane::App::Abilities

#include "abilities/SessionAbilitiesUpgradingData.h"

namespace Veltrane::App::Abilities {

template <::Veltrane::App::AbilityType Type>
bool SessionAbilityController<Type>::UpdateGrade(const SessionAbilitiesUpgradingData& data) {
    // Stored before the check, so with a last grade of 5 a record of 6 leaves Grade() at 6 and
    // returns false. With no config there is no limit to compare with and the result is true.
    _grade = data.Grade;
    return _sessionUpgradeAbilitiesConfig == nullptr || _grade <= _sessionUpgradeAbilitiesConfig->GetMaxGrade(Type);
}

} // namespace Veltrane::App::Abilities
