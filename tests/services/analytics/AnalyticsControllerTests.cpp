/*
 * Drives AnalyticsController method by method and reads back what reached the two analytics
 * networks, so the tests compare whole sent events. The Facade fixture waits until both networks
 * are ready, sets the player's progress and hands the controller a counting wallet, a source of
 * levels reports and a lifecycle. A call takes the reports its event carries, builds the event and
 * sends it to both networks; Sent then reads the first one's file. Further tests cover stored
 * sources, reports that fail, pause and quit times and the end of the subscriptions. The last test
 * checks the levels report by itself.
 */
#include "gamedata/GameData.h"
#include "gamedata/LevelProgressData.h"
#include "platform/base/Decimal.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/LevelsReportController.h"
#include "tests/gamedata/LevelsFixture.h"
#include "tests/services/sdk/ConsentWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Veltrane;
using App::AbilityType;
using App::CharacterType;
using App::CurrenciesType;
using App::GunsType;
using App::Scenes::AnalyticsController;
using App::Types::TalentType;
using Core::ApplicationLifecycleEventType;
using Platform::TimeSpan;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// A wallet that counts how often it is asked and can fail.
struct FakeWallet final : App::ICurrenciesReportProvider {
    // Facade::Currencies holds these two balances as text, so the two places have to be changed
    // together.
    App::CurrenciesReport::Balances balances{{CurrenciesType::Coins, Platform::Decimal(120)},
                                             {CurrenciesType::Diamonds, Platform::Decimal(3)}};
    // Mutable, because the interface's getter is const and still has to count.
    mutable int asked = 0;
    bool fail = false;
    App::CurrenciesReport GetCurrenciesReport() const override {
        // Counted before the throw, so a request that fails counts as well.
        ++asked;
        if (fail) {
            throw std::runtime_error("wallet broken");
        }
        // Built from the present balances at each call, so a test can change them between two
        // events.
        return App::CurrenciesReport(balances);
    }
};

// The facade over the real networks (consent given), a main pack of groups {2, 3} with the
// player in the second group's third stage, and a lifecycle on a scene of the world's engine.
struct Facade : ::testing::Test {
    // GoogleTest builds the fixture anew for each TEST_F, so the wallet's count, the stored
    // sources and the clock start over every time.
    ConsentTests::ConsentWorld world;
    Testing::PacksWorld packs{{2, 3}, {1}};
    std::shared_ptr<App::GameData> gameData = std::make_shared<App::GameData>();
    std::shared_ptr<App::LevelProgressData> levelProgress = std::make_shared<App::LevelProgressData>();
    std::shared_ptr<Core::LevelsReportController> levelsReports = std::make_shared<Core::LevelsReportController>();
    std::shared_ptr<FakeWallet> wallet = std::make_shared<FakeWallet>();
    // Owned by its game object in the scene, not by the fixture. Null until SetUp has made the
    // component.
    Core::ApplicationLifecycle* lifecycle = nullptr;
    // Declared last and so destroyed first, while the lifecycle, the wallet and the networks it
    // works with still exist.
    std::unique_ptr<AnalyticsController> facade = std::make_unique<AnalyticsController>();

    // When an assert fails here, SetUp returns and GoogleTest skips the test body, so no test runs
    // on a half-built fixture.
    void SetUp() override {
        world.Load();
        world.Frames(60);
        // Both networks have to be Ready before the first event, since the tests expect one line
        // in each file for each event sent.
        ASSERT_EQ(world.firstNetwork->State(), Core::ServantState::Ready);
        ASSERT_EQ(world.secondNetwork->State(), Core::ServantState::Ready);
        // One passed group puts the player in the second one. With attempts 2, stage index 2 and 4
        // completed levels the report reads levelNumber 4 (the first group's 2 plus index 2),
        // levelAttempts 2, levelCurrent 5 (4 + 1) and levelStage 3 (2 + 1). These are the values
        // in Levels.
        packs.Pack("main").PassedLevelsGroups.Value(1);
        packs.Pack("main").LevelsGroupAttempts.Value(2);
        gameData->MainLevelsCompleted = 4;
        levelProgress->CurrentStage = 2;
        // Comes back as sessionCount 7 in the shop item events.
        packs.appData->Session.Value(7);
        levelsReports->Construct(packs.progression, gameData, levelProgress);
        // The lifecycle is a component, so it is made on a game object of a scene and not built by
        // itself.
        Platform::Scene scene = world.sdk.engine->Scenes().CreateScene("Start");
        lifecycle = &scene.CreateGameObject("ApplicationLifecycle").AddComponent<Core::ApplicationLifecycle>();
        lifecycle->Construct(world.sdk.clock, Platform::Input::TryCurrent());
        world.Frames(1);
        // Comes last because it takes the lifecycle, which exists only from here on.
        facade->Construct(world.analytics, wallet, levelsReports, packs.appData, lifecycle);
    }

