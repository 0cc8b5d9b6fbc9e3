/*
 * Builds the talent tree from sheet rows and answers position queries on it. An import starts with
 * Prepare, which empties both lines, and then passes each row to DeserializeFromTableRow, which
 * appends a record to the default or the special line. The queries never change the lists. They
 * treat the default groups as one flat sequence, counted from the first talent of group 0, and a
 * special group is tied to that sequence through its GroupIndex.
 */
#include "gamedata/configs/TalentsUpgradeConfig.h"

#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/sheets/SheetCells.h"
#include "gamedata/upgrade/UpgradeRecordReader.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Veltrane::App {

namespace {

using C = SheetCells;

// Fills the single int32 field that the member pointer selects, so one body serves every passive
// talent type. The value has to be stored before Description is built, because the formatting
// lambda reads it back from the record.
template <class T, class Field>
std::shared_ptr<UpgradeConfig> Passive(const SheetRow& row, Field T::*field) {
    auto record = std::make_shared<T>();
    (*record).*field = C::Value<int32_t>(row, 1);
    // The description takes the talent's one value as {0}.
    record->Description = C::AtColumn("description", [&] { return Platform::Format(C::Text(row, "description"), (*record).*field); });
    return record;
}

// Passive talents carry one number that goes into their text. Every other ability is left to
// ReadActive and keeps its description cell as written. A null from ReadActive is passed on, and
// the caller turns it into a failure on the key column.
std::shared_ptr<UpgradeConfig> ReadRecord(const SheetRow& row, AbilityType type) {
    switch (type) {
    case AbilityType::CriticalDamage: return Passive(row, &CriticalDamageGlobalUpgradeConfig::PlusCriticalDamagePercent);
    case AbilityType::AdditionalHealth: return Passive(row, &AdditionalHealthGlobalUpgradeConfig::PlusHealth);
    case AbilityType::AdditionalDamage: return Passive(row, &AdditionalDamageGlobalUpgradeConfig::PlusDamage);
    case AbilityType::AcceleratedRepair: return Passive(row, &AcceleratedRepairGlobalUpgradeConfig::PlusHealthPerSecond);
    case AbilityType::CriticalDamageChance: return Passive(row, &CriticalDamageChanceGlobalUpgradeConfig::PlusCriticalDamageChancePercent);
    default: {
        auto record = UpgradeRecordReader::ReadActive(row, type);
        if (record) {
            record->Description = C::Text(row, "description");
        }
        return record;
    }
    }
}

// Takes either list type, since the special groups derive from the same group class as the default
// ones.
size_t EntryCount(const auto& groups) {
    size_t total = 0;
    for (const auto& group : groups) {
        total += group.AbilitiesList.size();
    }
    return total;
}

} // namespace

int32_t TalentsUpgradeConfig::GetTotalDefaultAbilitiesCount() const {
    return static_cast<int32_t>(EntryCount(DefaultTalentsUpgradeConfigGroups));
}

int32_t TalentsUpgradeConfig::GetTotalSpecialAbilitiesCount() const {
    return static_cast<int32_t>(EntryCount(SpecialTalentsUpgradeConfigGroups));
}

TalentsUpgradeConfig::TalentPlace TalentsUpgradeConfig::GetReverseUpgradeConfig(int32_t reverseIndex) const {
    const int32_t total = GetTotalDefaultAbilitiesCount();
    if (reverseIndex < 0 || reverseIndex >= total) {
        throw std::out_of_range("Index is out of bounds.");
    }
    // Turns the reversed index into a forward one. With groups of 3 and 2 talents the total is 5:
    // reversed 0 gives flat 4, the second entry of group 1 and its last; reversed 2 gives flat 2,
    // which closes group 0.
    const int32_t flat = total - reverseIndex - 1;
    int32_t before = 0;
    for (size_t g = 0; g < DefaultTalentsUpgradeConfigGroups.size(); ++g) {
        const auto& list = DefaultTalentsUpgradeConfigGroups[g].AbilitiesList;
        const auto count = static_cast<int32_t>(list.size());
        // `before` holds the talents in earlier groups, so the first group whose end lies past
        // `flat` contains it. Empty groups add nothing and are never matched.
        if (flat < before + count) {
            const int32_t entry = flat - before;
            // Config is a plain pointer to a record the group's shared_ptr keeps alive, so the
            // place must not outlive the lists, for instance across another Prepare.
            return {list[static_cast<size_t>(entry)].UpgradeConfig.get(), static_cast<int32_t>(g), flat, entry == count - 1};
        }
        before += count;
    }
    throw Platform::Exception("AbilitySettingsWrapper not found at the given index.");
}

