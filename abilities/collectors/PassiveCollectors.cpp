/*
 * Tracks what ten passive abilities are worth during a battle. Construct takes a starting value
 * from the equipped gun or skin, or leaves the field at 0, and then calls Attach with the
 * abilities controller. From then on Update folds a grade's record into that one value, while
 * DescriptionParams, GetParameters and DebugText only read it to build texts. Some collectors
 * compound on the current value and others add up shares or amounts, which decides what a second
 * grade is worth. Construct has to run first, because values that depend on equipment are 0 until
 * then.
 */
#include "abilities/collectors/PassiveCollectors.h"

#include "abilities/SessionAbilitiesController.h"

#include <algorithm>

namespace Veltrane::App::Abilities {
namespace {

using Equipment::EquipmentController;

// Keeps a share between 0 and 1, so 1.3 becomes 1 and -0.2 becomes 0. It guards the places where a
// share above 1 would push a cooldown or the cost of a hit below zero.
float Clamp01(float share) { return std::clamp(share, 0.0f, 1.0f); }

// A template, so that whole and fractional values go through the same helper without a conversion
// at the caller.
template <class T>
std::string Text(const char* format, T value) {
    return Platform::Format(format, value);
}

} // namespace

// --- starting values from the equipment

int32_t EquipmentStart::GunDamage(const EquipmentController& equipment, const PlayerData& player) {
    // Slot 0 is damage in all three tuples. The gun's base and bonus depend on the equipped type,
    // while the upgrade tree is asked without one and so counts for whichever gun is equipped. The
    // tree's damage is added as it stands, without the division by 100 that the critical values
    // need.
    return std::get<0>(equipment.GetGunBaseValues(player.CurrentGunType)) +
           std::get<0>(equipment.GetGunUpgradeBonusValues(player.CurrentGunType)) + std::get<0>(equipment.GetGunUpgradeTreeValues());
}
float EquipmentStart::GunCriticalDamage(const EquipmentController& equipment, const PlayerData& player) {
    // The division by 100 applies to the tree term alone, since the tree counts in hundredths of
    // the unit the other two use. A base of 0.5, a bonus of 0.25 and a tree value of 25 give 0.5 +
    // 0.25 + 0.25 = 1.0.
    return std::get<1>(equipment.GetGunBaseValues(player.CurrentGunType)) +
           std::get<1>(equipment.GetGunUpgradeBonusValues(player.CurrentGunType)) +
           std::get<1>(equipment.GetGunUpgradeTreeValues()) / 100.0f;
}
float EquipmentStart::GunCriticalDamageChance(const EquipmentController& equipment, const PlayerData& player) {
    // Scaled like the critical damage, but read from slot 2: a base of 0.125, a bonus of 0.125 and
    // a tree value of 50 give 0.75.
    return std::get<2>(equipment.GetGunBaseValues(player.CurrentGunType)) +
           std::get<2>(equipment.GetGunUpgradeBonusValues(player.CurrentGunType)) +
           std::get<2>(equipment.GetGunUpgradeTreeValues()) / 100.0f;
}
// Adds slot 5 of the base and the bonus, with no part from the upgrade tree. A base of 1.5 and a
// bonus of -0.5 give 1.0; a bonus of -2 would give -0.5 and is held at 0.
float EquipmentStart::GunCooldown(const EquipmentController& equipment, const PlayerData& player) {
    // The bonus is the negated sum of the grades' MinusCooldown; the cooldown shrinks, never below 0.
    return std::max(0.0f, std::get<5>(equipment.GetGunBaseValues(player.CurrentGunType)) +
                              std::get<5>(equipment.GetGunUpgradeBonusValues(player.CurrentGunType)));
}
float EquipmentStart::GunAttackDistance(const EquipmentController& equipment, const PlayerData& player) {
    // Distance sits in slot 4 and comes from the gun alone; the upgrade tree adds nothing to it.
    return std::get<4>(equipment.GetGunBaseValues(player.CurrentGunType)) +
           std::get<4>(equipment.GetGunUpgradeBonusValues(player.CurrentGunType));
}
float EquipmentStart::SkinHealth(const EquipmentController& equipment, const PlayerData& player) {
    // The two tuples do not line up: health is slot 0 of the base values but slot 1 of the bonus
    // values. Using the same index for both would mix health with another figure.
    return static_cast<float>(std::get<0>(equipment.GetCharacterSkinBaseValues(player.CurrentCharacterType)) +
                              std::get<1>(equipment.GetCharacterSkinUpgradeBonusValues(player.CurrentCharacterType)));
}
float EquipmentStart::SkinRepair(const EquipmentController& equipment, const PlayerData& player) {
    // Repair keeps the same shift by one as health: slot 1 of the base values, slot 2 of the bonus
    // values.
    return static_cast<float>(std::get<1>(equipment.GetCharacterSkinBaseValues(player.CurrentCharacterType)) +
                              std::get<2>(equipment.GetCharacterSkinUpgradeBonusValues(player.CurrentCharacterType)));
}

// --- critical damage

SessionCriticalDamageCollector::SessionCriticalDamageCollector() : SessionCollectorBase(AbilityType::CriticalDamage) {}

void SessionCriticalDamageCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                               std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                               std::shared_ptr<PlayerData> playerData,
                                               std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                               std::shared_ptr<EquipmentController> equipmentController) {
    // The starting value is stored before Attach, so a grade that reaches Update has something to
    // compound on. In the opposite order this assignment would overwrite anything gained in
    // between.
    _criticalDamagePercent = EquipmentStart::GunCriticalDamage(*equipmentController, *playerData);
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
void SessionCriticalDamageCollector::Update(const IAbilityController& ability) {
    // Grades of other abilities stop here, before a record is looked up; otherwise their grade
    // number would be used to pick one of this ability's records.
    if (ability.AbilityType() != AbilityType()) return;
    const auto& record = Settings<CriticalDamageSessionConfig>(ability.Grade(), MissingText::Settings);
    // Compounds on the current value: from 0.5, a grade with 0.5 gives 0.75 and a second one gives
    // 1.125. A start of 0 stays 0 whatever the grade.
    _criticalDamagePercent += _criticalDamagePercent * record.PlusCriticalDamagePercent;
}
// Gives the gain the grade would bring, not the new total: a current value of 0.5 and a share of
// 0.5 show 25. Since it reads the running value, the text has to be built before the grade is
// applied; afterwards the same record would show 37.5.
std::vector<SessionParam> SessionCriticalDamageCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t) {
    // A cast to a reference throws std::bad_cast if the record belongs to another ability, so its
    // fields are never read as this one's.
    const auto& own = dynamic_cast<const CriticalDamageSessionConfig&>(record);
    return {{"critical_damage", _criticalDamagePercent * own.PlusCriticalDamagePercent * 100.0f}};
}
SessionParameters SessionCriticalDamageCollector::GetParameters() {
    // Only the value for {1} is passed here; {0}, the colour, is left for Label to fill.
    return {{ParametersType::CriticalDamage, Label("<color=#{0}>+{1}%</color>", _criticalDamagePercent)}};
}
std::string SessionCriticalDamageCollector::DebugText(const IAbilityController&) {
    return Text("CriticalDamage: {0}", _criticalDamagePercent);
}

