#pragma once

#include "core/data/DataModule.h"
#include "gamedata/configs/ResourcesConfig.h"
#include "gamedata/economy/BaseCurrency.h"
#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/GunsType.h"
#include "platform/base/DateTime.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::App {

// State of the shop's daily free reward.
class ShopDailyRewardData {
public:
    Platform::DateTime LAST_CLAIM_DATE;
    std::optional<std::string> DAILY_REWARDS_CLAIMED;
    int32_t SELECTED_REWARD_INDEX = 0;

    MG_JSON_MEMBERS(ShopDailyRewardData, LAST_CLAIM_DATE, DAILY_REWARDS_CLAIMED, SELECTED_REWARD_INDEX)
};

// A soft-currency purchase between its two writes: the payment (or a reset's refund) is saved
// with this record, the player's progress after it. A start that finds the record applies it
// (setting the progress, so applying it twice is applying it once) and clears it.
class PendingGrant {
public:
    // "gun", "skin", "support" or "talent".
    std::string Item;
    // The kind's text: "gun_01", "character_type_01", "fireball", "default".
    std::string Key;
    // The progress the purchase grants; -1 for a reset.
    int32_t TargetProgress = -1;

    MG_JSON_MEMBERS(PendingGrant, Item, Key, TargetProgress)
};

// The wallet, the bought equipment and the daily shop reward.
class CurrenciesData final : public Core::DataModule {
public:
    MG_DATA_MODULE(CurrenciesData, "Veltrane.App");

    void Construct(std::optional<std::shared_ptr<ResourcesConfig>> resourcesConfig) {
        _resourcesConfig = resourcesConfig ? std::move(*resourcesConfig) : nullptr;
    }

    ::Veltrane::App::ShopDailyRewardData ShopDailyRewardData;
    // The wallet: one entry per currency kind.
    std::vector<std::shared_ptr<BaseCurrency>> Currencies;
    std::vector<CharacterType> BoughtCharactersTypes;
    std::vector<GunsType> BoughtGunsType;
    std::optional<::Veltrane::App::PendingGrant> PendingGrant;
    // The store transactions whose payouts the wallet holds, the latest last (a bounded few:
    // a transaction is confirmed, and so never delivered again, soon after its credit).
    std::vector<std::string> CreditedTransactions;
    static constexpr std::size_t KeptCreditedTransactions = 64;

    // A new save owns the first skin and gun and every currency at its start amount.
    void SetCustomDefaultValues() override;

    MG_JSON_MEMBERS_WITH_BASE(CurrenciesData, Core::DataModule, ShopDailyRewardData, Currencies, BoughtCharactersTypes, BoughtGunsType,
                              PendingGrant, CreditedTransactions)

private:
    std::shared_ptr<ResourcesConfig> _resourcesConfig;
};

} // namespace Veltrane::App
