// A level's end written as one record and interrupted by a kill is completed by the next start
// before anything reads the sections it changes; completing it again changes nothing.
#include "tests/core/data/DataTestSupport.h"

#include "core/data/AppData.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelEndData.h"
#include "gamedata/LevelProgressData.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Veltrane::App;
using DataTest::DataFolderTest;
using Platform::Decimal;

namespace {

// One start over the folder: the sections in the game's binding order, the record last.
struct Start {
    // Has to stay the first member: the initializers below call Add on it, and members are
    // initialised in the order they are declared.
    DataTest::DataStart data;
    std::shared_ptr<CurrenciesData> currencies = data.Add<CurrenciesData>();
    std::shared_ptr<LevelProgressData> progress = data.Add<LevelProgressData>();
    std::shared_ptr<GameData> game = data.Add<GameData>();
    std::shared_ptr<LevelEndData> levelEnd = data.Add<LevelEndData>();

    explicit Start(std::shared_ptr<Veltrane::Core::DataSettings> settings) {
        // The record is given the sections it changes before Run. The tests read those sections as
        // soon as this constructor returns, so a pending record has to be completed by then.
        levelEnd->Construct(data.app, game, progress, currencies);
        data.Run(std::move(settings));
    }
    Veltrane::Core::LevelsGroupsPackData& Main() { return *data.app->LevelsGroupsPackDatas.at("main"); }
    // Returns -1 when there is no coins entry, so a missing currency fails the balance checks
    // instead of passing for an empty purse.
    Decimal Coins() {
        for (const auto& entry : currencies->Currencies) {
            if (entry->Name() == "coins") {
                return entry->Value().Value();
            }
        }
        return Decimal(-1);
    }
};

class LevelEndStart : public DataFolderTest {};

} // namespace

TEST_F(LevelEndStart, ARecordFoundAtStartIsCompletedOnceBeforeAnythingReadsTheSections) {
    {
        // This start lives in its own scope and is gone before the next one is built, so the next
        // start works from what was saved in the data folder.
        Start first(Settings());
        first.data.app->LevelsGroupsPackDatas["main"] = std::make_shared<Veltrane::Core::LevelsGroupsPackData>();
        first.Main().LevelsGroupsCount.Value(30);
        first.data.app->Save();
        first.currencies->Currencies.push_back(std::make_shared<CoinsCurrency>(Decimal(100)));
        first.currencies->Save();
        // Leaves a saved battle behind, so that ClearProgress below has something to clear.
        first.progress->SaveProgress(2, 95.0f, {}, 300.0f, {});
        // A win as the battle writes it; the kill comes before any section reaches its target.
        first.levelEnd->Outcome = LevelEndOutcome::Won;
        first.levelEnd->LevelsCompleted = 1;
        first.levelEnd->Pack = LevelEndPackTargets{"main", 1, 1, 1, {}};
        first.levelEnd->ClearProgress = true;
        // A balance is the final amount and not a reward to add: 100 coins are on disk, and the
        // next start must show 226, not 326.
        first.levelEnd->Balances = {{CurrenciesType::Coins, Decimal(226)}};
        first.levelEnd->SaveNow();
    }
    // The first pass completes the record and the second opens the folder that pass left. Both
    // expect the same numbers, so applying the win again would show up as a second level or group.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start after the kill" : "a start after that");
        Start next(Settings());
        EXPECT_EQ(next.game->MainLevelsCompleted, 1);
        EXPECT_EQ(next.Main().PassedLevelsGroups.Value(), 1);
        EXPECT_EQ(next.Main().CompletedLevelsGroupsCount.Value(), 1);
        EXPECT_FALSE(next.progress->IsHaveProgress());
        EXPECT_EQ(next.Coins(), Decimal(226));
        // None means the record was cleared once its targets were reached.
        EXPECT_EQ(next.levelEnd->Outcome, LevelEndOutcome::None);
    }
}

TEST_F(LevelEndStart, ARecordWhoseTargetsWereReachedBeforeTheKillDoesNotPayTwice) {
    {
        Start first(Settings());
        // The coins already stand at the record's target of 226, so completing the record has to
        // leave them there.
        first.currencies->Currencies.push_back(std::make_shared<CoinsCurrency>(Decimal(226)));
        first.currencies->Save();
        first.game->MainLevelsCompleted = 1;
        first.game->Save();
        // Everything reached its target; the kill came before the record was cleared.
        first.levelEnd->Outcome = LevelEndOutcome::Won;
        first.levelEnd->LevelsCompleted = 1;
        first.levelEnd->Balances = {{CurrenciesType::Coins, Decimal(226)}};
        first.levelEnd->SaveNow();
    }
    Start next(Settings());
    // Still 1: the record sets the level count to its target, where counting the win again would
    // give 2.
    EXPECT_EQ(next.game->MainLevelsCompleted, 1);
    EXPECT_EQ(next.Coins(), Decimal(226));
    EXPECT_EQ(next.levelEnd->Outcome, LevelEndOutcome::None);
}

TEST_F(LevelEndStart, ARevivesOfferStaysForTheBattleToShowAgain) {
    {
        Start first(Settings());
        first.progress->SaveProgress(1, 40.0f, {}, 0.0f, {});
        // Unlike Won, this outcome is not settled by a start: both the offer and the saved battle
        // must still be there afterwards.
        first.levelEnd->Outcome = LevelEndOutcome::FailOffered;
        first.levelEnd->SaveNow();
    }
    Start next(Settings());
    EXPECT_TRUE(next.levelEnd->IsReviveOffered());
    EXPECT_TRUE(next.progress->IsHaveProgress());
}
