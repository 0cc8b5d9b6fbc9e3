// The result windows' reward rows: cells made one by one or at once, each the start of its
// currency's fly-in, and the crediting step that pays a list and queues the fly-ins.
#include "tests/core/support/RunWorld.h"

#include "core/flyin/FlyInTemplates.h"
#include "core/flyin/RefilingServant.h"
#include "core/widgets/UiKit.h"
#include "economy/CurrencyServant.h"
#include "economy/InGameCurrencyRewardItem.h"
#include "economy/RefillingAttractor.h"
#include "flows/level/CreateRefillTransactions.h"
#include "flows/level/InGameRewardsPanel.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "platform/io/DataFolder.h"
#include "platform/json/Json.h"
#include "tests/core/data/DataTestSupport.h"
#include "tests/flows/FlowsTestSupport.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;
using Veltrane::Core::RefilingServant;
using Veltrane::Core::RefillTransaction;
using Veltrane::Core::UiKit;

namespace {

// Runs InGameRewardsPanel and CreateRefillTransactions in a small run world whose frames the tests
// step by hand. RewardsWorld builds the canvas, the spawners root and one RefilingServant, and a
// test calls MakePanel before it fills the panel, since the panel pointer is null until then.
// Crediting puts loaded currency data and a wallet on top, so that a payment, its queued
// transactions and a counter's text can be compared. The two halves meet in the spawner names: a
// cell registers with the servant under the same string that a transaction carries.
std::shared_ptr<IconsConfig> CurrencyIcons() {
    auto icons = std::make_shared<IconsConfig>();
    icons->CurrenciesIconConfigs = FlowsTests::CurrencyIcons();
    return icons;
}

// The members are initialised in the order they are declared: canvas comes from world, and
// spawnersRoot is made under canvas. Moving one above the member it reads would use an object that
// is not yet constructed. The raw pointers stay null until MakePanel fills them, and the bonus
// ones stay null after MakePanel(false).
struct RewardsWorld : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    Platform::RectTransform& spawnersRoot = UiKit::MakeStretched(canvas, "SpawnersRoot");
    std::shared_ptr<RefilingServant> servant = std::make_shared<RefilingServant>();
    std::shared_ptr<IconsConfig> icons = CurrencyIcons();
    InGameRewardsPanel* panel = nullptr;
    Platform::RectTransform* baseRoot = nullptr;
    Platform::RectTransform* bonusRoot = nullptr;
    Platform::GameObject* bonusSection = nullptr;

    // Templates go into this run's prefab registry before a panel exists to fill. A derived
    // fixture that overrides SetUp has to call this one first, because the servant is constructed
    // here.
    void SetUp() override {
        Veltrane::Core::FlyInTemplates::Register(world.Engine().Prefabs());
        InGameCurrencyRewardItem::RegisterTemplate(world.Engine().Prefabs(), Platform::Testing::RunSprites());
        servant->Construct({Platform::Ref<Platform::Transform>(&spawnersRoot)}, world.Engine());
    }
    // A panel with a base section and, when asked, a bonus section.
    void MakePanel(bool withBonus) {
        auto& rect = UiKit::MakeRect(canvas, "Rewards", {900, 600});
        panel = &rect.GetGameObject().AddComponent<InGameRewardsPanel>();
        panel->Construct(icons, servant);
        auto& base = UiKit::MakeRect(rect.GetGameObject(), "Base", {900, 250}, {0, 150});
        // The section starts hidden, so a later check that it is active proves that
        // GenerateRewards switched it on. The bonus section is left as made, and a base fill is
        // expected to hide it.
        base.GetGameObject().SetActive(false);
        panel->_baseRewardsSection = &base.GetGameObject();
        baseRoot = &UiKit::MakeRect(base.GetGameObject(), "Cells", {900, 250});
        panel->_baseRewardsRoot = baseRoot;
        // Each animated cell is followed by this delay, the last one too, so three cells take 3 x
        // 0.25 = 0.75 seconds.
        panel->_spawnDelay = 0.25f;
        if (withBonus) {
            auto& bonus = UiKit::MakeRect(rect.GetGameObject(), "Bonus", {900, 250}, {0, -150});
            bonusSection = &bonus.GetGameObject();
            panel->_bonusRewardsSection = bonusSection;
            bonusRoot = &UiKit::MakeRect(bonus.GetGameObject(), "Cells", {900, 250});
            panel->_bonusRewardsRoot = bonusRoot;
        }
    }
    // Makes a bar counter and registers it with the servant. The place and the label are set
    // before InitializeResource, which is handed the finished target. The label starts empty, so a
    // number that a test reads there was written by the code under test. The label is handed back
    // through count and belongs to its game object.
    RefillingAttractor& Counter(AttractorPlaceType place, Platform::Text*& count) {
        auto& rect = UiKit::MakeRect(canvas, "Counter", {200, 100}, {300, 800});
        count = &UiKit::MakeLabel(rect.GetGameObject(), "", 40.0f, Veltrane::Core::Theme::TitleText, {200, 100});
        auto& target = rect.GetGameObject().AddComponent<RefillingAttractor>();
        target._place = place;
        target._counter = count;
        servant->InitializeResource(target);
        return target;
    }
};

