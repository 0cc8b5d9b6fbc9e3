/*
 * Checks the game's data sections one at a time, as plain objects with no container, data folder
 * or servant behind them. A section is changed through its fields or methods, then its JSON text
 * is compared or read into another object of the same class. Sections do not write themselves
 * here: they announce a wish to be saved through OnSaveRequested, and the tests subscribe to it to
 * count the requests. CurrenciesData is the one that needs preparation, since its start amounts
 * come from a ResourcesConfig handed to it first.
 */
#include "gamedata/CurrenciesData.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/TutorialData.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace Veltrane::App;
using Veltrane::Core::DataModule;

namespace {

// Takes the section by its base class, so the fields of the derived class must be written even
// when the caller knows only a DataModule.
Platform::Json::Value Saved(const DataModule& section) { return Platform::Json::Parse(Platform::Json::ToText(section)); }

} // namespace

// The names matter beyond display: a section is stored in a file called after it, such as
// GameData.json, so a changed name would no longer lead to a player's existing file.
TEST(GameSections, NamesAreTheClassNames) {
    const CurrenciesData currencies;
    const TutorialData tutorial;
    const PlayerData player;
    const LevelProgressData progress;
    const GameData game;
    const DataModule* sections[] = {&currencies, &tutorial, &player, &progress, &game};
    const char* names[] = {"CurrenciesData", "TutorialData", "PlayerData", "LevelProgressData", "GameData"};
    // The bound must be kept equal to the length of both arrays when a section is added.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(sections[i]->Name(), names[i]);
    }
}

TEST(GameSections, ANewSectionIsWrittenWithItsNewObjectValues) {
    // Whole objects are compared, so a field that is added, dropped or renamed shows up here.
    // Values that are not set are written as null and not left out.
    EXPECT_EQ(Saved(GameData()), Platform::Json::Value::parse(
                                     R"({"SpeedUpBought":{"Value":false},"SpeedUpEndTime":null,"MainLevelsCompleted":0,"Version":null})"));
    EXPECT_EQ(Saved(LevelProgressData()),
              Platform::Json::Value::parse(
                  R"({"ElapsedTime":null,"CurrentStage":null,"Health":null,"ExperienceState":null,)"
                  R"("SupportAbilityProgress":null,"IsAdditionalActiveAbilityUnlock":false,)"
                  R"("IsAdditionalPassiveAbilityUnlock":false,"RewardSeed":null,"OfferedAbilities":null,"Version":null})"));
    EXPECT_EQ(Saved(CurrenciesData())["ShopDailyRewardData"],
              Platform::Json::Value::parse(
                  R"({"LAST_CLAIM_DATE":"0001-01-01T00:00:00","DAILY_REWARDS_CLAIMED":null,"SELECTED_REWARD_INDEX":0})"));
    // The talents counter is an object with a Value inside, not a bare number. Writing it flat
    // would change the format of the save.
    EXPECT_EQ(Saved(PlayerData())["DefaultTalentsProgress"], Platform::Json::Value::parse(R"({"Value":0})"));
    EXPECT_EQ(Saved(TutorialData()), Platform::Json::Value::parse(R"({"CompletedTutorials":[],"Version":null})"));
}

// Zero is a real value for both fields. Stage 0 at 0.0 seconds counts as progress, so the check
// must ask whether they are set, not whether they differ from zero.
TEST(GameSections, ALevelIsInProgressOnlyWithBothStageAndElapsedTime) {
    struct Case {
        std::optional<int32_t> stage;
        std::optional<float> elapsed;
        bool expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, false}, {2, std::nullopt, false}, {std::nullopt, 10.0f, false}, {0, 0.0f, true}, {2, 31.5f, true},
    };
    for (const auto& c : cases) {
        LevelProgressData progress;
        progress.CurrentStage = c.stage;
        progress.ElapsedTime = c.elapsed;
        EXPECT_EQ(progress.IsHaveProgress(), c.expected);
    }
}

TEST(GameSections, TheNextLevelFollowsTheLevelsWon) {
    GameData game;
    // The current level is the number of levels won plus one: none won gives level 1, two won give
    // level 3.
    EXPECT_EQ(game.CurrentLevelNumber(), 1);
    int requests = 0;
    // The handler receives the section that asks, which lets one listener serve many sections.
    auto subscription = game.OnSaveRequested().Subscribe([&](DataModule* section) {
        EXPECT_EQ(section, &game);
        ++requests;
    });
    game.IncreaseLevelNumber();
    game.IncreaseLevelNumber();
    EXPECT_EQ(game.MainLevelsCompleted, 2);
    EXPECT_EQ(game.CurrentLevelNumber(), 3);
    EXPECT_EQ(requests, 2);
}

