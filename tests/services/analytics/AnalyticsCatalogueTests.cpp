/*
 * Holds the set of analytics events to a golden text file and checks the rules for wire names and
 * for health values on their own. EveryEvent builds the events from the same levels and currencies
 * reports; the golden test turns that list into text, and the wire-name test looks for duplicates
 * in it. The inputs are constants, so a changed line in the text means a changed event, key order
 * or number format. A new event class has to go into EveryEvent, the expected count and the golden
 * file together.
 */
#include "platform/base/Decimal.h"
#include "platform/io/Files.h"
#include "services/analytics/AdEvents.h"
#include "services/analytics/AppEvents.h"
#include "services/analytics/AppMetricaNetwork.h"
#include "services/analytics/GameEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Veltrane;
using App::AbilityType;
using App::CharacterType;
using App::CurrenciesType;
using App::GunsType;
using App::Types::TalentType;
using Core::AnalyticsEvent;

std::filesystem::path GoldenFile() {
    // Without the variable the path starts at the working directory, so the test then has to run
    // from the source root to find the file.
    const char* source = std::getenv("MOSSGATE_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests" / "services" / "analytics" / "analytics_catalogue.golden";
}

// The wallet in its saved order, one balance written with a scale ("1.50").
App::CurrenciesReport FixedCurrencies() {
    using Platform::Decimal;
    // Experience stands at zero, so the golden text also fixes how a zero balance is treated.
    return App::CurrenciesReport({{CurrenciesType::Coins, Decimal(100)},
                                  {CurrenciesType::Diamonds, Decimal::Parse("1.50")},
                                  {CurrenciesType::Energy, Decimal(5)},
                                  {CurrenciesType::Experience, Decimal(0)},
                                  {CurrenciesType::PlayerExperience, Decimal(45)},
                                  {CurrenciesType::Revives, Decimal(1)},
                                  {CurrenciesType::Scrolls, Decimal(7)}});
}

// Every event class of the game, built with the same reports.
std::vector<std::unique_ptr<AnalyticsEvent>> EveryEvent() {
    // The four numbers all differ, so two swapped fields would change the golden text.
    const Core::LevelsReport levels(4, 2, 5, 3, "main");
    const App::CurrenciesReport currencies = FixedCurrencies();
    // Two abilities, not one, so that the text shows how the event joins them and in which order.
    const std::vector<AbilityType> offered{AbilityType::CriticalDamage, AbilityType::Freeze};
    std::vector<std::unique_ptr<AnalyticsEvent>> e;
    // T is deduced as the concrete class, so make_unique<T> keeps the event's own type behind the
    // base pointer. A parameter of type AnalyticsEvent could not do that.
    auto add = [&e]<class T>(T event) { e.push_back(std::make_unique<T>(std::move(event))); };

    // The ad service's.
    add(Core::RequestInterstitialAdEvent("game"));
    add(Core::InterstitialAdShowedEvent("game"));
    add(Core::RequestRewardAdEvent("revive"));
    add(Core::RewardAdShowedEvent("revive"));

    // The battle's: levels pairs before currencies pairs.
    add(App::LevelOpen(levels, currencies));
    add(App::LevelCompleted(levels, currencies));
    add(App::LoseScreenOpen(levels, currencies));
    add(App::ReceiveLoseRewardClicked(levels, currencies));
    add(App::ReviveClicked(levels, currencies));
    add(App::ReviveGameEvent(levels, currencies));
    add(App::WinScreenClaimReward(levels, currencies));
    // From here to SessionUpgradeScreenOpen the events take the levels report only, so they are
    // built without the wallet.
    add(App::ReviveScreenOpen(levels));
    add(App::ContinueGameWindowContinueClicked(levels));
    add(App::ContinueGameWindowFailClicked(levels));
    add(App::SpeedUpEnable(levels));
    add(App::SpeedUpDisable(levels));
    add(App::SpeedUpRewardedClicked(levels));
    add(App::SpeedUpRewardReceived(levels));
    add(App::LoseLiveScreenOpen(levels));
    add(App::LoseLiveScreenClose(levels));
    add(App::LoseLiveScreenMainMenu(levels));
    add(App::PauseScreenContinue(levels));
    add(App::PauseScreenSettings(levels));
    add(App::PauseScreenMainMenu(levels));
    add(App::SessionUpgradeScreenOpen(levels));
    // The events without arguments have no params, so their block has nothing after "keys: ".
    add(App::SettingsScreenClose());
    add(App::SessionUpgradeScreenRefreshReceived());
    add(App::SessionUpgradeAdditionalCellReceived());
    add(App::AttackTutorialStart());
    add(App::AttackTutorialCompleted());
    add(App::UpgradeTreeTutorialStart());
    add(App::UpgradeTreeTutorialTabClicked());
    add(App::UpgradeTreeTutorialScreenOpen());
    add(App::UpgradeTreeTutorialPopupOpen());
    add(App::UpgradeTreeTutorialAbilityUpgraded());
    add(App::UpgradeTreeTutorialCompleted());
    add(App::UpgradeSupportTutorialStart());
    add(App::UpgradeSupportTutorialTabClicked());
    add(App::UpgradeSupportTutorialScreenOpen());
    add(App::UpgradeSupportTutorialAbilityClicked());
    add(App::UpgradeSupportTutorialPopupOpen());
    add(App::UpgradeSupportTutorialSupportUpgraded());
    add(App::UpgradeSupportTutorialCompleted());
    add(App::UpgradeGunTutorialStart());
    add(App::UpgradeGunTutorialTabClicked());
    add(App::UpgradeGunTutorialCharacterScreenOpen());
    add(App::UpgradeGunTutorialGunTabClicked());
    add(App::UpgradeGunTutorialGunScreenOpen());
    add(App::UpgradeGunTutorialPopupOpen());
    add(App::UpgradeGunTutorialGunUpgraded());
    add(App::UpgradeGunTutorialCompleted());
    // From here on the events have values of their own, and these come ahead of the reports:
    // LevelFailed writes max_health before the levels pairs.
    add(App::LevelFailed(100, levels, currencies));
    add(App::WinScreenOpen(57, levels, currencies));
    add(App::WinScreenClaimDoubleReward(2.0f, levels, currencies));
    add(App::WinScreenClaimDoubleRewardReceived(1.5f, levels, currencies));
    add(App::PauseScreenOpen(57.9f, levels));
    add(App::SettingsScreenOpen("pause"));
    add(App::SettingsScreenMusicChanged(true));
    add(App::SettingsScreenSoundChanged(false));
    add(App::SettingsScreenHapticChanged(true));
    add(App::SessionUpgradeScreenSelectSkill(AbilityType::FireBall, 2, offered, levels));
    // An empty list of abilities still writes its key, with an empty value.
    add(App::SessionUpgradeScreenRefreshClicked("coins", 1, {}, levels));
    add(App::SessionUpgradeAdditionalCellClicked("session_upgrade_screen", "active", levels));
    add(App::AppPausedEvent(1, levels));
    add(App::AppQuitEvent(12, levels));
    add(App::ResumedGame(180, levels));
    add(App::FpsCurrentEvent(60, 3, levels));

    // The menu's: currencies pairs before levels pairs, but for the energy events and the play
    // button.
    add(Game::CharacterClicked(CharacterType::CharacterType02, -1, currencies, levels));
    add(Game::CharacterSelectedEvent(CharacterType::CharacterType01, 3, currencies, levels));
    add(Game::CharacterUpgradeBought(CharacterType::CharacterType01, 4, currencies, levels));
    // A progress of -1 is a legal input and is written with its sign, not raised to 0.
    add(Game::CharacterWindowOpen(CharacterType::CharacterType09, -1, currencies, levels));
    add(Game::CharacterWindowClose(CharacterType::CharacterType09, -1, currencies, levels));
    add(Game::CharacterReset(CharacterType::CharacterType01, 4, currencies, levels));
    add(Game::CharacterResetWindowOpen(CharacterType::CharacterType01, 4, currencies, levels));
    add(Game::CharacterResetWindowClose(CharacterType::CharacterType01, 4, currencies, levels));
    add(Game::GunClicked(GunsType::Gun02, -1, currencies, levels));
    add(Game::GunSelectedEvent(GunsType::Gun01, 2, currencies, levels));
    add(Game::GunsUpgradeBought(GunsType::Gun01, 3, currencies, levels));
    add(Game::GunsWindowOpen(GunsType::Gun09, -1, currencies, levels));
    add(Game::GunWindowClose(GunsType::Gun09, -1, currencies, levels));
    add(Game::GunReset(GunsType::Gun01, 3, currencies, levels));
    add(Game::GunResetWindowOpen(GunsType::Gun01, 3, currencies, levels));
    add(Game::GunResetWindowClose(GunsType::Gun01, 3, currencies, levels));
    add(Game::SupportAbilityClicked(AbilityType::Saw, 1, currencies, levels));
    add(Game::SupportAbilityWindowOpen(AbilityType::FireBall, 1, currencies, levels));
    add(Game::SupportAbilityWindowClose(AbilityType::IceBall, 2, currencies, levels));
    add(Game::SupportAbilityUpgradeBought(AbilityType::ToxicBall, 3, currencies, levels));
    add(Game::UpgradeTreeItemClicked(TalentType::Default, 0, currencies, levels));
    add(Game::UpgradeTreeItemBought(TalentType::Special, 1, currencies, levels));
    add(Game::CharacterBought(CharacterType::CharacterType02, currencies, levels));
    add(Game::GunBought(GunsType::Gun02, currencies, levels));
    add(Game::CharacterScreenOpen(currencies, levels));
    add(Game::GunsScreenOpen(currencies, levels));
    add(Game::SupportScreenOpen(currencies, levels));
    add(Game::UpgradeTreeScreenOpen(currencies, levels));
    add(Game::ShopScreenOpenEvent(currencies, levels));
    add(Game::EnergyWindowOpen("play_button", levels, currencies));
    add(Game::EnergyWindowRewardClick(levels, currencies));
    add(Game::EnergyWindowRewardReceived());
    add(Game::EnergyWindowPurchaseClick(levels, currencies));
    add(Game::EnergyWindowPurchaseReceived());
    add(Game::MainMenuOpen("applaunch", levels));
    add(Game::PlayButtonClick(levels, currencies));
    add(Game::ShopWindowOpenEvent("currency_panel", currencies, levels));
    add(Game::ShopItemClickedEvent("currency_panel", "coffe_pack", 3, currencies, levels));
    add(Game::ShopItemBoughtEvent("currency_panel", "pack_1", 3, currencies, levels));
    add(Game::DailyRewardReceivedEvent("energy_panel", CurrenciesType::Diamonds, Platform::Decimal(25), currencies, levels));
    add(Game::DailyRewardClickedEvent("energy_panel", CurrenciesType::Coins, Platform::Decimal(50), currencies, levels));
    return e;
}

// One block an event: its wire and class names, its keys in order, its text form and the second
// network's JSON, so the golden file reads as the catalogue. MOSSGATE_UPDATE_GOLDEN=1 writes it anew.
TEST(AnalyticsCatalogue, EveryEventMatchesTheGoldenFile) {
    const auto events = EveryEvent();
    // The ad, battle and menu groups in the order they are added, 108 in all. An event added above
    // without raising its group's number fails here.
    EXPECT_EQ(events.size(), 4u + 63u + 41u);
    std::set<std::string> classes;
    std::string actual;
    for (const auto& event : events) {
        // insert gives false for a name that is already in the set, so an event added twice, or
        // two classes with one class name, fails here and the message shows the name.
        EXPECT_TRUE(classes.insert(std::string(event->EventClassName())).second) << event->EventClassName();
        std::string keys;
        for (const auto& [key, value] : event->GetParams()) {
            // The space goes in front of each key but the first, so a pause event reads "keys:
            // health levelNumber levelAttempts" and so on, with no blank at the end.
            keys += (keys.empty() ? "" : " ") + key;
        }
        actual += "== " + std::string(event->EventClassName()) + "\n";
        actual += "keys: " + keys + "\n";
        // The text form ends its last line itself, which puts the json part on a line of its own.
        actual += event->ToString();
        actual += "json: " + Core::AppMetricaNetwork::ToJson(event->GetParams()) + "\n\n";
    }
    // Only the presence of the variable counts, so a value of 0 rewrites the file too. The write
    // comes before the comparison, so an update run compares the text with what it has just
    // written; whether the change was wanted shows only in the file's diff.
    if (std::getenv("MOSSGATE_UPDATE_GOLDEN") != nullptr) {
        Platform::Files::WriteText(GoldenFile(), actual);
    }
    // A missing file turns into a text that cannot equal the catalogue, so the test fails with a
    // readable reason.
    EXPECT_EQ(actual, Platform::Files::TryReadText(GoldenFile()).value_or("(no golden file)"));
}

// Wire names are what the reports count by: a copy-paste slip that gives two classes one name
// would merge two moments.
TEST(AnalyticsCatalogue, NoTwoClassesShareAWireName) {
    std::set<std::string> names;
    // Distinct class names, which the golden test checks, do not make the wire names distinct:
    // EventClassName gives PauseScreenOpen where Name gives pause_screen_open.
    for (const auto& event : EveryEvent()) {
        EXPECT_TRUE(names.insert(std::string(event->Name())).second) << event->Name();
    }
}

TEST(AnalyticsCatalogue, HealthKeepsItsWholePartTowardZero) {
    const Core::LevelsReport levels(1, 1, 1, 1, "main");
    // The fraction is cut, not rounded down: -3.7 gives -3, and -0.6 gives 0 without a minus sign.
    // 1e12 is beyond int32 and stops at its maximum, 2147483647, and NaN becomes 0. In C++ a plain
    // cast of those last two to int is undefined, so the conversion has to deal with them before
    // it casts.
    const std::vector<std::pair<float, std::string>> cases{{57.9f, "57"}, {0.4f, "0"},           {-0.6f, "0"},
                                                           {-3.7f, "-3"}, {1e12f, "2147483647"}, {std::nanf(""), "0"}};
    for (const auto& [health, text] : cases) {
        EXPECT_EQ(App::PauseScreenOpen(health, levels).GetParams().at("health"), text) << health;
    }
}

} // namespace
