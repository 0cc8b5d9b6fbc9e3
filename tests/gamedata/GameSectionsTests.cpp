#include "gamedata/CurrenciesData.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/TutorialData.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Veltrane::App;
using Veltrane::Core::DataModule;

namespace {

Platform::Json::Value Saved(const DataModule& section) { return Platform::Json::Parse(Platform::Json::ToText(section)); }

} // namespace

TEST(GameSections, NamesAreTheClassNames) {
    const CurrenciesData currencies;
    const TutorialData tutorial;
    const PlayerData player;
    const LevelProgressData progress;
    const GameData game;
    const DataModule* sections[] = {&currencies, &tutorial, &player, &progress, &game};
    const char* names[] = {"CurrenciesData", "TutorialData", "PlayerData", "LevelProgressData", "GameData"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(sections[i]->Name(), names[i]);
    }
}

TEST(GameSections, ANewSectionIsWrittenWithItsNewObjectValues) {
    EXPECT_EQ(Saved(GameData()), Platform::Json::Value::parse(
                                     R"({"SpeedUpBought":{"Value":false},"SpeedUpEndTime":null,"MainLevelsCompleted":0,"Version":null})"));
    EXPECT_EQ(Saved(LevelProgressData()),
              Platform::Json::Value::parse(R"({"ElapsedTime":null,"CurrentStage":null,"Health":null,"IsAdditionalActiveAbilityUnlock":false,)"
                                           R"("IsAdditionalPassiveAbilityUnlock":false,"RewardSeed":null,"Version":null})"));
    EXPECT_EQ(Saved(CurrenciesData())["ShopDailyRewardData"],
              Platform::Json::Value::parse(R"({"LAST_CLAIM_DATE":"0001-01-01T00:00:00","DAILY_REWARDS_CLAIMED":null,"SELECTED_REWARD_INDEX":0})"));
    EXPECT_EQ(Saved(PlayerData())["DefaultTalentsProgress"], Platform::Json::Value::parse(R"({"Value":0})"));
    EXPECT_EQ(Saved(TutorialData()), Platform::Json::Value::parse(R"({"Version":null})"));
}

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
    EXPECT_EQ(game.CurrentLevelNumber(), 1);
    int requests = 0;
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
