/*
 * Lists the upgrades a player could buy next and buys the cheapest until none is left to take.
 * Candidates works out the next steps from a Standing and the configs alone, without the wallet or
 * the shop. Offers fills that Standing from the live data and adds to each candidate whether it is
 * affordable and a function that buys it. BuyAll then repeats Offers, Choose and the chosen buy
 * function.
 */
#include "meta/UpgradeBuyer.h"

#include "economy/IUpgradeSupportAbilityItemData.h"
#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/EnumInfo.h"

#include <memory>

namespace Veltrane::App {

namespace {

// Adds up the entries of one currency, so a price that lists it twice counts in full and one
// without it counts as 0.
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
        // At equal coins the scrolls decide, so 350 coins beats 350 coins and 1 scroll. A price
        // without coins counts as 0 and goes ahead of one that has some. Both comparisons are
        // strict, so a full tie keeps the earlier offer.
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
        // A currency without a text is printed as a question mark, so the amount still shows.
        text += (text.empty() ? "" : " and ") + std::to_string(price.PriceValue()) + " " +
                std::string(Platform::Enums::TextOf(price.CurrenciesType()).value_or("?"));
    }
    return text.empty() ? "nothing" : text;
}

// Keeps references to all six arguments, so they have to outlive this object and the offers it
// makes.
UpgradeBuyer::UpgradeBuyer(InGamePurchasingServant& shop, CurrencyServant& wallet, PlayerData& player, const GunsEquipmentsConfig& guns,
                           const TalentsUpgradeConfig& talents, const UpgradeSupportAbilitiesConfig& support)
    : _shop(shop), _wallet(wallet), _player(player), _guns(guns), _talents(talents), _support(support) {}

std::vector<UpgradeBuyer::Candidate> UpgradeBuyer::Candidates(const Standing& standing, const GunsEquipmentsConfig& guns,
                                                              const TalentsUpgradeConfig& talents,
                                                              const UpgradeSupportAbilitiesConfig& support) {
    std::vector<Candidate> candidates;

    // The applied gun's next grade.
    for (const GunConfig& gun : guns.GunsConfigs) {
        if (gun.GunType != standing.gun) {
            continue;
        }
        // Progress is the index of the last grade bought, or -1 for none: progress 0 makes next 1,
        // which is named grade 2. At the last grade next equals the list's size and nothing is
        // offered.
        const int32_t next = standing.gunProgress + 1;
        if (next >= 0 && next < static_cast<int32_t>(gun.GunUpgradeConfigs.size())) {
            candidates.push_back({Kind::Gun, ConfigLookup::KeyText(standing.gun) + " grade " + std::to_string(next + 1),
                                  gun.GunUpgradeConfigs[next].InGamePrices(), AbilityType{}, next});
        }
        break;
    }

    // The next default talent, when its group is open at the player level.
    const int32_t bought = std::max(0, standing.defaultTalents);
    int32_t flat = 0;
    for (size_t g = 0; g < talents.DefaultTalentsUpgradeConfigGroups.size(); ++g) {
        for (const auto& wrapper : talents.DefaultTalentsUpgradeConfigGroups[g].AbilitiesList) {
            // The counter runs through the groups as one list: with groups of 3 and 4 talents
            // bought, index 4 is the second talent of group 1, offered from stage 1 on. The
            // increment stands first, so entries without a config are counted too.
            if (flat++ != bought || wrapper.UpgradeConfig == nullptr) {
                continue;
            }
            if (static_cast<int32_t>(g) <= standing.playerStage) {
                candidates.push_back(
                    {Kind::Talent, "talent " + std::to_string(bought + 1) + " " + ConfigLookup::KeyText(wrapper.UpgradeConfig->AbilityType),
                     wrapper.UpgradeConfig->InGamePrices(), wrapper.UpgradeConfig->AbilityType, bought});
            }
        }
    }

    // Each active support ability's next grade, once the player level has reached it.
    for (const auto& group : support.ConfigGroups) {
        // The first entry tells which ability the group is for, so a group without a usable one is
        // left out.
        if (group.AbilitiesList.empty() || group.AbilitiesList.front().UpgradeConfig == nullptr) {
            continue;
        }
        const AbilityType type = group.AbilitiesList.front().UpgradeConfig->AbilityType;
        if (!AbilityUtils::IsActiveAbility(type)) {
            continue;
        }
        // Without a supportProgress function the ability counts as having no grade, which puts its
        // first one up.
        const int32_t next = (standing.supportProgress ? standing.supportProgress(type) : -1) + 1;
        if (next < 0 || next >= static_cast<int32_t>(group.AbilitiesList.size())) {
            continue;
        }
        const auto& grade = group.AbilitiesList[static_cast<size_t>(next)].UpgradeConfig;
        if (grade == nullptr || !InGamePurchasingServant::IsLevelReached(standing.playerStage, grade->AvailableFromLevel)) {
            continue;
        }
        candidates.push_back(
            {Kind::Support, ConfigLookup::KeyText(type) + " grade " + std::to_string(next + 1), grade->InGamePrices(), type, next});
    }
    return candidates;
}

