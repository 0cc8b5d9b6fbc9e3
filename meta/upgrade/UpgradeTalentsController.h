#pragma once

#include "gamedata/PlayerData.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "gamedata/upgrade/UpgradeConfig.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "platform/async/Lifetime.h"
#include "platform/base/TypeName.h"

#include <map>
#include <memory>
#include <vector>

namespace Veltrane::App::Upgrade {

// The talents bought so far, per ability type: a saved progress N means the first N talents of
// that line are bought.
class UpgradeTalentsController final {
public:
    MG_TYPE_NAME(UpgradeTalentsController, "Veltrane.App.Upgrade");

    void Construct(std::shared_ptr<TalentsUpgradeConfig> talentsUpgradeConfig, std::shared_ptr<PlayerData> playerData);

    // Rebuilds the bought lists from the saved progress (the counters' changes do it by themselves).
    void Update();
    void UpdateDefault(int32_t progress);
    void UpdateSpecial(int32_t progress);

    // The bought talents of that type whose record is a T, in sequence order (the default ones,
    // then the special ones); true when any.
    template <class T>
    bool TryGetConfigs(AbilityType abilityType, std::vector<const T*>& configs) const {
        configs.clear();
        // Both lines count: a special talent stays bought once a default one of its type is.
        for (const auto* source : {&_defaultAbilityConfigs, &_specialAbilityConfigs}) {
            if (auto found = source->find(abilityType); found != source->end()) {
                for (const UpgradeConfig* config : found->second) {
                    if (const auto* typed = dynamic_cast<const T*>(config)) {
                        configs.push_back(typed);
                    }
                }
            }
        }
        return !configs.empty();
    }

private:
    std::shared_ptr<TalentsUpgradeConfig> _talentsUpgradeConfig;
    std::shared_ptr<PlayerData> _playerData;
    std::map<AbilityType, std::vector<const UpgradeConfig*>> _defaultAbilityConfigs;
    std::map<AbilityType, std::vector<const UpgradeConfig*>> _specialAbilityConfigs;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Upgrade