    // What the first network's file got, one list of pairs an event.
    std::vector<std::pair<std::string, Pairs>> Sent() const {
        // The file is read anew at each call, so a list taken earlier does not grow with later
        // events and can be compared with a new one.
        std::vector<std::pair<std::string, Pairs>> sent;
        // Lines has to keep the key order of the file. The expectations put levelNumber before
        // levelAttempts, which is not alphabetical, and comparing Pairs covers the order as well
        // as the values.
        for (const auto& line : world.Lines(Platform::AnalyticsFirst::File)) {
            Pairs pairs;
            for (const auto& item : line["params"].items()) {
                // get<std::string> throws for a value that is not a JSON string, so a bare number
                // would fail the test: a health of 57 has to arrive as the text "57".
                pairs.emplace_back(item.key(), item.value().get<std::string>());
            }
            // A line without a name gives an empty name, which then fails the comparison of names.
            sent.emplace_back(line.value("name", std::string()), std::move(pairs));
        }
        return sent;
    }
    static Pairs Levels() {
        // Follows from the progress that SetUp stores, so a change there has to be made here too.
        return {{"levelNumber", "4"}, {"levelAttempts", "2"}, {"levelCurrent", "5"}, {"levelStage", "3"}, {"levelMode", "main"}};
    }
    static Pairs Currencies() { return {{"coins", "120"}, {"diamonds", "3"}}; }
};

// The report pairs in the order `reports` names them: L levels, C currencies.
Pairs Expected(Pairs own, std::string_view reports) {
    // Goes through the letters from left to right: "CL" appends coins and diamonds and then the
    // five levels pairs, "LC" the other way round. An empty text leaves the event's own pairs
    // alone, and any letter but L is taken as currencies.
    for (char report : reports) {
        // Kept in a local because both functions return a new vector at each call, and begin and
        // end have to come from the same one.
        const Pairs pairs = report == 'L' ? Facade::Levels() : Facade::Currencies();
        own.insert(own.end(), pairs.begin(), pairs.end());
    }
    return own;
}

// One controller call and all that it has to send. The table fills the fields by position, so a
// field added in the middle shifts the values of each row.
struct Row {
    // Only names the row in a failure message; it is not compared with anything.
    const char* method;
    std::function<void(AnalyticsController&)> call;
    // The wire name, which does not always follow the method's: SpeedUpRewardReceivedEvent sends
    // speed_up_received.
    const char* name;
    // The event's own pairs, which come before those of the reports.
    Pairs own;
    // Also decides the wallet check: with a C the wallet has to be asked exactly once, without one
    // not at all.
    const char* reports;
};

