#include "meta/UpgradeBuyer.h"

#include "economy/IUpgradeSupportAbilityItemData.h"
#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/EnumInfo.h"

#include <memory>

namespace Veltrane::App {

namespace {

int64_t PriceIn(const std::vector<InGamePrice>& prices, CurrenciesType kind) {
    int64_t total = 0;
    for (const InGamePrice& price : prices) {
        if (price.CurrenciesType() == kind) {
            total += price.PriceValue();
        }
    }
    return total;
}

} // namespace

std::optional<size_t> UpgradeBuyer::Choose(const std::vector<Offer>& offers) {
    std::optional<size_t> best;
    for (size_t i = 0; i < offers.size(); ++i) {
        const Offer& offer = offers[i];
        if (!offer.affordable || PriceIn(offer.prices, CurrenciesType::Diamonds) > 0) {
            continue;
        }
        if (!best) {
            best = i;
            continue;
        }
        const Offer& chosen = offers[*best];
        const int64_t coins = PriceIn(offer.prices, CurrenciesType::Coins);
        const int64_t chosenCoins = PriceIn(chosen.prices, CurrenciesType::Coins);
        if (coins < chosenCoins ||
            (coins == chosenCoins && PriceIn(offer.prices, CurrenciesType::Scrolls) < PriceIn(chosen.prices, CurrenciesType::Scrolls))) {
            best = i;
        }
    }
    return best;
}

std::string UpgradeBuyer::DescribePrice(const std::vector<InGamePrice>& prices) {
    std::string text;
    for (const InGamePrice& price : prices) {
        text += (text.empty() ? "" : " and ") + std::to_string(price.PriceValue()) + " " +
                std::string(Platform::Enums::TextOf(price.CurrenciesType()).value_or("?"));
    }
    return text.empty() ? "nothing" : text;
}

UpgradeBuyer::UpgradeBuyer(InGamePurchasingServant& shop, CurrencyServant& wallet, PlayerData& player, const GunsEquipmentsConfig& guns,
                           const TalentsUpgradeConfig& talents, const UpgradeSupportAbilitiesConfig& support)
    : _shop(shop), _wallet(wallet), _player(player), _guns(guns), _talents(talents), _support(support) {}

std::vector<UpgradeBuyer::Offer> UpgradeBuyer::Offers() const {
    std::vector<Offer> offers;
    const auto add = [&](std::string name, const std::vector<InGamePrice>& prices, std::function<bool()> buy) {
        offers.push_back({std::move(name), prices, _shop.IsEnoughFunds(prices), std::move(buy)});
    };

    // The applied gun's next grade.
    const GunsType gunType = _wallet.AppliedGunsType();
    for (const GunConfig& gun : _guns.GunsConfigs) {
        if (gun.GunType != gunType) {
            continue;
        }
        const int32_t next = InGamePurchasingServant::ProgressOf(_player.GunsProgress, gunType) + 1;
        if (next >= 0 && next < static_cast<int32_t>(gun.GunUpgradeConfigs.size())) {
            auto steps = std::make_shared<InGamePurchasingServant::UpgradeSteps>();
            for (const GunsUpgradeConfig& grade : gun.GunUpgradeConfigs) {
                steps->push_back(&grade);
            }
            add(ConfigLookup::KeyText(gunType) + " grade " + std::to_string(next + 1), gun.GunUpgradeConfigs[next].InGamePrices(),
                [this, gunType, steps] { return _shop.TryBuyUpgradeGun(gunType, *steps); });
        }
        break;
    }

    // The next default talent, when its group is open at the player level.
    const int32_t bought = std::max(0, _player.DefaultTalentsProgress.Value());
    int32_t flat = 0;
    for (size_t g = 0; g < _talents.DefaultTalentsUpgradeConfigGroups.size(); ++g) {
        for (const auto& wrapper : _talents.DefaultTalentsUpgradeConfigGroups[g].AbilitiesList) {
            if (flat++ != bought || wrapper.UpgradeConfig == nullptr) {
                continue;
            }
            if (static_cast<int32_t>(g) <= _player.PlayerExperienceState.Value().StageNumber) {
                const std::vector<InGamePrice>& prices = wrapper.UpgradeConfig->InGamePrices();
                add("talent " + std::to_string(bought + 1) + " " + ConfigLookup::KeyText(wrapper.UpgradeConfig->AbilityType), prices,
                    [this, prices] { return _shop.TryBuyTalent(Types::TalentType::Default, prices); });
            }
        }
    }

    // Each support ability's next grade, once the player level has reached it.
    for (const auto& group : _support.ConfigGroups) {
        if (group.AbilitiesList.empty() || group.AbilitiesList.front().UpgradeConfig == nullptr) {
            continue;
        }
        const AbilityType type = group.AbilitiesList.front().UpgradeConfig->AbilityType;
        if (!AbilityUtils::IsActiveAbility(type)) {
            continue;
        }
        std::vector<IUpgradeSupportAbilityItemData::Level> levels;
        for (const auto& wrapper : group.AbilitiesList) {
            levels.emplace_back(wrapper.UpgradeConfig ? wrapper.UpgradeConfig->AvailableFromLevel : 0, wrapper.UpgradeConfig.get());
        }
        const int32_t next = InGamePurchasingServant::ProgressOf(_player.SupportAbilityProgress, type) + 1;
        if (next < 0 || next >= static_cast<int32_t>(levels.size()) || levels[next].second == nullptr ||
            !_shop.IsValidPlayerLevel(levels[next].first)) {
            continue;
        }
        auto item = std::make_shared<UpgradeSupportAbilityItemData>(std::move(levels));
        add(ConfigLookup::KeyText(type) + " grade " + std::to_string(next + 1), item->UpgradeConfigs()[next].second->InGamePrices(),
            [this, item] {
                PurchasingUpgradeSupportAbilityResult result = PurchasingUpgradeSupportAbilityResult::None;
                int32_t level = 0;
                return _shop.TryBuyUpgradeSupportAbility(*item, result, level);
            });
    }
    return offers;
}

std::vector<std::string> UpgradeBuyer::BuyAll() {
    std::vector<std::string> bought;
    // Each purchase takes one grade off a finite list, so this ends; the bound keeps a refused
    // purchase from looping.
    for (int guard = 0; guard < 1000; ++guard) {
        std::vector<Offer> offers = Offers();
        const std::optional<size_t> choice = Choose(offers);
        if (!choice || !offers[*choice].buy()) {
            break;
        }
        bought.push_back(offers[*choice].name + " for " + DescribePrice(offers[*choice].prices));
    }
    return bought;
}

} // namespace Veltrane::App
