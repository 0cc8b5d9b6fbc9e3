/*
 * Turns sheet rows into graded ability records and answers lookups on them. For an import, Prepare
 * empties the lists and DeserializeFromTableRow then takes the rows one at a time: the row's
 * ability selects the list, the shared columns are filled in, and the ReadValues overload of the
 * record's class reads the rest. Lookups select their list through the same switch, so both sides
 * agree on which list belongs to an ability.
 */
#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"

#include "gamedata/sheets/SheetCells.h"

#include <type_traits>

namespace Veltrane::App {

namespace {

// Shared by the lookups and the import, so an ability without a list gives the same message in
// both.
[[noreturn]] void OutOfRange(AbilityType abilityType) {
    throw Platform::ArgumentOutOfRangeException("abilityType: " + ConfigLookup::KeyText(abilityType));
}

using C = SheetCells;

// The ability's value columns into a record of its class.
void ReadValues(const SheetRow& row, CriticalDamageSessionConfig& r) { r.PlusCriticalDamagePercent = C::Value<float>(row, 1); }
void ReadValues(const SheetRow& row, AdditionalHealthSessionConfig& r) { r.PlusAdditionalHealthPercent = C::Value<float>(row, 1); }
void ReadValues(const SheetRow& row, AcceleratedCooldownSessionConfig& r) { r.AcceleratedCooldownPercent = C::Value<float>(row, 1); }
void ReadValues(const SheetRow& row, AdditionalDamageSessionConfig& r) { r.AdditionalDamagePercent = C::Value<float>(row, 1); }
void ReadValues(const SheetRow& row, AcceleratedRepairSessionConfig& r) {
    r.AcceleratedHealthRepairPerSecondPercent = C::Value<float>(row, 1);
}
void ReadValues(const SheetRow& row, AcceleratedExperienceSessionConfig& r) { r.AcceleratedExperiencePercent = C::Value<float>(row, 1); }
void ReadValues(const SheetRow& row, AcceleratedActiveAbilitySessionConfig& r) {
    r.AcceleratedActiveAbilityPercent = C::Value<float>(row, 1);
}
void ReadValues(const SheetRow& row, AttackDistanceSessionConfig& r) { r.AcceleratedAttackDistancePercent = C::Value<float>(row, 1); }
void ReadValues(const SheetRow& row, CriticalDamageChanceSessionConfig& r) { r.CriticalDamageChancePercent = C::Value<float>(row, 1); }
void ReadValues(const SheetRow& row, DamageReflectionSessionConfig& r) { r.DamageReflectionPercent = C::Value<float>(row, 1); }
// Column numbers follow the sheet and mean something different for each ability: column 2 is a
// throw distance here, a duration for freeze and an explosion count for hyper attack.
void ReadValues(const SheetRow& row, BlastWaveSessionUpgradeConfig& r) {
    r.DamagePercent = C::Value<float>(row, 1);
    r.ThrowDistancePercent = C::Value<float>(row, 2);
    r.PlusWaysAffected = C::Value<int32_t>(row, 3);
}
void ReadValues(const SheetRow& row, FreezeSessionUpgradeConfig& r) {
    r.DamagePercent = C::Value<float>(row, 1);
    r.DurationPercent = C::Value<float>(row, 2);
    r.PlusRadius = C::Value<float>(row, 3);
    r.PlusCount = C::Value<int32_t>(row, 4);
}
void ReadValues(const SheetRow& row, HyperAttackSessionUpgradeConfig& r) {
    r.DamagePercent = C::Value<float>(row, 1);
    r.PlusExplosionsCount = C::Value<int32_t>(row, 2);
    r.PlusRadius = C::Value<float>(row, 3);
    r.PlusCount = C::Value<int32_t>(row, 4);
}
void ReadValues(const SheetRow& row, LightningSessionUpgradeConfig& r) {
    r.DamagePercent = C::Value<float>(row, 1);
    r.PlusCount = C::Value<int32_t>(row, 2);
}
// The balls' radius columns are whole numbers.
void ReadValues(const SheetRow& row, FireBallSessionUpgradeConfig& r) {
    r.DamagePercent = C::Value<float>(row, 1);
    r.PlusRadius = static_cast<float>(C::Value<int32_t>(row, 2));
    r.DamageNearPercent = C::Value<float>(row, 3);
}
// There is no damage value here, so the duration takes column 1.
void ReadValues(const SheetRow& row, IceBallSessionUpgradeConfig& r) {
    r.DurationPercent = C::Value<float>(row, 1);
    r.PlusRadius = static_cast<float>(C::Value<int32_t>(row, 2));
}
// The layout is not that of the fire ball: near damage is in column 2 and the radius in column 4,
// against 3 and 2 there.
void ReadValues(const SheetRow& row, ToxicBallSessionUpgradeConfig& r) {
    r.DamagePercent = C::Value<float>(row, 1);
    r.DamageNearPercent = C::Value<float>(row, 2);
    r.PlusExplosionsCount = C::Value<int32_t>(row, 3);
    r.PlusRadius = static_cast<float>(C::Value<int32_t>(row, 4));
}
void ReadValues(const SheetRow& row, SawSessionUpgradeConfig& r) {
    r.DamagePercent = C::Value<float>(row, 1);
    r.PlusCount = C::Value<int32_t>(row, 2);
}

} // namespace

// The result points into one of the vectors, so a later Prepare or an append to that list can
// leave it dangling.
const SessionUpgradeAbilityConfig* SessionUpgradeAbilitiesConfig::GetAbilitySettings(AbilityType abilityType, int32_t grade) const {
    const SessionUpgradeAbilityConfig* found = nullptr;
    if (!VisitList(abilityType, [&](const auto& list) {
            for (const auto& record : list) {
                if (record.Grade == grade) {
                    found = &record;
                    // Leaves only the lambda. VisitList still answers true, so a null result means
                    // an absent grade and not an unknown ability.
                    return;
                }
            }
        })) {
        OutOfRange(abilityType);
    }
    return found;
}

// An ability whose list is empty answers 0, while one that has no list throws, so the two cases
// stay distinct.
int32_t SessionUpgradeAbilitiesConfig::GetMaxGrade(AbilityType abilityType) const {
    int32_t count = 0;
    if (!VisitList(abilityType, [&](const auto& list) { count = static_cast<int32_t>(list.size()); })) {
        OutOfRange(abilityType);
    }
    return count;
}

// Every list has to be cleared here. One left out would keep its old records, say three, and the
// new import's grade 1 would be refused because grade 4 is expected.
void SessionUpgradeAbilitiesConfig::Prepare() {
    CriticalDamageConfigs.clear();
    AdditionalHealthConfigs.clear();
    AcceleratedCooldownConfigs.clear();
    AttackDistanceConfigs.clear();
    AcceleratedActiveAbilityConfigs.clear();
    AdditionalDamageConfigs.clear();
    AcceleratedRepairConfigs.clear();
    DamageReflectionConfigs.clear();
    CriticalDamageChanceConfigs.clear();
    AcceleratedExperienceConfigs.clear();
    BlastWaveSettings.clear();
    FreezeSettings.clear();
    LightingConfigs.clear();
    HyperAttackSettings.clear();
    FireBallConfigs.clear();
    IceBallConfigs.clear();
    ToxicBallConfigs.clear();
    SawConfigs.clear();
}

void SessionUpgradeAbilitiesConfig::DeserializeFromTableRow(const SheetRow& row) {
    if (C::IsSkipped(row)) {
        return;
    }
    const auto type = C::Key<AbilityType>(row);
    const int32_t grade = C::Integer(row, "grade", "Can't parse grade ");
    const float cooldownPercent = C::Decimal(row, "cooldown_percent", "Can't parse cooldown");
    std::string title = C::Text(row, "title");
    std::string description = C::Text(row, "description");
    const bool known = VisitOf(*this, type, [&](auto& list) {
        // The list's element type decides the record's class and, by overload resolution, which
        // ReadValues runs. An ability added without an overload does not compile.
        typename std::decay_t<decltype(list)>::value_type record;
        record.Grade = grade;
        record.CooldownPercent = cooldownPercent;
        // The texts can be moved out because VisitOf calls the lambda at most once.
        record.Title = std::move(title);
        record.Description = std::move(description);
        ReadValues(row, record);
        // GetMaxGrade counts records while lookups match the number: only the next grade fits.
        const auto expected = static_cast<int32_t>(list.size()) + 1;
        // With two records stored, 3 is expected: a row with grade 2 is a repeat and one with
        // grade 4 leaves a gap. Rows of one ability must therefore come in ascending order, though
        // rows of other abilities may stand between them.
        if (grade != expected) {
            C::Fail("grade", "The grade " + std::to_string(grade) + " of '" + row.Key + "' must be " + std::to_string(expected) + ".");
        }
        // Appending comes last, so a row whose values throw while being read leaves the list as it
        // was.
        list.push_back(std::move(record));
    });
    if (!known) {
        // The throw runs inside AtColumn with the key column, since the unknown ability comes from
        // the row's key.
        C::AtColumn(C::KeyColumn, [&] { OutOfRange(type); });
    }
}

} // namespace Veltrane::App