std::optional<TalentsUpgradeConfig::TalentPlace> TalentsUpgradeConfig::GetReverseSpecialUpgradeConfig(int32_t reverseIndex) const {
    // The index check happens in this call, so an index out of range throws here too and does not
    // give nullopt.
    const TalentPlace place = GetReverseUpgradeConfig(reverseIndex);
    if (!place.IsLast) {
        return std::nullopt;
    }
    for (const auto& group : SpecialTalentsUpgradeConfigGroups) {
        if (group.GroupIndex == place.GroupIndex) {
            if (group.AbilitiesList.empty()) {
                throw Platform::Exception("AbilitySettingsWrapper not found at the given index.");
            }
            // Only the first talent of the special group is returned. FlatIndex stays that of the
            // default talent beside it, not a position among the special talents.
            return TalentPlace{group.AbilitiesList.front().UpgradeConfig.get(), place.GroupIndex, place.FlatIndex, true};
        }
    }
    return std::nullopt;
}

int32_t TalentsUpgradeConfig::GetSpecialTalentProgress(int32_t progress) const {
    const auto groups = static_cast<int32_t>(SpecialTalentsUpgradeConfigGroups.size());
    if (progress < 0 || progress > groups) {
        // A saved progress from another content must not index past the groups.
        Platform::Log::Warning("special talent progress " + std::to_string(progress) + " is outside 0.." + std::to_string(groups) +
                               ", clamped");
        progress = std::clamp(progress, 0, groups);
    }
    // Zero has to leave before the lookup below, which reads progress - 1. This also covers a tree
    // without special groups, where the clamp can only give 0.
    if (progress == 0) {
        return 0;
    }
    // Progress counts special groups from 1. With default groups of 3 and 2 talents and a second
    // special group whose GroupIndex is 1, progress 2 gives 3 + 2 = 5.
    const int32_t groupIndex = SpecialTalentsUpgradeConfigGroups[static_cast<size_t>(progress - 1)].GroupIndex;
    if (groupIndex < 0 || groupIndex >= static_cast<int32_t>(DefaultTalentsUpgradeConfigGroups.size())) {
        return 0;
    }
    int32_t sum = 0;
    for (int32_t g = 0; g <= groupIndex; ++g) {
        sum += static_cast<int32_t>(DefaultTalentsUpgradeConfigGroups[static_cast<size_t>(g)].AbilitiesList.size());
    }
    return sum;
}

void TalentsUpgradeConfig::Prepare() {
    // Both lists must start empty, because the row import compares a row's group with the list
    // size to decide whether to open a new group.
    DefaultTalentsUpgradeConfigGroups.clear();
    SpecialTalentsUpgradeConfigGroups.clear();
}

void TalentsUpgradeConfig::DeserializeFromTableRow(const SheetRow& row) {
    if (C::IsSkipped(row)) {
        return;
    }
    const int32_t group = C::Integer(row, "group", "Can't parse grade ");
    // A negative group would never open a group below, and back() could then be called on an empty
    // list.
    if (group < 0) {
        C::Fail("group", "Can't parse grade ");
    }
    const bool special = C::Equals(row, "type", "special");
    const auto type = C::Key<AbilityType>(row);
    std::string title = C::Text(row, "title");
    C::Text(row, "description");
    auto prices = C::Prices(row);
    auto record = ReadRecord(row, type);
    if (!record) {
        C::Fail(C::KeyColumn, "The ability '" + row.Key + "' has no talent record.");
    }
    record->AbilityType = type;
    record->Title = std::move(title);
    record->AvailableFromLevel = group;
    record->Prices = std::move(prices);

    if (special) {
        if (group >= static_cast<int32_t>(SpecialTalentsUpgradeConfigGroups.size())) {
            SpecialTalentsUpgradeConfigGroups.emplace_back().GroupIndex = group;
        }
        SpecialTalentsUpgradeConfigGroups.back().AbilitiesList.push_back({std::move(record)});
    } else {
        // The row is appended to the last group, not looked up by number, so default rows need to
        // come in ascending group order from 0 without gaps. Group 0 on an empty list opens the
        // first group, and further rows of group 0 join it.
        if (group >= static_cast<int32_t>(DefaultTalentsUpgradeConfigGroups.size())) {
            DefaultTalentsUpgradeConfigGroups.emplace_back();
        }
        DefaultTalentsUpgradeConfigGroups.back().AbilitiesList.push_back({std::move(record)});
    }
}

} // namespace Veltrane::App