// --- additional health

SessionAdditionalHealthCollector::SessionAdditionalHealthCollector() : SessionCollectorBase(AbilityType::AdditionalHealth) {}

void SessionAdditionalHealthCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                                 std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                                 std::shared_ptr<PlayerData> playerData,
                                                 std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                                 std::shared_ptr<EquipmentController> equipmentController) {
    // Set through the reactive property, so the start and the later grades reach observers of
    // Health by the same path. As in the other collectors, it comes before Attach.
    Health.Value(EquipmentStart::SkinHealth(*equipmentController, *playerData));
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
void SessionAdditionalHealthCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& record = Settings<AdditionalHealthSessionConfig>(ability.Grade(), MissingText::Settings);
    // The new maximum is worked out in full and assigned once, so observers never see a partial
    // value. From 100, two grades of 0.25 give 125 and then 156.25.
    Health.Value(Health.Value() + Health.Value() * record.PlusAdditionalHealthPercent);
}
std::vector<SessionParam> SessionAdditionalHealthCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t) {
    const auto& own = dynamic_cast<const AdditionalHealthSessionConfig&>(record);
    // Shown in health points, so there is no factor of 100: with 100 health and a share of 0.25
    // the card says 25, the same amount Update would then add.
    return {{"health", Health.Value() * own.PlusAdditionalHealthPercent}};
}
SessionParameters SessionAdditionalHealthCollector::GetParameters() {
    return {{ParametersType::Health, Label("<color=#{0}>+{1} hp</color>", Health.Value())}};
}
std::string SessionAdditionalHealthCollector::DebugText(const IAbilityController&) { return Text("Health: {0}", Health.Value()); }