std::vector<UpgradeBuyer::Offer> UpgradeBuyer::Offers() const {
    Standing standing;
    standing.gun = _wallet.AppliedGunsType();
    standing.gunProgress = InGamePurchasingServant::ProgressOf(_player.GunsProgress, standing.gun);
    standing.defaultTalents = _player.DefaultTalentsProgress.Value();
    standing.supportProgress = [this](AbilityType type) {
        return InGamePurchasingServant::ProgressOf(_player.SupportAbilityProgress, type);
    };
    standing.playerStage = _player.PlayerExperienceState.Value().StageNumber;

    std::vector<Offer> offers;
    for (Candidate& candidate : Candidates(standing, _guns, _talents, _support)) {
        // Held-back candidates drop out before a buy function is built for them.
        if (heldBack && heldBack(candidate)) {
            continue;
        }
        std::function<bool()> buy;
        switch (candidate.kind) {
        case Kind::Gun: {
            // The shop gets the gun's whole list of grades, as pointers into the config, not just
            // the next one. Copies of the buy function share this list.
            auto steps = std::make_shared<InGamePurchasingServant::UpgradeSteps>();
            for (const GunConfig& gun : _guns.GunsConfigs) {
                if (gun.GunType == standing.gun) {
                    for (const GunsUpgradeConfig& grade : gun.GunUpgradeConfigs) {
                        steps->push_back(&grade);
                    }
                }
            }
            buy = [this, gun = standing.gun, steps] { return _shop.TryBuyUpgradeGun(gun, *steps); };
            break;
        }
        case Kind::Talent:
            // The prices are copied into the function because the candidate's own are moved into
            // the offer below.
            buy = [this, prices = candidate.prices] { return _shop.TryBuyTalent(Types::TalentType::Default, prices); };
            break;
        case Kind::Support: {
            // The grades as the ability's group lists them, as the support tab sells them.
            std::vector<IUpgradeSupportAbilityItemData::Level> levels;
            for (const auto& group : _support.ConfigGroups) {
                if (!group.AbilitiesList.empty() && group.AbilitiesList.front().UpgradeConfig != nullptr &&
                    group.AbilitiesList.front().UpgradeConfig->AbilityType == candidate.ability) {
                    for (const auto& wrapper : group.AbilitiesList) {
                        // A missing config still takes a place in the list, so that each grade
                        // keeps its index.
                        levels.emplace_back(wrapper.UpgradeConfig ? wrapper.UpgradeConfig->AvailableFromLevel : 0,
                                            wrapper.UpgradeConfig.get());
                    }
                    break;
                }
            }
            auto item = std::make_shared<UpgradeSupportAbilityItemData>(std::move(levels));
            buy = [this, item] {
                // The shop reports a detailed result and a level through these; here the returned
                // success is enough.
                PurchasingUpgradeSupportAbilityResult result = PurchasingUpgradeSupportAbilityResult::None;
                int32_t level = 0;
                return _shop.TryBuyUpgradeSupportAbility(*item, result, level);
            };
            break;
        }
        }
        // Has to be read before the next line moves the prices away. It holds for the funds of
        // this moment, so a purchase makes it out of date.
        const bool affordable = _shop.IsEnoughFunds(candidate.prices);
        offers.push_back({std::move(candidate.name), std::move(candidate.prices), affordable, std::move(buy)});
    }
    return offers;
}

std::vector<std::string> UpgradeBuyer::BuyAll() {
    std::vector<std::string> bought;
    // Each purchase takes one grade off a finite list, so this ends; the bound keeps a refused
    // purchase from looping.
    for (int guard = 0; guard < 1000; ++guard) {
        // Offers are made anew each round, since a purchase changes the funds and the next grades.
        // With 1000 coins and offers at 350 and 660, the first round takes the 350 one, and the
        // 650 left do not pay for the other.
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
