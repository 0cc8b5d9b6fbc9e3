#pragma once

#include "gamedata/configs/IconsConfig.h"
#include "gamedata/upgrade/UpgradeConfig.h"
#include "gamedata/vocabularies/BoughtStatusType.h"
#include "meta/talents/BaseUpgradeTalentContainer.h"
#include "platform/io/AssetLoader.h"

#include <cstdint>
#include <functional>

namespace Veltrane::App::Upgrade {

// Everything one cell of the tree shows, computed by the tree screen when the cell is built.
struct UpgradeTalentsGroupData {
    const App::IconsConfig* IconsConfig = nullptr;
    // Where the icons load from; null shows none.
    Platform::AssetLoader* Assets = nullptr;
    const App::UpgradeConfig* DefaultUpgradeConfig = nullptr;
    // The group's special talent, on the group's last cell only.
    const App::UpgradeConfig* SpecialUpgradeConfig = nullptr;
    // Default talents bought.
    int32_t DefaultUpgradeProgress = 0;
    // Special progress in default-talent units (the default talents up to the group of the last
    // special talent bought).
    int32_t SpecialUpgradeProgress = 0;
    Types::BoughtStatusType DefaultBoughtStatus = Types::BoughtStatusType::Dismiss;
    Types::BoughtStatusType SpecialBoughtStatus = Types::BoughtStatusType::Dismiss;
    // Data index <-> sequence position.
    std::function<int32_t(int32_t)> ReversedFunc;
    int32_t DataIndex = 0;
    // The player level (its StageNumber).
    int32_t PlayerStage = 0;
    // The group of the cell's default talent.
    int32_t StageNumber = 0;
    int32_t TotalStages = 0;
    int32_t TotalDefaultUpgradesCount = 0;
    // The last special talent's group end, in default-talent units.
    int32_t TotalSpecialUpgradesCount = 0;
    // The cell's talent is the last of its group.
    bool IsShowStageNumber = false;
    float CellViewSize = 0.0f;
    float DefaultViewSize = 0.0f;
    BaseUpgradeTalentContainer::AnchorPosition AnchorPosition = BaseUpgradeTalentContainer::AnchorPosition::Center;
};

} // namespace Veltrane::App::Upgrade