// The order matters: cells, spawner names and transactions are compared by position in this list.
const std::vector<Reward> ThreeRewards{
    {CurrenciesType::Coins, 25}, {CurrenciesType::Experience, 40}, {CurrenciesType::PlayerExperience, 30}};

TEST_F(RewardsWorld, AnimatedCellsPopInOneAfterAnotherAndInstantOnesAtOnce) {
    MakePanel(true);
    // The clock is read before the call because the first cell is already made inside
    // GenerateRewards, before a frame has run.
    const double start = world.Engine().Time().Time();
    Platform::Task<> fill = panel->GenerateRewards(false, ThreeRewards, false);
    EXPECT_TRUE(panel->_baseRewardsSection->ActiveSelf());
    EXPECT_FALSE(bonusSection->ActiveSelf()) << "the bonus section shows only with bonus cells";
    ASSERT_EQ(panel->Cells().size(), 1u) << "one cell, then its delay";
    EXPECT_FLOAT_EQ(panel->Cells()[0]->_root->LocalScale().x, 1.5f) << "it pops from its start scale";
    world.FramesUntil([&] { return panel->Cells().size() == 2; });
    // Time moves in whole frames, so the moments are compared with a tolerance of 0.05 seconds.
    EXPECT_NEAR(world.Engine().Time().Time() - start, 0.25, 0.05);
    ASSERT_TRUE(world.FramesUntil([&] { return fill.IsCompleted(); }));
    EXPECT_NEAR(world.Engine().Time().Time() - start, 0.75, 0.05) << "the task ends after the last delay";
    // The extra frames let the last cell's pop come to rest at scale 1 before the scales are read.
    world.Frames(40);
    std::vector<std::string> names;
    for (const auto& cell : panel->Cells()) {
        EXPECT_EQ(&cell->GetTransform().Parent()->GetGameObject(), &baseRoot->GetGameObject());
        EXPECT_FLOAT_EQ(cell->_root->LocalScale().x, 1.0f);
        EXPECT_FALSE(cell->IsBonus());
        names.push_back(cell->SpawnerName());
    }
    EXPECT_EQ(panel->Cells()[0]->_rewardCountText->GetText(), "25");
    EXPECT_EQ(names, (std::vector<std::string>{"in_game_base_reward_panel-in_game_coins", "in_game_base_reward_panel-in_game_experience",
                                               "in_game_base_reward_panel-in_game_player_experience"}));
    for (const std::string& name : names) {
        EXPECT_TRUE(servant->IsContainsSpawner(name)) << name;
    }

    // A second fill adds to the cells of the first instead of replacing them: three base cells and
    // one bonus cell make four, with the new one at index 3.
    Platform::Task<> bonus = panel->GenerateRewards(true, {{CurrenciesType::Coins, 37}}, true);
    EXPECT_TRUE(bonus.IsCompleted()) << "instant cells need no frame";
    EXPECT_TRUE(bonusSection->ActiveSelf());
    ASSERT_EQ(panel->Cells().size(), 4u);
    InGameCurrencyRewardItem& extra = *panel->Cells()[3];
    EXPECT_EQ(&extra.GetTransform().Parent()->GetGameObject(), &bonusRoot->GetGameObject());
    EXPECT_TRUE(extra.IsBonus());
    EXPECT_FLOAT_EQ(extra._root->LocalScale().x, 1.0f);
    // The bonus cell has a prefix of its own, so coins in both sections give two different spawner
    // names.
    EXPECT_EQ(extra.SpawnerName(), "in_game_extra_reward_panel-in_game_coins");
}