// --- accelerated cooldown (the hero's shots)

SessionAcceleratedCooldownCollector::SessionAcceleratedCooldownCollector() : SessionCollectorBase(AbilityType::AcceleratedCooldown) {}

void SessionAcceleratedCooldownCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                                    std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                                    std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                                    std::shared_ptr<EquipmentController> equipmentController,
                                                    std::shared_ptr<PlayerData> playerData) {
    // This field is both the start and the running value. No untouched copy of the gun's cooldown
    // is kept, so later grades cannot be recomputed from it.
    _baseCooldownTime = EquipmentStart::GunCooldown(*equipmentController, *playerData);
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
void SessionAcceleratedCooldownCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& record = Settings<AcceleratedCooldownSessionConfig>(ability.Grade(), MissingText::Settings);
    // Each grade cuts the time that is left, not the original time: 2 seconds with two grades of
    // 0.25 go to 1.5 and then 1.125, not 1.0. The clamp means a share above 1 ends at 0 and a
    // negative share cannot lengthen the cooldown.
    _baseCooldownTime -= _baseCooldownTime * Clamp01(record.AcceleratedCooldownPercent);
}
std::vector<SessionParam> SessionAcceleratedCooldownCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t) {
    const auto& own = dynamic_cast<const AcceleratedCooldownSessionConfig&>(record);
    // The card shows the record's own share, 0.25 as 25, so this text does not depend on the
    // grades already gained.
    return {{"accelerated_cooldown", own.AcceleratedCooldownPercent * 100.0f}};
}
SessionParameters SessionAcceleratedCooldownCollector::GetParameters() {
    return {{ParametersType::AcceleratedCooldown, Label("<color=#{0}>{1}%</color>", _baseCooldownTime)}};
}
std::string SessionAcceleratedCooldownCollector::DebugText(const IAbilityController&) {
    return Text("AcceleratedCooldown: {0}", _baseCooldownTime);
}

// --- additional damage

SessionAdditionalDamageCollector::SessionAdditionalDamageCollector() : SessionCollectorBase(AbilityType::AdditionalDamage) {}

void SessionAdditionalDamageCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                                 std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                                 std::shared_ptr<PlayerData> playerData,
                                                 std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                                 std::shared_ptr<EquipmentController> equipmentController) {
    // Fixed for the rest of the battle: Update reads the base but never changes it, and this is
    // what keeps the grades from compounding.
    _baseDamage = EquipmentStart::GunDamage(*equipmentController, *playerData);
    // Cleared along with the new base, so bonus points worked out from an earlier base are not
    // carried over if Construct runs again.
    _additionalDamage = 0;
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
void SessionAdditionalDamageCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& record = Settings<AdditionalDamageSessionConfig>(ability.Grade(), MissingText::Settings);
    // Grades add up linearly, each taking its share of the unchanged base: with a base of 40, two
    // grades of 0.25 add 10 each and make 20. Compounding would have made the second one worth
    // more. The sum is whole hit points.
    _additionalDamage += TruncProduct(record.AdditionalDamagePercent, _baseDamage);
}
std::vector<SessionParam> SessionAdditionalDamageCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t) {
    const auto& own = dynamic_cast<const AdditionalDamageSessionConfig&>(record);
    // The same product as in Update, so the card promises exactly the number of points the grade
    // will add, whatever was gained before.
    return {{"damage", TruncProduct(own.AdditionalDamagePercent, _baseDamage)}};
}
SessionParameters SessionAdditionalDamageCollector::GetParameters() {
    // Shows the gained points only; the gun's own damage is not part of this figure.
    return {{ParametersType::Damage, Label("<color=#{0}>+{1} dmg</color>", _additionalDamage)}};
}
std::string SessionAdditionalDamageCollector::DebugText(const IAbilityController&) {
    return Text("AdditionalDamage: {0}", _additionalDamage);
}

// --- accelerated repair

SessionAcceleratedRepairCollector::SessionAcceleratedRepairCollector() : SessionCollectorBase(AbilityType::AcceleratedRepair) {}

void SessionAcceleratedRepairCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                                  std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                                  std::shared_ptr<PlayerData> playerData,
                                                  std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                                  std::shared_ptr<EquipmentController> equipmentController) {
    // Repair starts from the character's skin, not from the gun, and must be in place before
    // Attach because the grades scale it.
    _repair = EquipmentStart::SkinRepair(*equipmentController, *playerData);
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
void SessionAcceleratedRepairCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& record = Settings<AcceleratedRepairSessionConfig>(ability.Grade(), MissingText::Settings);
    // Compounds like critical damage: a rate of 4 with two grades of 0.5 becomes 6 and then 9.
    _repair += _repair * record.AcceleratedHealthRepairPerSecondPercent;
}
std::vector<SessionParam> SessionAcceleratedRepairCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t) {
    const auto& own = dynamic_cast<const AcceleratedRepairSessionConfig&>(record);
    // The percentage is relative to the rate at the time of the offer. A share of 0.5 always reads
    // 50, but it is worth 2 at a rate of 4 and 3 at a rate of 6.
    return {{"repair", own.AcceleratedHealthRepairPerSecondPercent * 100.0f}};
}
SessionParameters SessionAcceleratedRepairCollector::GetParameters() {
    return {{ParametersType::Repair, Label("<color=#{0}>+{1} sec</color>", _repair)}};
}
std::string SessionAcceleratedRepairCollector::DebugText(const IAbilityController&) { return Text("AcceleratedRepair: {0}", _repair); }

// --- accelerated experience

SessionAcceleratedExperienceCollector::SessionAcceleratedExperienceCollector() : SessionCollectorBase(AbilityType::AcceleratedExperience) {}

void SessionAcceleratedExperienceCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                                      std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                                      std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig) {
    // Nothing is read from equipment, so the share keeps the 0 of its initializer until the first
    // grade.
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
void SessionAcceleratedExperienceCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& record = Settings<AcceleratedExperienceSessionConfig>(ability.Grade(), MissingText::Settings);
    // Shares are added, not compounded, because the value starts at 0 and multiplying it would
    // never raise it. Two grades of 0.25 make 0.5, and no upper limit is applied.
    _acceleratedExperiencePercent += record.AcceleratedExperiencePercent;
}
std::vector<SessionParam> SessionAcceleratedExperienceCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t) {
    const auto& own = dynamic_cast<const AcceleratedExperienceSessionConfig&>(record);
    // Shows what this grade adds, not the sum with the earlier ones: after a grade of 0.25,
    // another of 0.25 still reads 25.
    return {{"accelerated_experience", own.AcceleratedExperiencePercent * 100.0f}};
}
SessionParameters SessionAcceleratedExperienceCollector::GetParameters() {
    return {{ParametersType::AcceleratedExperience, Label("<color=#{0}>{1}%</color>", _acceleratedExperiencePercent)}};
}
std::string SessionAcceleratedExperienceCollector::DebugText(const IAbilityController&) {
    return Text("AcceleratedExperience: {0}", _acceleratedExperiencePercent);
}