namespace {

// Subscribes just before the change and lets go on return, so only requests made during that
// change are counted. The subscription is declared after the counter it refers to and is therefore
// destroyed before it.
int CountSaves(DataModule& section, const std::function<void()>& change) {
    int saves = 0;
    Platform::Disposable counter = section.OnSaveRequested().Subscribe([&](DataModule*) { ++saves; });
    change();
    return saves;
}

} // namespace

TEST(GameSections, AFreshWalletOwnsTheFirstSkinAndGunAndEveryCurrencyAtItsStartAmount) {
    auto config = std::make_shared<ResourcesConfig>(Platform::Json::FromText<ResourcesConfig>(
        R"({"_defaultResourceData":[{"_type":100,"_value":250},{"_type":101,"_value":5},{"_type":200,"_value":2}],)"
        R"("LivesData":{"_type":400,"_value":5}})"));
    CurrenciesData wallet;
    // The config has to be in place before the defaults are set, as the amounts are taken from it.
    wallet.Construct(config);
    wallet.SetCustomDefaultValues();
    EXPECT_EQ(wallet.BoughtCharactersTypes, (std::vector<CharacterType>{CharacterType::CharacterType01}));
    EXPECT_EQ(wallet.BoughtGunsType, (std::vector<GunsType>{GunsType::Gun01}));
    std::vector<std::pair<std::string, Platform::Decimal>> amounts;
    for (const auto& currency : wallet.Currencies) {
        amounts.emplace_back(std::string(currency->Name()), currency->Value().Value());
    }
    // Every currency gets an entry, and those without a configured amount, such as scrolls, start
    // at 0. Energy takes its 5 from LivesData. The checks below rely on this order: index 2 is
    // energy and index 6 is scrolls.
    const std::vector<std::pair<std::string, Platform::Decimal>> expected = {
        {"coins", 250}, {"diamonds", 5}, {"energy", 5}, {"experience", 0}, {"player_experience", 0}, {"revives", 2}, {"scrolls", 0}};
    EXPECT_EQ(amounts, expected);

    // Each entry carries its class's name and reads back as that class, whatever "Name" says.
    Platform::Json::Value saved = Saved(wallet);
    EXPECT_EQ(saved["Currencies"][2]["$type"], "Veltrane.App.EnergyCurrency, Mossgate");
    // The name is falsified while "$type" stays, and the entry still has to come back as coins.
    saved["Currencies"][0]["Name"] = "diamonds";
    CurrenciesData read;
    Platform::Json::Populate(static_cast<DataModule&>(read), saved.dump());
    ASSERT_EQ(read.Currencies.size(), 7u);
    EXPECT_EQ(read.Currencies[0]->Name(), "coins");
    EXPECT_NE(dynamic_cast<EnergyCurrency*>(read.Currencies[2].get()), nullptr);
    EXPECT_EQ(read.Currencies[6]->Value().Value(), Platform::Decimal(0));

    // GameData is a real class of the game but not a currency. Reading must throw and not put a
    // foreign object into the list.
    saved["Currencies"][0]["$type"] = "Veltrane.App.GameData, Mossgate";
    CurrenciesData refused;
    EXPECT_ANY_THROW(Platform::Json::Populate(static_cast<DataModule&>(refused), saved.dump()));
}

TEST(GameSections, SavedMapsMergeIntoTheFirstGunAndSkin) {
    PlayerData player;
    // The text names only gun_02. Reading adds it to the map a new section already has, so gun_01
    // keeps its -1, and the skins, which the text does not mention, keep theirs.
    Platform::Json::Populate(static_cast<DataModule&>(player), R"({"GunsProgress":{"gun_02":3},"CurrentGunType":2})");
    EXPECT_EQ(player.GunsProgress, (std::map<GunsType, int32_t>{{GunsType::Gun01, -1}, {GunsType::Gun02, 3}}));
    EXPECT_EQ(player.CharacterSkinEquipmentProgress.at(CharacterType::CharacterType01), -1);
    EXPECT_EQ(player.CurrentGunType, GunsType::Gun02);
    EXPECT_EQ(Saved(PlayerData())["PlayerExperienceState"]["Value"], Platform::Json::Value::parse(R"({"StageNumber":0,"ExpCount":0})"));
}

