#include "meta/upgrade/UpgradeTalentsController.h"

#include <algorithm>

namespace Veltrane::App::Upgrade {
namespace {

template <class Group>
void CollectBought(const std::vector<Group>& groups, int32_t bought,
                   std::map<AbilityType, std::vector<const UpgradeConfig*>>& into) {
    into.clear();
    int32_t taken = 0;
    for (const UpgradeConfigGroup& group : groups) {
        for (const auto& wrapper : group.AbilitiesList) {
            if (taken >= bought) {
                return;
            }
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
    Update();
}

void UpgradeTalentsController::Update() {
    CollectBought(_talentsUpgradeConfig->DefaultTalentsUpgradeConfigGroups,
                  std::max(0, _playerData->DefaultTalentsProgress.Value()), _defaultAbilityConfigs);
    CollectBought(_talentsUpgradeConfig->SpecialTalentsUpgradeConfigGroups,
                  std::max(0, _playerData->SpecialTalentsProgress.Value()), _specialAbilityConfigs);
}

} // namespace Veltrane::App::Upgrade