TEST_F(Facade, EachMethodSendsItsEventWithItsValuesAndReports) {
    // Differs from the current report in all five values, 9, 1, 9, 1, loop against 4, 2, 5, 3,
    // main, so a method that took the wrong report would be noticed.
    const Core::LevelsReport given(9, 1, 9, 1, "loop");
    const Pairs givenLevels{
        {"levelNumber", "9"}, {"levelAttempts", "1"}, {"levelCurrent", "9"}, {"levelStage", "1"}, {"levelMode", "loop"}};
    using C = AnalyticsController;
    // No row stores a source or moves the clock, which is why the sources read applaunch and
    // CurrentFPS has an active_time of 0. A row that did either would change what later rows send.
    // Progress passes through unchanged for talents, characters and guns, -1 included, while the
    // support rows get one added: 0 gives 1, 4 gives 5 and -1 gives 0.
    const std::vector<Row> rows{
        {"MenuOpenEvent", [](C& f) { f.MenuOpenEvent(); }, "main_screen_open", {{"source", "applaunch"}}, "L"},
        {"PlayButtonClickEvent", [](C& f) { f.PlayButtonClickEvent(); }, "play_button_click", {}, "LC"},
        {"TalentsTreeOpenEvent", [](C& f) { f.TalentsTreeOpenEvent(); }, "upgrade_tree_screen_open", {}, "CL"},
        {"UpgradeTreeItemClickedEvent",
         [](C& f) { f.UpgradeTreeItemClickedEvent(TalentType::Default, 0); },
         "upgrade_tree_item_clicked",
         {{"type", "default"}, {"progress", "0"}},
         "CL"},
        {"UpgradeTreeItemBoughtEvent",
         [](C& f) { f.UpgradeTreeItemBoughtEvent(TalentType::Special, 3); },
         "upgrade_tree_item_bought",
         {{"type", "special"}, {"progress", "3"}},
         "CL"},
        {"CharacterScreenOpenEvent", [](C& f) { f.CharacterScreenOpenEvent(); }, "character_screen_open", {}, "CL"},
        {"CharacterSelectedEvent",
         [](C& f) { f.CharacterSelectedEvent(CharacterType::CharacterType03, 2); },
         "character_selected",
         {{"type", "character_type_03"}, {"progress", "2"}},
         "CL"},
        {"CharacterWindowOpenEvent",
         [](C& f) { f.CharacterWindowOpenEvent(CharacterType::CharacterType01, -1); },
         "character_window_open",
         {{"type", "character_type_01"}, {"progress", "-1"}},
         "CL"},
        {"CharacterWindowCloseEvent",
         [](C& f) { f.CharacterWindowCloseEvent(CharacterType::CharacterType01, 0); },
         "character_window_close",
         {{"type", "character_type_01"}, {"progress", "0"}},
         "CL"},
        {"CharacterUpgradeBoughtEvent",
         [](C& f) { f.CharacterUpgradeBoughtEvent(CharacterType::CharacterType02, 5); },
         "character_upgrade_bought",
         {{"type", "character_type_02"}, {"progress", "5"}},
         "CL"},
        {"CharacterBoughtEvent",
         [](C& f) { f.CharacterBoughtEvent(CharacterType::CharacterType02); },
         "character_bought",
         {{"type", "character_type_02"}},
         "CL"},
        {"CharacterResetWindowOpenEvent",
         [](C& f) { f.CharacterResetWindowOpenEvent(CharacterType::CharacterType04, 1); },
         "character_reset_window_open",
         {{"type", "character_type_04"}, {"progress", "1"}},
         "CL"},
        {"CharacterResetWindowCloseEvent",
         [](C& f) { f.CharacterResetWindowCloseEvent(CharacterType::CharacterType04, 1); },
         "character_reset_window_close",
         {{"type", "character_type_04"}, {"progress", "1"}},
         "CL"},
        {"CharacterResetEvent",
         [](C& f) { f.CharacterResetEvent(CharacterType::CharacterType04, 1); },
         "character_reset_clicked",
         {{"type", "character_type_04"}, {"progress", "1"}},
         "CL"},
        {"GunScreenOpenEvent", [](C& f) { f.GunScreenOpenEvent(); }, "guns_screen_open", {}, "CL"},
        {"GunSelectedEvent",
         [](C& f) { f.GunSelectedEvent(GunsType::Gun05, 2); },
         "gun_selected",
         {{"type", "gun_05"}, {"progress", "2"}},
         "CL"},
        {"GunWindowOpenEvent",
         [](C& f) { f.GunWindowOpenEvent(GunsType::Gun01, 0); },
         "gun_window_open",
         {{"type", "gun_01"}, {"progress", "0"}},
         "CL"},
        {"GunWindowCloseEvent",
         [](C& f) { f.GunWindowCloseEvent(GunsType::Gun01, 0); },
         "gun_window_close",
         {{"type", "gun_01"}, {"progress", "0"}},
         "CL"},
        {"GunUpgradeBoughtEvent",
         [](C& f) { f.GunUpgradeBoughtEvent(GunsType::Gun01, 1); },
         "gun_upgrade_bought",
         {{"type", "gun_01"}, {"progress", "1"}},
         "CL"},
        {"GunBoughtEvent", [](C& f) { f.GunBoughtEvent(GunsType::Gun02); }, "gun_bought", {{"type", "gun_02"}}, "CL"},
        {"GunResetWindowOpenEvent",
         [](C& f) { f.GunResetWindowOpenEvent(GunsType::Gun03, 4); },
         "gun_reset_window_open",
         {{"type", "gun_03"}, {"progress", "4"}},
         "CL"},
        {"GunResetWindowCloseEvent",
         [](C& f) { f.GunResetWindowCloseEvent(GunsType::Gun03, 4); },
         "gun_reset_window_close",
         {{"type", "gun_03"}, {"progress", "4"}},
         "CL"},
        {"GunResetEvent",
         [](C& f) { f.GunResetEvent(GunsType::Gun03, 4); },
         "gun_reset_clicked",
         {{"type", "gun_03"}, {"progress", "4"}},
         "CL"},
        {"SupportScreenOpenEvent", [](C& f) { f.SupportScreenOpenEvent(); }, "support_screen_open", {}, "CL"},
        // The support screens count from 0; the events from 1.
        {"SupportAbilityWindowOpenEvent",
         [](C& f) { f.SupportAbilityWindowOpenEvent(AbilityType::FireBall, 0); },
         "support_ability_window_open",
         {{"type", "fireball"}, {"progress", "1"}},
         "CL"},
        {"SupportAbilityWindowCloseEvent",
         [](C& f) { f.SupportAbilityWindowCloseEvent(AbilityType::Saw, 4); },
         "support_ability_window_close",
         {{"type", "saw"}, {"progress", "5"}},
         "CL"},
        {"SupportAbilityUpgradeBoughtEvent",
         [](C& f) { f.SupportAbilityUpgradeBoughtEvent(AbilityType::Lightning, -1); },
         "support_ability_upgrade_bought",
         {{"type", "lightning"}, {"progress", "0"}},
         "CL"},
        {"GetEnergyWindowOpenEvent",
         [](C& f) { f.GetEnergyWindowOpenEvent("play_button"); },
         "get_energy_screen_open",
         {{"source", "play_button"}},
         "LC"},
        {"EnergyWindowRewardClickEvent", [](C& f) { f.EnergyWindowRewardClickEvent(); }, "get_energy_reward_click", {}, "LC"},
        {"EnergyWindowRewardReceivedEvent", [](C& f) { f.EnergyWindowRewardReceivedEvent(); }, "get_energy_reward_received", {}, ""},
        {"EnergyWindowPurchaseClickEvent", [](C& f) { f.EnergyWindowPurchaseClickEvent(); }, "get_energy_purchase_click", {}, "LC"},
        {"EnergyWindowPurchaseReceivedEvent", [](C& f) { f.EnergyWindowPurchaseReceivedEvent(); }, "get_energy_purchase_received", {}, ""},
        {"SendShopScreenOpenEvent", [](C& f) { f.SendShopScreenOpenEvent(); }, "shop_screen_open", {}, "CL"},
        {"SendShopWindowOpenEvent", [](C& f) { f.SendShopWindowOpenEvent(); }, "shop_window_open", {{"source", "applaunch"}}, "CL"},
        {"ShopItemClickedEvent",
         [](C& f) { f.ShopItemClickedEvent("coffe_pack"); },
         "shop_item_clicked",
         {{"source", "applaunch"}, {"product", "coffe_pack"}, {"sessionCount", "7"}},
         "CL"},
        {"ShopItemBoughtEvent",
         [](C& f) { f.ShopItemBoughtEvent("pack_1"); },
         "shop_item_bought",
         {{"source", "applaunch"}, {"product", "pack_1"}, {"sessionCount", "7"}},
         "CL"},
        {"DailyRewardReceivedEvent",
         [](C& f) { f.DailyRewardReceivedEvent(CurrenciesType::Diamonds, 25); },
         "daily_reward_received",
         {{"source", "applaunch"}, {"reward_type", "diamonds"}, {"count", "25"}},
         "CL"},
        // A daily item's click is its claim, reported as a shop purchase.
        {"DailyRewardItemClickedEvent",
         [](C& f) { f.DailyRewardItemClickedEvent("daily_coins"); },
         "shop_item_bought",
         {{"source", "applaunch"}, {"product", "daily_coins"}, {"sessionCount", "7"}},
         "CL"},

        {"LevelOpen", [](C& f) { f.LevelOpen(); }, "level_open", {}, "LC"},
        {"LevelFailed", [](C& f) { f.LevelFailed(250); }, "level_failed", {{"max_health", "250"}}, "LC"},
        {"SendLoseScreenOpenEvent", [](C& f) { f.SendLoseScreenOpenEvent(); }, "lose_screen_open", {}, "LC"},
        {"SendReceiveLoseRewardButtonClickEvent",
         [](C& f) { f.SendReceiveLoseRewardButtonClickEvent(); },
         "receive_lose_reward_clicked",
         {},
         "LC"},
        {"SendContinueScreenOpenEvent", [](C& f) { f.SendContinueScreenOpenEvent(); }, "revive_screen_open", {}, "L"},
        {"SendContinueButtonClickEvent", [](C& f) { f.SendContinueButtonClickEvent(); }, "revive_clicked", {}, "LC"},
        {"SendReviveEvent", [](C& f) { f.SendReviveEvent(); }, "revive_game", {}, "LC"},
        {"SendPauseScreenOpenEvent", [](C& f) { f.SendPauseScreenOpenEvent(57.9f); }, "pause_screen_open", {{"health", "57"}}, "L"},
        {"SendPauseScreenContinueEvent", [](C& f) { f.SendPauseScreenContinueEvent(); }, "pause_screen_continue", {}, "L"},
        {"SendPauseScreenSettingsEvent", [](C& f) { f.SendPauseScreenSettingsEvent(); }, "pause_screen_settings", {}, "L"},
        {"SendPauseScreenMainMenuEvent", [](C& f) { f.SendPauseScreenMainMenuEvent(); }, "pause_screen_main_menu", {}, "L"},
        {"SendLoseLiveScreenOpenEvent", [](C& f) { f.SendLoseLiveScreenOpenEvent(); }, "lose_live_screen_open", {}, "L"},
        {"SendLoseLiveScreenCloseEvent", [](C& f) { f.SendLoseLiveScreenCloseEvent(); }, "lose_live_screen_close", {}, "L"},
        {"SendLoseLiveScreenMainMenuEvent", [](C& f) { f.SendLoseLiveScreenMainMenuEvent(); }, "lose_live_screen_menu", {}, "L"},
        {"SendSettingsScreenOpenEvent",
         [](C& f) { f.SendSettingsScreenOpenEvent("menu"); },
         "settings_screen_open",
         {{"source", "menu"}},
         ""},
        {"SendSettingsScreenCloseEvent", [](C& f) { f.SendSettingsScreenCloseEvent(); }, "settings_screen_close", {}, ""},
        {"SendSettingsScreenMusicChangedEvent",
         [](C& f) { f.SendSettingsScreenMusicChangedEvent(true); },
         "settings_screen_music_changed",
         {{"state", "True"}},
         ""},
        {"SendSettingsScreenSoundChangedEvent",
         [](C& f) { f.SendSettingsScreenSoundChangedEvent(false); },
         "settings_screen_sound_changed",
         {{"state", "False"}},
         ""},
        {"SendSettingsScreenHapticChangedEvent",
         [](C& f) { f.SendSettingsScreenHapticChangedEvent(true); },
         "settings_screen_haptic_changed",
         {{"state", "True"}},
         ""},
        {"SessionUpgradeScreenOpen", [](C& f) { f.SessionUpgradeScreenOpen(); }, "session_upgrade_screen_open", {}, "L"},
        {"SessionUpgradeScreenSelectSkill",
         [](C& f) {
             // Each ability's name is followed by a dash, the last one too, so these two give
             // "critical_damage-freeze-". The empty list of the refresh row below gives an empty
             // value, with no dash.
             f.SessionUpgradeScreenSelectSkill(AbilityType::FireBall, 2, {AbilityType::CriticalDamage, AbilityType::Freeze});
         },
         "session_upgrade_screen_select_skill",
         {{"selected_ability", "fireball"}, {"attempt", "2"}, {"available_abilities", "critical_damage-freeze-"}},
         "L"},
        {"SessionUpgradeScreenRefreshClicked",
         [](C& f) { f.SessionUpgradeScreenRefreshClicked("ad", 1, {}); },
         "upgrade_refresh_clicked",
         {{"type", "ad"}, {"attempt", "1"}, {"available_abilities", ""}},
         "L"},
        {"SessionUpgradeScreenRefreshReceived", [](C& f) { f.SessionUpgradeScreenRefreshReceived(); }, "upgrade_refresh_received", {}, ""},
        {"SessionUpgradeAdditionalCellClicked",
         [](C& f) { f.SessionUpgradeAdditionalCellClicked("session_upgrade_screen", "passive"); },
         "upgrade_additional_cell_clicked",
         {{"source", "session_upgrade_screen"}, {"type", "passive"}},
         "L"},
        {"SessionUpgradeAdditionalCellReceived",
         [](C& f) { f.SessionUpgradeAdditionalCellReceived(); },
         "upgrade_additional_cell_received",
         {},
         ""},
        {"ContinueGameWindowContinueClickedEvent",
         [](C& f) { f.ContinueGameWindowContinueClickedEvent(); },
         "continue_game_window_continue_clicked",
         {},
         "L"},
        {"ContinueGameWindowFailedClickedEvent",
         [](C& f) { f.ContinueGameWindowFailedClickedEvent(); },
         "continue_game_window_fail_clicked",
         {},
         "L"},
        {"SpeedUpEnabledEvent", [](C& f) { f.SpeedUpEnabledEvent(); }, "speed_up_enable", {}, "L"},
        {"SpeedUpDisabledEvent", [](C& f) { f.SpeedUpDisabledEvent(); }, "speed_up_disable", {}, "L"},
        {"SpeedUpRewardClickedEvent", [](C& f) { f.SpeedUpRewardClickedEvent(); }, "speed_up_rewarded_clicked", {}, "L"},
        {"SpeedUpRewardReceivedEvent", [](C& f) { f.SpeedUpRewardReceivedEvent(); }, "speed_up_received", {}, "L"},
        {"CurrentFPS", [](C& f) { f.CurrentFPS(45); }, "current_fps", {{"current_fps", "45"}, {"active_time", "0"}}, "L"},
        {"AttackTutorialStartEvent", [](C& f) { f.AttackTutorialStartEvent(); }, "attack_tutorial_start", {}, ""},
        {"AttackTutorialCompletedEvent", [](C& f) { f.AttackTutorialCompletedEvent(); }, "attack_tutorial_completed", {}, ""},
        {"UpgradeTreeTutorialStartEvent", [](C& f) { f.UpgradeTreeTutorialStartEvent(); }, "upgrade_tree_tutorial_start", {}, ""},
        {"UpgradeTreeTutorialTabClickedEvent",
         [](C& f) { f.UpgradeTreeTutorialTabClickedEvent(); },
         "upgrade_tree_tutorial_tap_clicked",
         {},
         ""},
        {"UpgradeTreeTutorialScreenOpenEvent",
         [](C& f) { f.UpgradeTreeTutorialScreenOpenEvent(); },
         "upgrade_tree_tutorial_screen_open",
         {},
         ""},
        {"UpgradeTreeTutorialPopupOpenEvent",
         [](C& f) { f.UpgradeTreeTutorialPopupOpenEvent(); },
         "upgrade_tree_tutorial_popup_open",
         {},
         ""},
        {"UpgradeTreeTutorialAbilityUpgradedEvent",
         [](C& f) { f.UpgradeTreeTutorialAbilityUpgradedEvent(); },
         "upgrade_tree_tutorial_ability_upgraded",
         {},
         ""},
        {"UpgradeTreeTutorialCompletedEvent",
         [](C& f) { f.UpgradeTreeTutorialCompletedEvent(); },
         "upgrade_tree_tutorial_completed",
         {},
         ""},
        {"UpgradeSupportTutorialStartEvent", [](C& f) { f.UpgradeSupportTutorialStartEvent(); }, "upgrade_support_tutorial_start", {}, ""},
        {"UpgradeSupportTutorialTabClickedEvent",
         [](C& f) { f.UpgradeSupportTutorialTabClickedEvent(); },
         "upgrade_support_tutorial_tap_clicked",
         {},
         ""},
        {"UpgradeSupportTutorialScreenOpenEvent",
         [](C& f) { f.UpgradeSupportTutorialScreenOpenEvent(); },
         "upgrade_support_tutorial_screen_open",
         {},
         ""},
        {"UpgradeSupportTutorialAbilityClickedEvent",
         [](C& f) { f.UpgradeSupportTutorialAbilityClickedEvent(); },
         "upgrade_support_tutorial_ability_clicked",
         {},
         ""},
        {"UpgradeSupportTutorialPopupOpenEvent",
         [](C& f) { f.UpgradeSupportTutorialPopupOpenEvent(); },
         "upgrade_support_tutorial_popup_open",
         {},
         ""},
        {"UpgradeSupportTutorialSupportUpgradedEvent",
         [](C& f) { f.UpgradeSupportTutorialSupportUpgradedEvent(); },
         "upgrade_support_tutorial_support_upgraded",
         {},
         ""},
        {"UpgradeSupportTutorialCompletedEvent",
         [](C& f) { f.UpgradeSupportTutorialCompletedEvent(); },
         "upgrade_support_tutorial_completed",
         {},
         ""},
        {"UpgradeGunTutorialStartEvent", [](C& f) { f.UpgradeGunTutorialStartEvent(); }, "upgrade_gun_tutorial_start", {}, ""},
        {"UpgradeGunTutorialTabClickedEvent",
         [](C& f) { f.UpgradeGunTutorialTabClickedEvent(); },
         "upgrade_gun_tutorial_tap_clicked",
         {},
         ""},
        {"UpgradeGunTutorialCharacterScreenOpenEvent",
         [](C& f) { f.UpgradeGunTutorialCharacterScreenOpenEvent(); },
         "upgrade_gun_tutorial_character_screen_open",
         {},
         ""},
        {"UpgradeGunTutorialGunTabClickedEvent",
         [](C& f) { f.UpgradeGunTutorialGunTabClickedEvent(); },
         "upgrade_gun_tutorial_gun_tap_clicked",
         {},
         ""},
        {"UpgradeGunTutorialGunScreenOpenEvent",
         [](C& f) { f.UpgradeGunTutorialGunScreenOpenEvent(); },
         "upgrade_gun_tutorial_gun_screen_open",
         {},
         ""},
        {"UpgradeGunTutorialPopupOpenEvent", [](C& f) { f.UpgradeGunTutorialPopupOpenEvent(); }, "upgrade_gun_tutorial_popup_open", {}, ""},
        {"UpgradeGunTutorialGunUpgradedEvent",
         [](C& f) { f.UpgradeGunTutorialGunUpgradedEvent(); },
         "upgrade_gun_tutorial_gun_upgraded",
         {},
         ""},
        {"UpgradeGunTutorialCompletedEvent", [](C& f) { f.UpgradeGunTutorialCompletedEvent(); }, "upgrade_gun_tutorial_completed", {}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        // The rows share one facade and one file, which keeps the events of the rows before. A row
        // is therefore judged by what it adds: one line, the last.
        const size_t before = Sent().size();
        // The wallet's count grows over the rows in the same way, so only the difference is
        // checked.
        const int asked = wallet->asked;
        row.call(*facade);
        const auto sent = Sent();
        // Fatal, because after a call that sent nothing back() would give the event of an earlier
        // row, or have nothing to give for the first row.
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().first, row.name);
        // Compares the whole list, so a missing, extra or misplaced pair fails. For
        // PlayButtonClickEvent that is five levels pairs and then coins and diamonds.
        EXPECT_EQ(sent.back().second, Expected(row.own, row.reports));
        // A report is taken once per event, and only by the events that carry it.
        EXPECT_EQ(wallet->asked - asked, std::string_view(row.reports).find('C') != std::string_view::npos ? 1 : 0);
    }
    // The second network got one line a row as well. This check has to stay ahead of the next
    // loop, which sends more events.
    EXPECT_EQ(world.Lines(Platform::AnalyticsSecond::File).size(), rows.size());

    // The level-end methods take the levels report they are given, not the current one.
    struct Given {
        // There is no column for the reports in this table: its rows all end in the given levels
        // and then the currencies.
        const char* method;
        std::function<void(C&)> call;
        const char* name;
        Pairs own;
    };
    // The lambdas hold given by reference, so the table must not outlive it. Multipliers are
    // written without needless zeros: 1.5 stays "1.5" and 2.0 becomes "2".
    const std::vector<Given> givenRows{
        {"LevelCompleted", [&](C& f) { f.LevelCompleted(given); }, "level_completed", {}},
        {"WinScreenOpen", [&](C& f) { f.WinScreenOpen(88, given); }, "win_screen_open", {{"health", "88"}}},
        {"WinScreenClaimReward", [&](C& f) { f.WinScreenClaimReward(given); }, "win_screen_claim", {}},
        {"WinScreenClaimDoubleReward",
         [&](C& f) { f.WinScreenClaimDoubleReward(1.5f, given); },
         "win_screen_claim_double",
         {{"multiplier", "1.5"}}},
        {"WinScreenClaimDoubleRewardReceived",
         [&](C& f) { f.WinScreenClaimDoubleRewardReceived(2.0f, given); },
         "win_screen_claim_double_received",
         {{"multiplier", "2"}}},
    };
    for (const Given& row : givenRows) {
        SCOPED_TRACE(row.method);
        row.call(*facade);
        // The event's own pairs, then the levels handed in, then the wallet's balances. Only the
        // levels come from the caller; the controller still takes the currencies itself.
        Pairs expected = row.own;
        expected.insert(expected.end(), givenLevels.begin(), givenLevels.end());
        const Pairs currencies = Currencies();
        expected.insert(expected.end(), currencies.begin(), currencies.end());
        // The number of events is not checked here, but the names in this table differ from each
        // other and from the last row above, so a call that sends nothing leaves the wrong name at
        // the end.
        EXPECT_EQ(Sent().back().first, row.name);
        EXPECT_EQ(Sent().back().second, expected);
    }
}