TEST(GameSections, BattleProgressStoresCopiesKeepsUnlocksAndClearsWhole) {
    LevelProgressData progress;
    // Set before the save because SaveProgress takes neither the unlocks nor the reward seed as an
    // argument and must leave both as they are.
    progress.IsAdditionalActiveAbilityUnlock = true;
    progress.RewardSeed = 42;
    InGameExperienceState experience{2, 30};
    SessionAbilityGrades abilities{{AbilityType::Saw, 2}};
    EXPECT_EQ(CountSaves(progress, [&] { progress.SaveProgress(1, 12.5f, experience, 80.0f, abilities); }), 1);
    // The caller's objects go on changing during a battle. Had the section kept references to
    // them, the next two checks would see 99 and the extra ability.
    experience.ExpCount = 99;
    abilities[AbilityType::Freeze] = 1;
    EXPECT_EQ(progress.ExperienceState, (InGameExperienceState{2, 30}));
    EXPECT_EQ(progress.SupportAbilityProgress, (SessionAbilityGrades{{AbilityType::Saw, 2}}));
    EXPECT_TRUE(progress.IsHaveProgress());
    EXPECT_TRUE(progress.IsAdditionalActiveAbilityUnlock);
    EXPECT_EQ(progress.RewardSeed, 42);

    // Several fields are reset, yet only one save may be requested.
    EXPECT_EQ(CountSaves(progress, [&] { progress.Clear(); }), 1);
    EXPECT_FALSE(progress.IsHaveProgress());
    EXPECT_FALSE(progress.IsAdditionalActiveAbilityUnlock);
    EXPECT_FALSE(progress.RewardSeed.has_value());
    EXPECT_FALSE(progress.SupportAbilityProgress.has_value());
}

TEST(GameSections, TheBattleAbilitiesKeepTheOrderTheyWereGainedInAndAnOlderSaveReadsInItsOwn) {
    LevelProgressData progress;
    // The order saw, critical_damage, blast_wave differs from the type order of the older save
    // below, so sorting on the way out would be noticed.
    progress.SaveProgress(0, 1.0f, InGameExperienceState{}, 100.0f,
                          {{AbilityType::Saw, 2}, {AbilityType::CriticalDamage, 1}, {AbilityType::BlastWave, 1}});
    const Platform::Json::Value saved = Saved(progress)["SupportAbilityProgress"];
    std::vector<std::string> keys;
    for (const auto& [key, grade] : saved.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"saw", "critical_damage", "blast_wave"}));
    LevelProgressData read;
    Platform::Json::Populate(static_cast<DataModule&>(read), Platform::Json::ToText(progress));
    ASSERT_TRUE(read.SupportAbilityProgress.has_value());
    EXPECT_EQ(*read.SupportAbilityProgress, *progress.SupportAbilityProgress);

    // A save of the older build, written in type order: read as it stands, grades and all.
    LevelProgressData old;
    Platform::Json::Populate(
        static_cast<DataModule&>(old),
        R"({"CurrentStage":1,"ElapsedTime":40.5,"SupportAbilityProgress":{"blast_wave":1,"saw":2,"critical_damage":1}})");
    ASSERT_TRUE(old.SupportAbilityProgress.has_value());
    EXPECT_EQ(*old.SupportAbilityProgress,
              (SessionAbilityGrades{{AbilityType::BlastWave, 1}, {AbilityType::Saw, 2}, {AbilityType::CriticalDamage, 1}}));
    EXPECT_TRUE(old.IsHaveProgress());
}

TEST(GameSections, ATutorialIsCompletedAndSavedOnce) {
    TutorialData tutorial;
    EXPECT_EQ(CountSaves(tutorial, [&] { tutorial.SetComplete(TutorialType::AttackTutorial); }), 1);
    // Completing the same tutorial again neither asks for a save nor adds a second entry.
    EXPECT_EQ(CountSaves(tutorial, [&] { tutorial.SetComplete(TutorialType::AttackTutorial); }), 0);
    EXPECT_EQ(tutorial.CompletedTutorials, (std::vector<TutorialType>{TutorialType::AttackTutorial}));
}
