#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/configs/ConfigJson.h"
#include "gamedata/sheets/ISheetRowConverter.h"
#include "gamedata/upgrade/UpgradeConfig.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// The support abilities' purchasable grades, one group per active ability in grade order.
class UpgradeSupportAbilitiesConfig final : public ISheetRowConverter, public Platform::IInitializable {
public:
    MG_TYPE_NAME(UpgradeSupportAbilitiesConfig, "Veltrane.App.Configs");
    static constexpr std::string_view AssetName = "upgrade_support_abilities_config";

    class UpgradeSupportAbilitiesConfigGroup final : public UpgradeConfigGroup {
    public:
        // Authored; the screen takes the ability's own texts and icon.
        std::string Title;
        std::string Description;
        SpriteKey IconAssetReference;
        MG_JSON_MEMBERS_WITH_BASE(UpgradeSupportAbilitiesConfigGroup, UpgradeConfigGroup, Title, Description, IconAssetReference)
    };

    std::string _tabName = "upgrade_support_abilities";
    Platform::Color BonusColor{0.3f, 0.85f, 0.3f, 1.0f};
    TemplateKey UpgradeSupportAbilityItemView;
    std::vector<UpgradeSupportAbilitiesConfigGroup> ConfigGroups;

    // Builds each ability's stage numbers once. An empty group, or a second group of one
    // ability, is logged and skipped (the import refuses both).
    void Initialize() override;
    // True when `stageNumber` is past the ability's last stage; an ability without a group throws
    // KeyNotFoundException.
    bool IsMaxStage(AbilityType abilityType, int32_t stageNumber) const;
    // The ability's stage numbers, 0 to grades - 1 (empty before Initialize).
    const std::vector<int32_t>* StageNumbers(AbilityType abilityType) const;

    void Prepare() override { ConfigGroups.clear(); }
    // Refuses a row that would make a grade with a "stage" its ability already has.
    void DeserializeFromTableRow(const SheetRow& row) override;

    MG_JSON_MEMBERS(UpgradeSupportAbilitiesConfig, _tabName, BonusColor, UpgradeSupportAbilityItemView, ConfigGroups)

private:
    std::map<AbilityType, std::vector<int32_t>> _stages;
    bool _initialized = false;
};

} // namespace Veltrane::App