// The item clicks were designed to report nothing: no event, no log line.
TEST_F(Facade, TheThreeItemClicksSendAndLogNothing) {
    // Drops whatever set-up has logged, so that Count covers the three calls alone.
    world.sdk.record->Clear();
    facade->CharacterClickedEvent(CharacterType::CharacterType01, 1);
    facade->GunClickedEvent(GunsType::Gun01, 1);
    facade->SupportAbilityClickedEvent(AbilityType::Saw, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(world.sdk.record->Count(), 0u);
    // The clicks end before a report is taken, so they cost no wallet request either.
    EXPECT_EQ(wallet->asked, 0);
}

TEST_F(Facade, EverySentEventIsLoggedAsItsTextForm) {
    world.sdk.record->Clear();
    facade->SendPauseScreenOpenEvent(12.5f);
    const auto entries = world.sdk.record->Entries();
    // After the stand-ins' own records of the two sends.
    ASSERT_EQ(entries.size(), 3u);
    // The controller logs after it has sent, which puts its record behind those of the two
    // networks, at index 2.
    EXPECT_EQ(entries[2].level, Platform::LogLevel::Info);
    // 12.5 comes out as 12, as in the sent event, and each pair ends with a line break, the last
    // one too.
    EXPECT_EQ(entries[2].text, "pause_screen_open (PauseScreenOpen) with params:\nhealth: 12\nlevelNumber: 4\n"
                               "levelAttempts: 2\nlevelCurrent: 5\nlevelStage: 3\nlevelMode: main\n");
}

// The menu source and the shop source are stored apart, and each stays until it is set again:
// three shop events in a row carry revive, although the menu source was last set to completed.
TEST_F(Facade, TheMenuAndShopEventsCarryTheSourcesStoredLast) {
    // Nothing has been stored yet, so this one shows the starting value, applaunch.
    facade->MenuOpenEvent();
    facade->SetMenuSource("menu");
    facade->MenuOpenEvent();
    facade->SetMenuSource("completed");
    facade->MenuOpenEvent();
    facade->SetShopSource("revive");
    facade->SendShopWindowOpenEvent();
    facade->ShopItemClickedEvent("coffe_pack");
    facade->DailyRewardReceivedEvent(CurrenciesType::Coins, 50);
    std::vector<std::string> sources;
    for (const auto& [name, pairs] : Sent()) {
        // Works because source is the first pair of each event sent in this test; front() on an
        // event without pairs would be undefined.
        sources.push_back(name + ":" + pairs.front().second);
    }
    EXPECT_EQ(sources, (std::vector<std::string>{"main_screen_open:applaunch", "main_screen_open:menu", "main_screen_open:completed",
                                                 "shop_window_open:revive", "shop_item_clicked:revive", "daily_reward_received:revive"}));
}

// A report that cannot be made or a wallet that fails is logged; the caller goes on and the
// next event still goes out.
TEST_F(Facade, AFailingReportIsLoggedAndDoesNotReachTheCaller) {
    wallet->fail = true;
    // LevelOpen carries both reports, so the wallet's exception stops it before anything is sent.
    // The controller catches it and writes an error record with the method's name and the
    // exception's text.
    EXPECT_NO_THROW(facade->LevelOpen());
    EXPECT_TRUE(world.sdk.record->Contains(Platform::LogLevel::Error, "[AnalyticsController] LevelOpen was not reported"));
    EXPECT_TRUE(world.sdk.record->Contains("wallet broken"));
    EXPECT_NO_THROW(facade->SpeedUpEnabledEvent()); // levels only: still sent
    // Switched off again, so that the failure below can only come from the levels report.
    wallet->fail = false;

    // Before the progression has a record of any pack (an early quit).
    Testing::PacksWorld empty{{1}, {1}};
    // This progression stands on an app data without any pack record, so a levels report cannot be
    // made from it.
    auto fresh = std::make_shared<Core::LevelsGroupsProgressionServant>();
    auto noPacks = std::make_shared<Core::AppData>();
    fresh->Construct(noPacks, empty.provider, empty.random, std::nullopt);
    // Constructs the same object a second time. The facade shares it, so its next report comes
    // from the new progression without the facade being built again.
    levelsReports->Construct(fresh, gameData, levelProgress);
    // The quit comes in through the lifecycle, so the record names the handler, OnLifecycleFired,
    // and not a method that a caller used.
    EXPECT_NO_THROW(lifecycle->OnApplicationQuit());
    EXPECT_TRUE(world.sdk.record->Contains(Platform::LogLevel::Error, "[AnalyticsController] OnLifecycleFired was not reported"));
    EXPECT_NO_THROW(facade->SendSettingsScreenCloseEvent()); // no report: still sent
    std::vector<std::string> names;
    for (const auto& [name, pairs] : Sent()) {
        names.push_back(name);
    }
    // LevelOpen and the quit are missing from the list. The two events that did not need the
    // failing report have arrived, in the order of their calls.
    EXPECT_EQ(names, (std::vector<std::string>{"speed_up_enable", "settings_screen_close"}));
}

// active_time is in whole minutes and away_time in whole seconds, both cut down. The first pause
// comes at 90 s, which gives 1, and 59.9 s away gives 59. The second pause comes at 90 + 59.9 + 5
// = 154.9 s and gives 2, which fits only if the time away counts too, as 95 s would give 1. The
// quit at 157.9 s still gives 2.
TEST_F(Facade, PausesQuitsAndReturnsAreReportedWithWholeMinutesAndSeconds) {
    world.sdk.clock.Advance(TimeSpan::FromSeconds(90));
    lifecycle->OnApplicationFocus(false); // away, but a focus loss alone sends nothing
    // Sends app_paused, though the focus was lost already: the pause is what reports, not the
    // focus.
    lifecycle->OnApplicationPause(true);
    world.sdk.clock.Advance(TimeSpan::FromSeconds(59.9));
    // Sends resumed_game and ends the time away, so the focus that comes back next has nothing
    // left to report.
    lifecycle->OnApplicationPause(false);
    lifecycle->OnApplicationFocus(true); // one return, one span
    world.sdk.clock.Advance(TimeSpan::FromSeconds(5));
    lifecycle->OnApplicationPause(true);
    // The app quits while it is still paused, so these 3 seconds come out as a resumed_game of
    // their own ahead of app_quit.
    world.sdk.clock.Advance(TimeSpan::FromSeconds(3));
    lifecycle->OnApplicationQuit(); // closes the span first
    std::vector<std::string> got;
    for (const auto& [name, pairs] : Sent()) {
        got.push_back(name + " " + pairs.front().first + "=" + pairs.front().second);
        // The time is the first pair, and what follows has to be the levels pairs and nothing
        // else. An event that also carried balances would fail here.
        EXPECT_EQ(Pairs(pairs.begin() + 1, pairs.end()), Levels()) << name;
    }
    EXPECT_EQ(got, (std::vector<std::string>{"app_paused active_time=1", "resumed_game away_time=59", "app_paused active_time=2",
                                             "resumed_game away_time=3", "app_quit active_time=2"}));
}

// The subscriptions end with the facade: a lifecycle that outlives it reaches nothing.
TEST_F(Facade, AGoneFacadeHearsNoMoreLifecycleEvents) {
    // Destroys the controller alone. The lifecycle pointer stays valid, because the scene holds
    // the component.
    facade.reset();
    lifecycle->OnApplicationPause(true);
    lifecycle->OnApplicationPause(false);
    // With a living facade these two calls would have sent app_paused and resumed_game, as the
    // test above shows.
    EXPECT_TRUE(Sent().empty());
}

// The report controller is constructed once and the cases change the data afterwards, so it has to
// read progression, game data and saved stage at each call. A copy taken in Construct would fail
// from the second case on.
TEST(LevelsReport, DescribesTheCurrentPackGroupAndSavedStage) {
    Testing::PacksWorld packs{{2, 3}, {2}};
    auto gameData = std::make_shared<App::GameData>();
    auto levelProgress = std::make_shared<App::LevelProgressData>();
    Core::LevelsReportController reports;
    reports.Construct(packs.progression, gameData, levelProgress);
    struct Case {
        const char* what;
        // Groups passed in the main pack, which has two here: with 2 passed the report moves on to
        // the loop pack.
        int32_t passedMain;
        // Counted from 0, while levelStage counts from 1: index 2 gives 3. With no saved stage the
        // report says stage 1.
        std::optional<int32_t> stage;
        // levelCurrent is this plus one and does not start over with the loop pack: 0 gives 1, 3
        // gives 4 and 7 gives 8.
        int32_t completed;
        Pairs expected;
    };
    // levelNumber belongs to the current pack. The new player has 0; in the second group the
    // passed group's 2 plus stage index 2 give 4; in the loop pack no group is passed yet, so
    // index 1 alone gives 1. levelAttempts is 1 throughout because no case sets it.
    const std::vector<Case> cases{
        {"a new player",
         0,
         std::nullopt,
         0,
         {{"levelNumber", "0"}, {"levelAttempts", "1"}, {"levelCurrent", "1"}, {"levelStage", "1"}, {"levelMode", "main"}}},
        {"second group, saved third stage",
         1,
         2,
         3,
         {{"levelNumber", "4"}, {"levelAttempts", "1"}, {"levelCurrent", "4"}, {"levelStage", "3"}, {"levelMode", "main"}}},
        {"main done: the loop pack",
         2,
         1,
         7,
         {{"levelNumber", "1"}, {"levelAttempts", "1"}, {"levelCurrent", "8"}, {"levelStage", "2"}, {"levelMode", "loop"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets all three inputs, so nothing left from the case before can reach its
        // report. The loop pack's own record is not touched.
        packs.Pack("main").PassedLevelsGroups.Value(c.passedMain);
        levelProgress->CurrentStage = c.stage;
        gameData->MainLevelsCompleted = c.completed;
        EXPECT_EQ(reports.GetLevelsReport().GetParams(), c.expected);
    }
}

} // namespace