// The fallback changes only the parent: the cells stand under the base root but still report
// themselves as bonus, and the base section is shown for them.
TEST_F(RewardsWorld, ABonusFillWithoutABonusSectionGoesUnderTheBaseRoot) {
    MakePanel(false);
    Platform::Task<> fill = panel->GenerateRewards(true, {{CurrenciesType::Coins, 5}, {CurrenciesType::Experience, 6}}, true);
    EXPECT_TRUE(fill.IsCompleted());
    EXPECT_TRUE(panel->_baseRewardsSection->ActiveSelf());
    ASSERT_EQ(panel->Cells().size(), 2u);
    for (const auto& cell : panel->Cells()) {
        EXPECT_EQ(&cell->GetTransform().Parent()->GetGameObject(), &baseRoot->GetGameObject());
        EXPECT_TRUE(cell->IsBonus());
    }
}

// Energy has no record in the shared icon list. The error does not leave GenerateRewards itself:
// it is kept in the returned task and thrown when Result is read, so FAIL is reached only if
// nothing is thrown.
TEST_F(RewardsWorld, ACurrencyWithoutAnIconFailsWithTheConfigsError) {
    MakePanel(false);
    Platform::Task<> fill = panel->GenerateRewards(false, {{CurrenciesType::Energy, 1}}, true);
    ASSERT_TRUE(fill.IsCompleted());
    EXPECT_TRUE(fill.IsFaulted());
    try {
        fill.Result();
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "Can't find config for energy");
    }
}

TEST_F(RewardsWorld, DestroyingThePanelWhileCellsPopInEndsTheFill) {
    MakePanel(false);
    Platform::Task<> fill = panel->GenerateRewards(false, ThreeRewards, false);
    // Two frames are far shorter than the 0.25 second delay, so the panel is destroyed while the
    // fill is still waiting with cells left to make.
    world.Frames(2);
    panel->GetGameObject().Destroy();
    world.Frames(2);
    EXPECT_TRUE(fill.IsCompleted());
    EXPECT_FALSE(fill.IsCompletedSuccessfully());
}

// Adds the wallet to the rewards world. The data objects are added to data by their initialisers,
// so they are all known before SetUp calls Run.
struct Crediting : RewardsWorld {
    DataTest::DataStart data;
    std::shared_ptr<CurrenciesData> currencies = data.Add<CurrenciesData>();
    std::shared_ptr<PlayerData> player = data.Add<PlayerData>();
    std::shared_ptr<CurrencyServant> wallet = std::make_shared<CurrencyServant>();

    // The order is fixed: the data runs on its folder first, then the wallet is constructed over
    // the data objects and loaded. Balances are set only after the wallet reports itself loaded,
    // which has to happen within five frames.
    void SetUp() override {
        RewardsWorld::SetUp();
        auto settings = std::make_shared<Veltrane::Core::DataSettings>();
        settings->dataDirectory = world.run.Data().Root() / "datas";
        settings->encryptContent = false;
        data.Run(settings);
        wallet->Construct(currencies, player);
        Platform::Task<> load = wallet->Load();
        ASSERT_TRUE(world.FramesUntil([&] { return wallet->IsLoaded(); }, 5));
    }
    void SetBalance(CurrenciesType type, int value) { wallet->GetCurrencyValue(type).Value(Platform::Decimal(value)); }
    // The credit the flows make through the level's end record.
    std::function<void()> Pay(const std::vector<Reward>& rewards, int* calls = nullptr) {
        // The list is captured by copy, so the callback may outlive the caller's vector. The call
        // counter is captured as a pointer and has to live as long as the callback does.
        return [this, rewards, calls] {
            if (calls != nullptr) {
                ++*calls;
            }
            for (const Reward& reward : rewards) {
                wallet->AddResource(reward.CurrenciesType, Platform::Decimal(reward.Quantity));
            }
        };
    }
};

