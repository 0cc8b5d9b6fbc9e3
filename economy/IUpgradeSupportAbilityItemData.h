#pragma once

#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "gamedata/upgrade/UpgradeConfig.h"
#include "gamedata/vocabularies/AbilityType.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Veltrane::App {

// One support ability's levels in order: (the player level it needs, its grade); entry 0 is the
// first level.
class IUpgradeSupportAbilityItemData {
public:
    using Level = std::pair<int32_t, const UpgradeConfig*>;
    virtual ~IUpgradeSupportAbilityItemData() = default;
    virtual const std::vector<Level>& UpgradeConfigs() const = 0;
};

// The levels of one ability as the support config lists them, each keyed by the stage it is
// available from. An ability without a group has no levels.
class UpgradeSupportAbilityItemData final : public IUpgradeSupportAbilityItemData {
public:
    UpgradeSupportAbilityItemData(const UpgradeSupportAbilitiesConfig& config, AbilityType abilityType) {
        for (const auto& group : config.ConfigGroups) {
            for (const auto& wrapper : group.AbilitiesList) {
                if (wrapper.UpgradeConfig && wrapper.UpgradeConfig->AbilityType == abilityType) {
                    _levels.emplace_back(wrapper.UpgradeConfig->AvailableFromLevel, wrapper.UpgradeConfig.get());
                }
            }
        }
    }
    explicit UpgradeSupportAbilityItemData(std::vector<Level> levels) : _levels(std::move(levels)) {}

    const std::vector<Level>& UpgradeConfigs() const override { return _levels; }

private:
    std::vector<Level> _levels;
};

} // namespace Veltrane::App
