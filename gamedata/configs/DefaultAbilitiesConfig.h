#pragma once

#include "gamedata/abilities/DefaultAbilityConfig.h"
#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/sheets/ISheetRowConverter.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// The base statistics of the eight active abilities, one record each, from the tab.
class DefaultAbilitiesConfig final : public ISheetRowConverter {
public:
    MG_TYPE_NAME(DefaultAbilitiesConfig, "Veltrane.App.Configs");
    static constexpr std::string_view AssetName = "default_abilities_config";

    std::string _tabName = "default_abilities";
    std::vector<std::shared_ptr<DefaultAbilityConfig>> DefaultAbilitiesConfigs;

    // The first record of the ability when it is a T. No record, or one of another class, throws
    // the out-of-range error naming "abilityType" (it never answers false).
    template <class T>
    bool TryGetConfig(AbilityType abilityType, const T*& config) const {
        for (const auto& record : DefaultAbilitiesConfigs) {
            if (record && record->AbilityType == abilityType) {
                config = dynamic_cast<const T*>(record.get());
                if (config != nullptr) {
                    return true;
                }
                break;
            }
        }
        throw Platform::ArgumentOutOfRangeException("abilityType: " + ConfigLookup::KeyText(abilityType));
    }

    void Prepare() override { DefaultAbilitiesConfigs.clear(); }
    // A passive ability or none throws the out-of-range error naming "abilityType"; a key already
    // imported is refused (its second record would never be reached).
    void DeserializeFromTableRow(const SheetRow& row) override;
    // The rarity the previous asset stored for each ability (no column sets it).
    void KeepAuthored(const DefaultAbilitiesConfig& previous);

    MG_JSON_MEMBERS(DefaultAbilitiesConfig, _tabName, DefaultAbilitiesConfigs)
};

} // namespace Veltrane::App
