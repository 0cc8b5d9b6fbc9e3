/*
 * Stores the upgrade grades of each ability in a typed vector of its own and hides the choice of
 * vector behind one switch. VisitOf maps an ability to its list and passes that list to a
 * callable; the lookups go through the const VisitList, while the import uses VisitOf directly
 * because it appends. Lookups answer base-class pointers, and TryGetSettings narrows them to the
 * class the caller expects. The pointers lead into the vectors, so records should not be imported
 * while one is held.
 */
#pragma once

#include "gamedata/abilities/SessionUpgradeAbilityConfig.h"
#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/sheets/ISheetRowConverter.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// The in-battle grades of the eighteen abilities, one list per ability, grades 1 to n in order.
class SessionUpgradeAbilitiesConfig final : public ISheetRowConverter {
public:
    MG_TYPE_NAME(SessionUpgradeAbilitiesConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "session_upgrade_abilities_config";

    std::string _tabName = "session_upgrade_abilities";
    // After an import, the record at index i of a list has grade i + 1, so index 0 holds grade 1.
    std::vector<CriticalDamageSessionConfig> CriticalDamageConfigs;
    std::vector<AdditionalHealthSessionConfig> AdditionalHealthConfigs;
    std::vector<AcceleratedCooldownSessionConfig> AcceleratedCooldownConfigs;
    std::vector<AttackDistanceSessionConfig> AttackDistanceConfigs;
    std::vector<AcceleratedActiveAbilitySessionConfig> AcceleratedActiveAbilityConfigs;
    std::vector<AdditionalDamageSessionConfig> AdditionalDamageConfigs;
    std::vector<AcceleratedRepairSessionConfig> AcceleratedRepairConfigs;
    std::vector<DamageReflectionSessionConfig> DamageReflectionConfigs;
    std::vector<CriticalDamageChanceSessionConfig> CriticalDamageChanceConfigs;
    std::vector<AcceleratedExperienceSessionConfig> AcceleratedExperienceConfigs;
    std::vector<BlastWaveSessionUpgradeConfig> BlastWaveSettings;
    std::vector<FreezeSessionUpgradeConfig> FreezeSettings;
    // Serves AbilityType::Lightning despite the different spelling. The JSON member list uses the
    // name as it is written here, so a rename has to reach the data too.
    std::vector<LightningSessionUpgradeConfig> LightingConfigs;
    std::vector<HyperAttackSessionUpgradeConfig> HyperAttackSettings;
    std::vector<FireBallSessionUpgradeConfig> FireBallConfigs;
    std::vector<IceBallSessionUpgradeConfig> IceBallConfigs;
    std::vector<ToxicBallSessionUpgradeConfig> ToxicBallConfigs;
    std::vector<SawSessionUpgradeConfig> SawConfigs;

    // The first record of the ability with that grade, or null. A type outside the eighteen throws
    // the out-of-range error naming "abilityType".
    const SessionUpgradeAbilityConfig* GetAbilitySettings(AbilityType abilityType, int32_t grade) const;
    // The number of grades (the import makes them exactly 1 to n).
    int32_t GetMaxGrade(AbilityType abilityType) const;
    // Never answers false: a missing grade or one of another class throws the out-of-range error.
    template <class T>
    bool TryGetSettings(AbilityType abilityType, int32_t grade, const T*& settings) const {
        // A dynamic_cast of null gives null, so an absent grade and a record of another class meet
        // in the one test below; asking for a FreezeSessionUpgradeConfig under AbilityType::Saw
        // ends there. A caller that catches that exception finds `settings` null, whereas an
        // ability without a list throws inside GetAbilitySettings and leaves `settings` untouched.
        settings = dynamic_cast<const T*>(GetAbilitySettings(abilityType, grade));
        if (settings == nullptr) {
            throw Platform::ArgumentOutOfRangeException("abilityType: " + ConfigLookup::KeyText(abilityType));
        }
        return true;
    }

    // Must run before the first row of an import, because each row's grade is checked against the
    // number of records already stored.
    void Prepare() override;
    // A grade must be the next of its ability (1, 2, ...): a gap or a repeat is refused.
    void DeserializeFromTableRow(const SheetRow& row) override;

    // f(list) for the ability's list; false for a type outside the eighteen.
    template <class F>
    bool VisitList(AbilityType abilityType, F&& f) const;

    // A new ability needs its vector declared above and named here, a case in VisitOf, a clear in
    // Prepare and a ReadValues overload for its record class.
    MG_JSON_MEMBERS(SessionUpgradeAbilitiesConfig, _tabName, CriticalDamageConfigs, AdditionalHealthConfigs, AcceleratedCooldownConfigs,
                    AttackDistanceConfigs, AcceleratedActiveAbilityConfigs, AdditionalDamageConfigs, AcceleratedRepairConfigs,
                    DamageReflectionConfigs, CriticalDamageChanceConfigs, AcceleratedExperienceConfigs, BlastWaveSettings, FreezeSettings,
                    LightingConfigs, HyperAttackSettings, FireBallConfigs, IceBallConfigs, ToxicBallConfigs, SawConfigs)

private:
    // Self is deduced as const or non-const, so a single switch serves both the reading lookups
    // and the import, which changes the lists.
    template <class Self, class F>
    static bool VisitOf(Self& self, AbilityType abilityType, F&& f);
};

// Each case passes a vector of a different type, so f must accept all of them, usually as a
// generic lambda. It is compiled for every list even though a call runs it for one at most.
template <class Self, class F>
bool SessionUpgradeAbilitiesConfig::VisitOf(Self& self, AbilityType abilityType, F&& f) {
    switch (abilityType) {
    case AbilityType::CriticalDamage: f(self.CriticalDamageConfigs); return true;
    case AbilityType::AdditionalHealth: f(self.AdditionalHealthConfigs); return true;
    case AbilityType::AcceleratedCooldown: f(self.AcceleratedCooldownConfigs); return true;
    case AbilityType::AdditionalDamage: f(self.AdditionalDamageConfigs); return true;
    case AbilityType::AcceleratedRepair: f(self.AcceleratedRepairConfigs); return true;
    case AbilityType::AcceleratedExperience: f(self.AcceleratedExperienceConfigs); return true;
    case AbilityType::AcceleratedActiveAbility: f(self.AcceleratedActiveAbilityConfigs); return true;
    case AbilityType::AttackDistance: f(self.AttackDistanceConfigs); return true;
    case AbilityType::CriticalDamageChance: f(self.CriticalDamageChanceConfigs); return true;
    case AbilityType::DamageReflection: f(self.DamageReflectionConfigs); return true;
    case AbilityType::BlastWave: f(self.BlastWaveSettings); return true;
    case AbilityType::Freeze: f(self.FreezeSettings); return true;
    case AbilityType::HyperAttack: f(self.HyperAttackSettings); return true;
    case AbilityType::Lightning: f(self.LightingConfigs); return true;
    case AbilityType::FireBall: f(self.FireBallConfigs); return true;
    case AbilityType::IceBall: f(self.IceBallConfigs); return true;
    case AbilityType::ToxicBall: f(self.ToxicBallConfigs); return true;
    case AbilityType::Saw: f(self.SawConfigs); return true;
    // f has not run in this case, so whatever it was to fill keeps its earlier value; callers have
    // to test the result before using it.
    default: return false;
    }
}

// Since *this is const here, f receives const lists and can't add or change records. It is passed
// on as an lvalue, so the caller's own callable is the one invoked and any state it holds is kept.
template <class F>
bool SessionUpgradeAbilitiesConfig::VisitList(AbilityType abilityType, F&& f) const {
    return VisitOf(*this, abilityType, f);
}

} // namespace Veltrane::App
