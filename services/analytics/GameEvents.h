/*
 * Gives the menu's events their classes, which are filled completely on construction: an event's
 * own pairs, if it has any, go in first through AddParam, then AddReport appends the pairs of the
 * reports passed in. Classes that share a shape are stamped out by seven local macros, undefined
 * again after their last use, and the three events with a shape of their own are written by hand.
 * The classes keep no report, so the caller supplies current ones for every event. Pairs are
 * appended in the order of the calls, so moving a call changes the event.
 */
#pragma once

// The menu's events: the energy window, the main screen and its play button, the shop with its
// daily rewards, the character, gun and support-ability screens with their windows, and the
// talents tree. Where an event has both reports, the energy events and the play button put the
// levels pairs first; every other one puts the currencies pairs first.

#include "gamedata/levels/LevelsReport.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "gamedata/vocabularies/GunsType.h"
#include "gamedata/vocabularies/TalentType.h"
#include "platform/base/Decimal.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsValue.h"
#include "services/analytics/CurrenciesReport.h"
#include "services/analytics/ReportPairs.h"

#include <cstdint>
#include <string>

namespace Veltrane::Game {

using App::AbilityType;
using App::CharacterType;
using App::CurrenciesReport;
using App::CurrenciesType;
using App::GunsType;
using App::Types::TalentType;
using Core::AnalyticsEvent;
using Core::LevelsReport;

// An item and its upgrade level (-1: not bought yet), then currencies, then levels.
#define MG_ITEM_EVENT(Type, WireName, ItemType)                                                                             \
    class Type final : public AnalyticsEvent {                                                                              \
    public:                                                                                                                 \
        MG_ANALYTICS_EVENT(Type, "Veltrane.Game", WireName);                                                                \
        Type(ItemType type, int32_t progress, const CurrenciesReport& currenciesReport, const LevelsReport& levelsReport) { \
            AddParam("type", Core::AnalyticsValue::EnumText(type));                                                         \
            AddParam("progress", Core::AnalyticsValue::DeviceFormat(progress));                                             \
            Core::AddReport(*this, currenciesReport);                                                                       \
            Core::AddReport(*this, levelsReport);                                                                           \
        }                                                                                                                   \
    }

// A bought item, then currencies, then levels.
#define MG_BOUGHT_EVENT(Type, WireName, ItemType)                                                         \
    class Type final : public AnalyticsEvent {                                                            \
    public:                                                                                               \
        MG_ANALYTICS_EVENT(Type, "Veltrane.Game", WireName);                                              \
        Type(ItemType type, const CurrenciesReport& currenciesReport, const LevelsReport& levelsReport) { \
            AddParam("type", Core::AnalyticsValue::EnumText(type));                                       \
            Core::AddReport(*this, currenciesReport);                                                     \
            Core::AddReport(*this, levelsReport);                                                         \
        }                                                                                                 \
    }

// Events of the reports alone: currencies then levels (screens), levels then currencies (energy,
// play button), or the name alone.
#define MG_SCREEN_EVENT(Type, WireName) MG_REPORTS_EVENT(Type, "Veltrane.Game", WireName, CurrenciesReport, LevelsReport)
// LevelsReport is named first because ReportsEvent appends the reports in the order of its
// template arguments. Swapping the two names would reorder both the pairs and the constructor's
// arguments.
#define MG_ENERGY_EVENT(Type, WireName) MG_REPORTS_EVENT(Type, "Veltrane.Game", WireName, LevelsReport, CurrenciesReport)
// With no report types the base's parameter pack is empty, so its fold over the reports appends
// nothing and the event is made without arguments.
#define MG_RECEIVED_EVENT(Type, WireName) MG_REPORTS_EVENT(Type, "Veltrane.Game", WireName)

// The source, a shop product and the session number, then currencies, then levels.
#define MG_SHOP_ITEM_EVENT(Type, WireName)                                                                            \
    class Type final : public AnalyticsEvent {                                                                        \
    public:                                                                                                           \
        MG_ANALYTICS_EVENT(Type, "Veltrane.Game", WireName);                                                          \
        Type(std::string source, std::string product, int32_t sessionCount, const CurrenciesReport& currenciesReport, \
             const LevelsReport& levelsReport) {                                                                      \
            AddParam("source", std::move(source));                                                                    \
            AddParam("product", std::move(product));                                                                  \
            AddParam("sessionCount", Core::AnalyticsValue::DeviceFormat(sessionCount));                               \
            Core::AddReport(*this, currenciesReport);                                                                 \
            Core::AddReport(*this, levelsReport);                                                                     \
        }                                                                                                             \
    }

// The source, the reward's currency and amount, then currencies, then levels.
#define MG_DAILY_REWARD_EVENT(Type, WireName)                                                                                      \
    class Type final : public AnalyticsEvent {                                                                                     \
    public:                                                                                                                        \
        MG_ANALYTICS_EVENT(Type, "Veltrane.Game", WireName);                                                                       \
        Type(std::string source, CurrenciesType currenciesType, Platform::Decimal count, const CurrenciesReport& currenciesReport, \
             const LevelsReport& levelsReport) {                                                                                   \
            AddParam("source", std::move(source));                                                                                 \
            AddParam("reward_type", Core::AnalyticsValue::EnumText(currenciesType));                                               \
            AddParam("count", Core::AnalyticsValue::Amount(count));                                                                \
            Core::AddReport(*this, currenciesReport);                                                                              \
            Core::AddReport(*this, levelsReport);                                                                                  \
        }                                                                                                                          \
    }

// The macro body ends without a semicolon, so the line supplies it. The wire name is given apart
// from the class name: renaming the class leaves it alone, while editing the string makes it a
// different event. A character at level 3 with 120 coins gives its type, progress 3, coins 120,
// then the levels pairs.
MG_ITEM_EVENT(CharacterClicked, "character_clicked", CharacterType);
MG_ITEM_EVENT(CharacterSelectedEvent, "character_selected", CharacterType);
// The progress is the number the caller passes, with no adjustment here, so whether it is the
// level before or after the purchase is settled at the call site and has to stay the same there.
MG_ITEM_EVENT(CharacterUpgradeBought, "character_upgrade_bought", CharacterType);
MG_ITEM_EVENT(CharacterWindowOpen, "character_window_open", CharacterType);
MG_ITEM_EVENT(CharacterWindowClose, "character_window_close", CharacterType);
// The class is CharacterReset but its wire name ends in "clicked": it stands beside the open and
// close events of the reset window, which have names of their own.
MG_ITEM_EVENT(CharacterReset, "character_reset_clicked", CharacterType);
MG_ITEM_EVENT(CharacterResetWindowOpen, "character_reset_window_open", CharacterType);
MG_ITEM_EVENT(CharacterResetWindowClose, "character_reset_window_close", CharacterType);
// Guns repeat the character events with GunsType as the item, so a character passed by mistake
// does not compile. The pair is still called "type", and only the wire name tells the two families
// apart.
MG_ITEM_EVENT(GunClicked, "gun_clicked", GunsType);
MG_ITEM_EVENT(GunSelectedEvent, "gun_selected", GunsType);
// Class names here vary between Gun and Guns, while the wire names keep to "gun_". Search by the
// wire name when matching a report to its class.
MG_ITEM_EVENT(GunsUpgradeBought, "gun_upgrade_bought", GunsType);
MG_ITEM_EVENT(GunsWindowOpen, "gun_window_open", GunsType);
MG_ITEM_EVENT(GunWindowClose, "gun_window_close", GunsType);
MG_ITEM_EVENT(GunReset, "gun_reset_clicked", GunsType);
MG_ITEM_EVENT(GunResetWindowOpen, "gun_reset_window_open", GunsType);
MG_ITEM_EVENT(GunResetWindowClose, "gun_reset_window_close", GunsType);
// An item that is not bought yet needs no special case: progress is a signed number, and -1 is
// formatted like any other level.
MG_ITEM_EVENT(SupportAbilityClicked, "support_ability_clicked", AbilityType);
MG_ITEM_EVENT(SupportAbilityWindowOpen, "support_ability_window_open", AbilityType);
MG_ITEM_EVENT(SupportAbilityWindowClose, "support_ability_window_close", AbilityType);
MG_ITEM_EVENT(SupportAbilityUpgradeBought, "support_ability_upgrade_bought", AbilityType);
// The talents tree uses the same shape, so the talent goes under "type" and its level under
// "progress", ahead of both reports.
MG_ITEM_EVENT(UpgradeTreeItemClicked, "upgrade_tree_item_clicked", TalentType);
MG_ITEM_EVENT(UpgradeTreeItemBought, "upgrade_tree_item_bought", TalentType);

// This shape has no progress pair, unlike the upgrade events above, so code that handles both
// kinds cannot count on finding one.
MG_BOUGHT_EVENT(CharacterBought, "character_bought", CharacterType);
MG_BOUGHT_EVENT(GunBought, "gun_bought", GunsType);

// The constructor comes from ReportsEvent and takes the currencies report, then the levels report.
// A snapshot with no balances adds no pairs, which leaves the levels pairs alone in the event.
MG_SCREEN_EVENT(CharacterScreenOpen, "character_screen_open");
MG_SCREEN_EVENT(GunsScreenOpen, "guns_screen_open");
MG_SCREEN_EVENT(SupportScreenOpen, "support_screen_open");
MG_SCREEN_EVENT(UpgradeTreeScreenOpen, "upgrade_tree_screen_open");
MG_SCREEN_EVENT(ShopScreenOpenEvent, "shop_screen_open");

// These take the levels report first, the reverse of the screen events above. Moving an event from
// one macro to the other also means changing its call sites.
MG_ENERGY_EVENT(EnergyWindowRewardClick, "get_energy_reward_click");
MG_ENERGY_EVENT(EnergyWindowPurchaseClick, "get_energy_purchase_click");
MG_ENERGY_EVENT(PlayButtonClick, "play_button_click");

// No report is taken, so these can be raised without reading the wallet or the level progression.
MG_RECEIVED_EVENT(EnergyWindowRewardReceived, "get_energy_reward_received");
MG_RECEIVED_EVENT(EnergyWindowPurchaseReceived, "get_energy_purchase_received");

// The source and the product are both strings and stand side by side, so swapped arguments still
// compile and end up under each other's key. Both are taken by value and moved into the event.
MG_SHOP_ITEM_EVENT(ShopItemClickedEvent, "shop_item_clicked");
MG_SHOP_ITEM_EVENT(ShopItemBoughtEvent, "shop_item_bought");

// The reward's currency is a value under "reward_type", not a key, which keeps it apart from the
// balances that follow. A reward of 50 coins with a balance of 120 gives reward_type coins, count
// 50, then coins 120. The balance is the caller's snapshot, and the reward is not added to it
// here.
MG_DAILY_REWARD_EVENT(DailyRewardReceivedEvent, "daily_reward_received");
MG_DAILY_REWARD_EVENT(DailyRewardClickedEvent, "daily_reward_clicked");

#undef MG_ITEM_EVENT
#undef MG_BOUGHT_EVENT
#undef MG_SCREEN_EVENT
#undef MG_ENERGY_EVENT
#undef MG_RECEIVED_EVENT
#undef MG_SHOP_ITEM_EVENT
#undef MG_DAILY_REWARD_EVENT

// Where the energy window was opened from ("currency_panel", "play_button"), levels, currencies.
class EnergyWindowOpen final : public AnalyticsEvent {
public:
    // MG_ENERGY_EVENT does not fit: its base appends the reports before the body of a derived
    // constructor runs, so a source added there would come last instead of first.
    MG_ANALYTICS_EVENT(EnergyWindowOpen, "Veltrane.Game", "get_energy_screen_open");
    EnergyWindowOpen(std::string source, const LevelsReport& levelsReport, const CurrenciesReport& currenciesReport) {
        AddParam("source", std::move(source));
        // Levels before currencies, as in the other energy events that carry reports.
        Core::AddReport(*this, levelsReport);
        Core::AddReport(*this, currenciesReport);
    }
};

// How the player reached the main screen, then levels; no currencies.
class MainMenuOpen final : public AnalyticsEvent {
public:
    // Takes no currencies report, so the event can be built before the wallet has loaded.
    MG_ANALYTICS_EVENT(MainMenuOpen, "Veltrane.Game", "main_screen_open");
    MainMenuOpen(std::string source, const LevelsReport& levelsReport) {
        AddParam("source", std::move(source));
        Core::AddReport(*this, levelsReport);
    }
};

// Who opened the shop window, then currencies, then levels.
class ShopWindowOpenEvent final : public AnalyticsEvent {
public:
    // Derives from AnalyticsEvent directly, because its source has to go in before the reports.
    MG_ANALYTICS_EVENT(ShopWindowOpenEvent, "Veltrane.Game", "shop_window_open");
    ShopWindowOpenEvent(std::string source, const CurrenciesReport& currenciesReport, const LevelsReport& levelsReport) {
        AddParam("source", std::move(source));
        // Currencies come first here, the opposite of EnergyWindowOpen, although both constructors
        // start with a source.
        Core::AddReport(*this, currenciesReport);
        Core::AddReport(*this, levelsReport);
    }
};

} // namespace Veltrane::Game