TEST_F(Crediting, FiftyCoinsOnAHundredFlyFromTheBaseCoinsCellCountingAHundredToAHundredAndFifty) {
    // The balances before the payment become the initial counts: coins go from 100 by 50 to 150,
    // player experience from 7 by 30 to 37.
    SetBalance(CurrenciesType::Coins, 100);
    SetBalance(CurrenciesType::PlayerExperience, 7);
    const std::vector<Reward> rewards{{CurrenciesType::Coins, 50}, {CurrenciesType::PlayerExperience, 30}};
    int calls = 0;
    const auto queued = CreateRefillTransactions(rewards, RefillSpawnPlace::InGameBaseRewardPanel, Pay(rewards, &calls), *servant, *wallet,
                                                 icons.get(), Platform::Testing::RunSprites());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(wallet->GetCurrencyValue(CurrenciesType::Coins).Value(), Platform::Decimal(150));
    ASSERT_EQ(queued.size(), 2u);
    // The servant holds the very list that was returned, in the order of the rewards.
    EXPECT_EQ(servant->Transactions(), queued);
    EXPECT_EQ(queued[0]->SpawnerName, "in_game_base_reward_panel-in_game_coins");
    EXPECT_EQ(queued[0]->AttractorName, "in_game_coins");
    EXPECT_EQ(queued[0]->InitialCount, 100);
    EXPECT_EQ(queued[0]->FinishCount(), 150);
    EXPECT_EQ(queued[1]->SpawnerName, "in_game_base_reward_panel-in_game_player_experience");
    EXPECT_EQ(queued[1]->AttractorName, "in_game_player_experience");
    EXPECT_EQ(queued[1]->InitialCount, 7);
    EXPECT_EQ(queued[1]->FinishCount(), 37);

    // Played from the cell to the bar's counter.
    Platform::Text* count = nullptr;
    // The wallet already holds 150 here, yet the new counter shows 100, because the queued
    // transaction holds it at its initial count until the fly-in has played.
    Counter(AttractorPlaceType::InGameTopHudCoins, count);
    EXPECT_EQ(count->GetText(), "100");
    MakePanel(false);
    // Only the coins cell is made, which gives the remaining transaction a spawner of the name it
    // looks for.
    Platform::Task<> fill = panel->GenerateRewards(false, {rewards[0]}, true);
    // No player experience counter here: that one is taken back.
    ASSERT_TRUE(servant->RemoveRefillTransaction(queued[1]));
    Platform::Task<> show = servant->ShowRefillingAsync({});
    ASSERT_TRUE(world.FramesUntil([&] { return show.IsCompleted(); }));
    EXPECT_EQ(count->GetText(), "150");
    EXPECT_TRUE(servant->Transactions().empty());
}

TEST_F(Crediting, AQueuedTransactionTakenBackNeverPlaysAndItsCounterShowsTheBalance) {
    SetBalance(CurrenciesType::Coins, 10);
    Platform::Text* count = nullptr;
    // Here the counter is registered before the payment, unlike in the test above, and it has to
    // stay at 10 while the wallet moves on to 15.
    Counter(AttractorPlaceType::InGameTopHudCoins, count);
    const std::vector<Reward> rewards{{CurrenciesType::Coins, 5}};
    const auto queued = CreateRefillTransactions(rewards, RefillSpawnPlace::InGameBaseRewardPanel, Pay(rewards), *servant, *wallet,
                                                 icons.get(), Platform::Testing::RunSprites());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(count->GetText(), "10") << "counting from the balance before";
    EXPECT_TRUE(servant->RemoveRefillTransaction(queued[0]));
    EXPECT_FALSE(servant->RemoveRefillTransaction(queued[0])) << "once";
    EXPECT_TRUE(servant->Transactions().empty());
    // Taking the transaction back undoes only the display: the payment stands, so the counter
    // jumps to 10 + 5 = 15.
    EXPECT_EQ(count->GetText(), "15");
    Platform::Task<> show = servant->ShowRefillingAsync({});
    ASSERT_TRUE(world.FramesUntil([&] { return show.IsCompleted(); }));
    EXPECT_EQ(servant->RunningSpawnerCount(), 0u);
}

} // namespace
