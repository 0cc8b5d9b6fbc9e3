#pragma once

#include "gamedata/vocabularies/UnitDifficultType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// One row of the reward table: what a unit of one class gives.
struct RewardProfile {
    UnitDifficultType Type = UnitDifficultType::Grunt;
    int32_t XpPerKill = 0;
    int32_t GoldPerKill = 0;
    // Chances per unit of one diamond and of one scroll, in [0, 1].
    float CrystalChance = 0;
    float CardChance = 0;

    bool operator==(const RewardProfile&) const = default;

    MG_JSON_MEMBERS(RewardProfile, Type, XpPerKill, GoldPerKill, CrystalChance, CardChance)
};

// The reward profiles of finished levels, by unit class.
class RewardTable {
public:
    MG_TYPE_NAME(RewardTable, "Veltrane.App");
    static constexpr std::string_view AssetName = "reward_table_config";

    // A new table holds one row per class.
    RewardTable();

    std::vector<RewardProfile> Profiles;

    // The row of the class; a class without a row throws KeyNotFoundException.
    const RewardProfile& operator[](UnitDifficultType type) const;

    // Rebuilds the rows by class from Profiles (a later row of a class replaces an earlier one).
    void OnLoaded();

private:
    std::map<UnitDifficultType, RewardProfile> _map;

    MG_JSON_MEMBERS(RewardTable, Profiles)
};

} // namespace Veltrane::App
