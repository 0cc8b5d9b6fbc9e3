#pragma once

#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "gamedata/economy/InGamePrice.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::App {

// What a thrifty player buys between levels, one purchase at a time: of the next grade of the
// applied gun, the next default talent of an open group and the next grade of each support
// ability whose level is reached, the cheapest affordable one (fewest coins, then fewest
// scrolls, then that order), until none is affordable. Nothing priced in diamonds, and no new
// items. The bot buys by it, and the balance estimate counts by it.
class UpgradeBuyer {
public:
    // One thing on offer: its name ("gun_01 grade 2"), its price, whether it is payable now, and
    // how to buy it.
    struct Offer {
        std::string name;
        std::vector<InGamePrice> prices;
        bool affordable = false;
        std::function<bool()> buy;
    };

    // Where a player stands, as the rule reads it: the applied gun and its saved grade, the
    // default talents bought, each support ability's saved grade (-1 without one) and the
    // player level's stage.
    struct Standing {
        GunsType gun{};
        int32_t gunProgress = -1;
        int32_t defaultTalents = 0;
        std::function<int32_t(AbilityType)> supportProgress;
        int32_t playerStage = 0;
    };
    enum class Kind { Gun, Talent, Support };
    // One thing the rule puts on offer at a standing: what it is and what it costs. `next` is the
    // grade (or the flat talent index) it buys.
    struct Candidate {
        Kind kind = Kind::Gun;
        std::string name;
        std::vector<InGamePrice> prices;
        AbilityType ability{};
        int32_t next = 0;
    };
    // What is on offer at a standing, in the rule's order of kinds: the gun, the talent, then the
    // supports. The game's offers and the balance estimate's both come from here.
    static std::vector<Candidate> Candidates(const Standing& standing, const GunsEquipmentsConfig& guns,
                                             const TalentsUpgradeConfig& talents, const UpgradeSupportAbilitiesConfig& support);

    // The index of the offer the rule takes, or none: affordable, no diamonds, fewest coins, then
    // fewest scrolls, then the first listed.
    static std::optional<size_t> Choose(const std::vector<Offer>& offers);
    // "350 coins", "660 coins and 1 scrolls".
    static std::string DescribePrice(const std::vector<InGamePrice>& prices);

    UpgradeBuyer(InGamePurchasingServant& shop, CurrencyServant& wallet, PlayerData& player, const GunsEquipmentsConfig& guns,
                 const TalentsUpgradeConfig& talents, const UpgradeSupportAbilitiesConfig& support);

    // What is on offer now, in the rule's order of kinds: the gun, the talent, then the supports.
    std::vector<Offer> Offers() const;
    // What the player leaves for later (a purchase a tutorial still to come teaches); none when
    // empty.
    std::function<bool(const Candidate&)> heldBack;
    // Buys until nothing the rule takes is affordable: "gun_01 grade 2 for 350 coins", ...
    std::vector<std::string> BuyAll();

private:
    InGamePurchasingServant& _shop;
    CurrencyServant& _wallet;
    PlayerData& _player;
    const GunsEquipmentsConfig& _guns;
    const TalentsUpgradeConfig& _talents;
    const UpgradeSupportAbilitiesConfig& _support;
};

} // namespace Veltrane::App