// --- accelerated active ability (the boosters' cooldowns)

SessionAcceleratedActiveAbilityCollector::SessionAcceleratedActiveAbilityCollector()
    : SessionCollectorBase(AbilityType::AcceleratedActiveAbility) {}

void SessionAcceleratedActiveAbilityCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                                         std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                                         std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig) {
    // As with experience there is no starting value to read; without a grade the share is 0 and
    // takes nothing off a booster's cooldown.
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
float SessionAcceleratedActiveAbilityCollector::GetCooldownTime(float initialCooldown) const {
    // A cooldown of 20 with a share of 0.25 becomes 15, which then passes through BoosterCooldown.
    // As the stored share never exceeds 1, a cooldown that is not negative cannot reach that call
    // as a negative number.
    return BoosterCooldown(initialCooldown - _acceleratedActiveAbilityPercent * initialCooldown);
}
void SessionAcceleratedActiveAbilityCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& record = Settings<AcceleratedActiveAbilitySessionConfig>(ability.Grade(), MissingText::Settings);
    // The sum is clamped, not only the grade's part: 0.75 plus 0.5 is stored as 1. The excess is
    // dropped for good, as only the clamped result is kept.
    _acceleratedActiveAbilityPercent = Clamp01(_acceleratedActiveAbilityPercent + record.AcceleratedActiveAbilityPercent);
}
std::vector<SessionParam> SessionAcceleratedActiveAbilityCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t) {
    const auto& own = dynamic_cast<const AcceleratedActiveAbilitySessionConfig&>(record);
    return {{"accelerated_active_ability", own.AcceleratedActiveAbilityPercent * 100.0f}};
}
SessionParameters SessionAcceleratedActiveAbilityCollector::GetParameters() {
    return {{ParametersType::AcceleratedActiveAbility, Label("<color=#{0}>{1}%</color>", _acceleratedActiveAbilityPercent)}};
}
std::string SessionAcceleratedActiveAbilityCollector::DebugText(const IAbilityController&) {
    return Text("AcceleratedActiveAbilityPercent: {0}", _acceleratedActiveAbilityPercent);
}

// --- attack distance

SessionPlayerAttackDistanceCollector::SessionPlayerAttackDistanceCollector() : SessionCollectorBase(AbilityType::AttackDistance) {}

void SessionPlayerAttackDistanceCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig, Platform::Container& container,
                                                     std::shared_ptr<PlayerData> playerData,
                                                     std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                                     std::shared_ptr<EquipmentController> equipmentController) {
    // The starting distance is stored without a notification, so listeners have to read GetValue
    // for it and use the observable for later changes.
    _baseAttackDistance = EquipmentStart::GunAttackDistance(*equipmentController, *playerData);
    // The controller is resolved at this point and only lent to Attach by reference; this class
    // keeps no pointer to it.
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *container.Resolve<SessionAbilitiesController>());
}
void SessionPlayerAttackDistanceCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& record = Settings<AttackDistanceSessionConfig>(ability.Grade(), MissingText::Settings);
    // Compounds on the current distance: 8 with two grades of 0.25 becomes 10 and then 12.5.
    _baseAttackDistance += _baseAttackDistance * record.AcceleratedAttackDistancePercent;
    // Sent after the field is updated, so a listener that calls GetValue while handling it gets
    // the same number it was sent.
    _attackDistanceUpdated.OnNext(_baseAttackDistance);
}
std::vector<SessionParam> SessionPlayerAttackDistanceCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t) {
    const auto& own = dynamic_cast<const AttackDistanceSessionConfig&>(record);
    // A percentage of the distance reached so far, not of the gun's original distance, in line
    // with how Update applies it.
    return {{"attack_distance", own.AcceleratedAttackDistancePercent * 100.0f}};
}
SessionParameters SessionPlayerAttackDistanceCollector::GetParameters() {
    return {{ParametersType::AttackDistance, Label("<color=#{0}>{1}m</color>", _baseAttackDistance)}};
}
std::string SessionPlayerAttackDistanceCollector::DebugText(const IAbilityController&) {
    return Text("AttackDistance: {0}", _baseAttackDistance);
}

