#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/sheets/ISheetRowConverter.h"
#include "gamedata/upgrade/UpgradeConfig.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// The talents tree: the default line (one group per level) and the special line, whose groups
// each belong to a default group.
class TalentsUpgradeConfig final : public ISheetRowConverter {
public:
    MG_TYPE_NAME(TalentsUpgradeConfig, "Veltrane.App.Configs");
    static constexpr std::string_view AssetName = "talents_upgrade_config";

    class SpecialTalentsUpgradeConfigGroup final : public UpgradeConfigGroup {
    public:
        int32_t GroupIndex = 0;
        MG_JSON_MEMBERS_WITH_BASE(SpecialTalentsUpgradeConfigGroup, UpgradeConfigGroup, GroupIndex)
    };

    // (record, group index, flat index, last of its group)
    struct TalentPlace {
        const UpgradeConfig* Config = nullptr;
        int32_t GroupIndex = 0;
        int32_t FlatIndex = 0;
        bool IsLast = false;
    };

    TemplateKey UpgradeTalentsGroupView;
    std::string _tabName = "talents_upgrade";
    std::vector<UpgradeConfigGroup> DefaultTalentsUpgradeConfigGroups;
    std::vector<SpecialTalentsUpgradeConfigGroup> SpecialTalentsUpgradeConfigGroups;

    int32_t GetTotalDefaultAbilitiesCount() const;
    int32_t GetTotalSpecialAbilitiesCount() const;
    // Reversed index 0 is the last talent of the last group; outside [0, total) throws
    // std::out_of_range "Index is out of bounds.".
    TalentPlace GetReverseUpgradeConfig(int32_t reverseIndex) const;
    // The special talent shown beside that default talent, when it ends its group.
    std::optional<TalentPlace> GetReverseSpecialUpgradeConfig(int32_t reverseIndex) const;
    // Default talents up to and including the group of the progress-th special group. A saved
    // progress outside [0, special groups] is clamped with a log.
    int32_t GetSpecialTalentProgress(int32_t progress) const;

    void Prepare() override;
    // A row whose ability has no talent record is refused before anything is appended.
    void DeserializeFromTableRow(const SheetRow& row) override;

    MG_JSON_MEMBERS(TalentsUpgradeConfig, UpgradeTalentsGroupView, _tabName, DefaultTalentsUpgradeConfigGroups,
                    SpecialTalentsUpgradeConfigGroups)
};

} // namespace Veltrane::App
