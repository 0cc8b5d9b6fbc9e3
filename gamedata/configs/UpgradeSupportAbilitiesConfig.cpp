/*
 * Imports the purchasable grades of the support abilities and numbers them for stage checks. Each
 * sheet row becomes one record, filed under the group whose first record has the same ability.
 * Initialize later derives the stage numbers from the finished groups, and StageNumbers and
 * IsMaxStage read only that derived table. Rows imported after Initialize has run therefore do not
 * show up in those answers.
 */
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"

#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/sheets/SheetCells.h"
#include "gamedata/upgrade/UpgradeRecordReader.h"
#include "platform/base/Log.h"

namespace Veltrane::App {

namespace {

using C = SheetCells;

// The caller must pass a record that really is a T, since static_cast does not check it. The
// cooldown member has two spellings among the record types, and the requires test picks the one T
// has at compile time.
template <class T>
void SetSupport(UpgradeConfig& record, float cooldown, int32_t experience) {
    auto& typed = static_cast<T&>(record);
    if constexpr (requires { typed.AcceleratedCooldownSec; }) {
        typed.AcceleratedCooldownSec = cooldown;
    } else {
        typed.AcceleratedCooldown = cooldown;
    }
    typed.AbilityExperience = experience;
}

// Chooses the concrete type from record.AbilityType, so that field has to be set before this call.
// Types not listed are left untouched.
void SetSupportFields(UpgradeConfig& record, float cooldown, int32_t experience) {
    switch (record.AbilityType) {
    case AbilityType::BlastWave: SetSupport<BlastWaveGlobalUpgradeConfig>(record, cooldown, experience); break;
    case AbilityType::Freeze: SetSupport<FreezeGlobalUpgradeConfig>(record, cooldown, experience); break;
    case AbilityType::HyperAttack: SetSupport<HyperAttackGlobalUpgradeConfig>(record, cooldown, experience); break;
    case AbilityType::Lightning: SetSupport<LightningGlobalUpgradeConfig>(record, cooldown, experience); break;
    case AbilityType::FireBall: SetSupport<FireBallGlobalUpgradeConfig>(record, cooldown, experience); break;
    case AbilityType::IceBall: SetSupport<IceBallGlobalUpgradeConfig>(record, cooldown, experience); break;
    case AbilityType::ToxicBall: SetSupport<ToxicBallGlobalUpgradeConfig>(record, cooldown, experience); break;
    case AbilityType::Saw: SetSupport<SawGlobalUpgradeConfig>(record, cooldown, experience); break;
    default: break;
    }
}

// A group stores no ability of its own; its first record speaks for it. An empty group or a null
// first record counts as None.
AbilityType GroupAbility(const UpgradeConfigGroup& group) {
    return group.AbilitiesList.empty() || !group.AbilitiesList.front().UpgradeConfig
               ? AbilityType::None
               : group.AbilitiesList.front().UpgradeConfig->AbilityType;
}

} // namespace

void UpgradeSupportAbilitiesConfig::Initialize() {
    if (_initialized) {
        return;
    }
    // Built in a local map and moved in at the end, so an exception on the way leaves _stages
    // unchanged and _initialized false.
    std::map<AbilityType, std::vector<int32_t>> stages;
    for (size_t i = 0; i < ConfigGroups.size(); ++i) {
        const auto& group = ConfigGroups[i];
        const AbilityType type = GroupAbility(group);
        if (type == AbilityType::None) {
            Platform::Log::Error("upgrade_support_abilities_config: group " + std::to_string(i) + " has no grades, skipped");
            continue;
        }
        if (stages.contains(type)) {
            Platform::Log::Error("upgrade_support_abilities_config: group " + std::to_string(i) + " repeats " +
                                 ConfigLookup::KeyText(type) + ", skipped");
            continue;
        }
        int32_t count = 0;
        for (const auto& wrapper : group.AbilitiesList) {
            // Records that do not implement ISupportUpgradeConfig, and null ones, are not counted.
            if (dynamic_cast<const ISupportUpgradeConfig*>(wrapper.UpgradeConfig.get()) != nullptr) {
                ++count;
            }
        }
        // Creates the entry even when the count is 0, so the ability is known with an empty list
        // and does not look like one without a group.
        auto& numbers = stages[type];
        for (int32_t n = 0; n < count; ++n) {
            numbers.push_back(n);
        }
    }
    _stages = std::move(stages);
    _initialized = true;
}

bool UpgradeSupportAbilitiesConfig::IsMaxStage(AbilityType abilityType, int32_t stageNumber) const {
    const auto* numbers = StageNumbers(abilityType);
    if (numbers == nullptr) {
        throw Platform::KeyNotFoundException("The given key '" + ConfigLookup::KeyText(abilityType) +
                                             "' was not present in the dictionary.");
    }
    // The size is cast before subtracting, so an empty list gives -1 and not a huge unsigned
    // number. With three grades the last stage is 2: stage 2 answers false and stage 3 answers
    // true. With no grades stage 0 is already past the end.
    const int32_t last = static_cast<int32_t>(numbers->size()) - 1;
    return last < stageNumber;
}

// Null means the ability has no entry, which is also the case for every ability before Initialize.
const std::vector<int32_t>* UpgradeSupportAbilitiesConfig::StageNumbers(AbilityType abilityType) const {
    const auto it = _stages.find(abilityType);
    return it == _stages.end() ? nullptr : &it->second;
}

void UpgradeSupportAbilitiesConfig::DeserializeFromTableRow(const SheetRow& row) {
    if (C::IsSkipped(row)) {
        return;
    }
    const auto type = C::Key<AbilityType>(row);
    const int32_t stage = C::Integer(row, "stage", "Can't parse grade ");
    const float cooldown = C::Decimal(row, "cooldown", "Can't parse cooldown ");
    const int32_t experience = C::Integer(row, "ability_experience", "Can't parse ability_experience ");
    std::string title = C::Text(row, "title");
    std::string description = C::Text(row, "description");
    auto prices = C::Prices(row);
    auto record = UpgradeRecordReader::ReadActive(row, type);
    if (!record) {
        C::AtColumn(C::KeyColumn, [&] { throw Platform::ArgumentOutOfRangeException("abilityType: " + ConfigLookup::KeyText(type)); });
    }
    // Set ahead of SetSupportFields, which switches on it, and also needed for GroupAbility to
    // find this group again for later rows.
    record->AbilityType = type;
    record->Title = std::move(title);
    record->Description = std::move(description);
    record->AvailableFromLevel = stage;
    record->Prices = std::move(prices);
    SetSupportFields(*record, cooldown, experience);

    // Searching by ability lets the rows of one ability stand apart in the sheet. The order inside
    // a group is still the row order, as nothing sorts by stage.
    UpgradeSupportAbilitiesConfigGroup* target = nullptr;
    for (auto& group : ConfigGroups) {
        if (GroupAbility(group) == type) {
            target = &group;
            break;
        }
    }
    if (target != nullptr) {
        // The screen keys an ability's grades by their stage.
        for (const auto& wrapper : target->AbilitiesList) {
            if (wrapper.UpgradeConfig->AvailableFromLevel == stage) {
                C::Fail("stage", "The stage " + std::to_string(stage) + " of '" + row.Key + "' is already a grade.");
            }
        }
    } else {
        // A new group is opened only once the record is complete, so a row that throws while being
        // read leaves no empty group behind.
        target = &ConfigGroups.emplace_back();
    }
    target->AbilitiesList.push_back({std::move(record)});
}

} // namespace Veltrane::App