// --- critical damage chance

SessionCriticalDamageChanceCollector::SessionCriticalDamageChanceCollector() : SessionCollectorBase(AbilityType::CriticalDamageChance) {}

void SessionCriticalDamageChanceCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                                     std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                                     std::shared_ptr<PlayerData> playerData,
                                                     std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                                     std::shared_ptr<EquipmentController> equipmentController) {
    // Set before Attach for the same reason as critical damage: the grades only scale this number.
    _criticalDamageChance = EquipmentStart::GunCriticalDamageChance(*equipmentController, *playerData);
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
void SessionCriticalDamageChanceCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& record = Settings<CriticalDamageChanceSessionConfig>(ability.Grade(), MissingText::Settings);
    // The record's share is relative, not percentage points: a chance of 0.25 with a share of 0.5
    // becomes 0.375, not 0.75. A gun that starts with a chance of 0 therefore stays at 0.
    _criticalDamageChance += _criticalDamageChance * record.CriticalDamageChancePercent;
}
std::vector<SessionParam> SessionCriticalDamageChanceCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t) {
    const auto& own = dynamic_cast<const CriticalDamageChanceSessionConfig&>(record);
    // Turns the relative share into the points really gained: a chance of 0.25 and a share of 0.5
    // show 12.5. Like the critical damage text, it must be built before Update changes the chance.
    return {{"critical_damage_chance", _criticalDamageChance * own.CriticalDamageChancePercent * 100.0f}};
}
SessionParameters SessionCriticalDamageChanceCollector::GetParameters() {
    return {{ParametersType::CriticalDamageChance, Label("<color=#{0}>+{1}%</color>", _criticalDamageChance)}};
}
std::string SessionCriticalDamageChanceCollector::DebugText(const IAbilityController&) {
    return Text("CriticalDamageChance: {0}", _criticalDamageChance);
}

// --- damage reflection

SessionDamageReflectionCollector::SessionDamageReflectionCollector() : SessionCollectorBase(AbilityType::DamageReflection) {}

void SessionDamageReflectionCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                                 std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                                 std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig) {
    // The reflected share begins at 0, so hits cost their full amount until the first grade
    // arrives.
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
void SessionDamageReflectionCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& record = Settings<DamageReflectionSessionConfig>(ability.Grade(), MissingText::Settings);
    // Adds the grade's share and limits the total, so 0.75 plus 0.5 ends at 1. DamageReflection in
    // the header relies on this limit and does no check of its own.
    _damageReflectionPercent = Clamp01(_damageReflectionPercent + record.DamageReflectionPercent);
}
std::vector<SessionParam> SessionDamageReflectionCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t) {
    const auto& own = dynamic_cast<const DamageReflectionSessionConfig&>(record);
    // The grade's own share as a percentage, 0.25 as 25, without the share already collected.
    return {{"damage_reflection", own.DamageReflectionPercent * 100.0f}};
}
SessionParameters SessionDamageReflectionCollector::GetParameters() {
    return {{ParametersType::DamageReflection, Label("<color=#{0}>+{1}%</color>", _damageReflectionPercent)}};
}
std::string SessionDamageReflectionCollector::DebugText(const IAbilityController&) {
    return Text("DamageReflection: {0}", _damageReflectionPercent);
}

} // namespace Veltrane::App::Abilities
