/*
 * Turns the two saved talent counters into per-type lists of the talents bought so far. Each
 * counter drives a full rebuild of its own list, so a progress that goes down drops talents as
 * well. The lists hold bare pointers into the shared config, which the controller keeps alive
 * through its own reference.
 */
#include "meta/upgrade/UpgradeTalentsController.h"

#include <algorithm>

namespace Veltrane::App::Upgrade {
namespace {

template <class Group>
void CollectBought(const std::vector<Group>& groups, int32_t bought, std::map<AbilityType, std::vector<const UpgradeConfig*>>& into) {
    into.clear();
    int32_t taken = 0;
    // The count runs on across group borders: with groups of 4 and 5 and bought at 6, it takes the
    // whole first group and two of the second.
    for (const UpgradeConfigGroup& group : groups) {
        for (const auto& wrapper : group.AbilitiesList) {
            if (taken >= bought) {
                return;
            }
            // A wrapper without a config still uses up one step, so the counter keeps matching
            // positions in the sequence.
            ++taken;
            if (wrapper.UpgradeConfig) {
                into[wrapper.UpgradeConfig->AbilityType].push_back(wrapper.UpgradeConfig.get());
            }
        }
    }
}

} // namespace

void UpgradeTalentsController::Construct(std::shared_ptr<TalentsUpgradeConfig> talentsUpgradeConfig,
                                         std::shared_ptr<PlayerData> playerData) {
    _talentsUpgradeConfig = std::move(talentsUpgradeConfig);
    _playerData = std::move(playerData);
    // Each counter answers at once, so both lists are complete when Construct returns; a purchase
    // rebuilds its list before it returns.
    _playerData->DefaultTalentsProgress.Subscribe(_life, [this](int32_t progress) { UpdateDefault(progress); });
    _playerData->SpecialTalentsProgress.Subscribe(_life, [this](int32_t progress) { UpdateSpecial(progress); });
}

void UpgradeTalentsController::UpdateDefault(int32_t progress) {
    CollectBought(_talentsUpgradeConfig->DefaultTalentsUpgradeConfigGroups, std::max(0, progress), _defaultAbilityConfigs);
}

void UpgradeTalentsController::UpdateSpecial(int32_t progress) {
    CollectBought(_talentsUpgradeConfig->SpecialTalentsUpgradeConfigGroups, std::max(0, progress), _specialAbilityConfigs);
}

void UpgradeTalentsController::Update() {
    UpdateDefault(_playerData->DefaultTalentsProgress.Value());
    UpdateSpecial(_playerData->SpecialTalentsProgress.Value());
}

} // namespace Veltrane::App::Upgrade
