/*
 * Tests spending in-game currency on gun grades, support abilities and talents, and the refunds
 * and recovery around it. Start optionally writes save files, builds the wallet and the shop over
 * the same currency and player data, and runs frames until both are loaded. Tests then set a
 * balance and a progress value directly, call the shop, and check the result, the coins left and
 * the new progress. Progress is the index of the last grade bought, with -1 for a gun that has
 * none, except for talents, where it counts the talents bought.
 */
#include "tests/core/data/DataTestSupport.h"

#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::App;
using Platform::Decimal;
using Veltrane::App::Types::BoughtStatusType;
using Veltrane::App::Types::TalentType;

namespace {

// Returned as a shared pointer because the item data below takes raw pointers to grades. Whoever
// calls this must keep the grade alive for as long as that data is used.
std::shared_ptr<UpgradeConfig> Grade(AbilityType ability, int level, std::vector<InGamePrice> prices) {
    auto config = std::make_shared<UpgradeConfig>();
    config->AbilityType = ability;
    config->AvailableFromLevel = level;
    config->Prices = std::move(prices);
    return config;
}

GunsUpgradeConfig GunGrade(int coins) {
    GunsUpgradeConfig grade;
    grade.Prices = {{CurrenciesType::Coins, coins}};
    return grade;
}

class InGamePurchasingServantTest : public DataTest::DataFolderTest {
protected:
    void Start(const std::string& savedCurrencies = "", const std::string& savedPlayer = "") {
        if (!savedCurrencies.empty()) {
            // The files are written before the data start runs, since that is when they are read.
            Write(File("CurrenciesData"), savedCurrencies);
        }
        if (!savedPlayer.empty()) {
            Write(File("PlayerData"), savedPlayer);
        }
        currencies = start.Add<CurrenciesData>();
        player = start.Add<PlayerData>();
        wallet = std::make_shared<CurrencyServant>();
        wallet->Construct(currencies, player);
        shop = std::make_shared<InGamePurchasingServant>();
        // The shop receives talents as it stands at this moment. A test that sells talents has to
        // fill it before calling Start; the others run with none.
        shop->Construct(nullptr, player, wallet, currencies, talents);
        walletLoad = wallet->Load();
        shopLoad = shop->Load();
        start.Run(Settings("1.0.0", false));
        // Both loads were begun above and need frames to finish. The checks after the loop stop a
        // test whose shop or wallet is not ready.
        for (int i = 0; i < 4; ++i) {
            Frame();
        }
        ASSERT_TRUE(wallet->IsLoaded());
        ASSERT_TRUE(shop->IsLoaded());
        currencies->OnSaveRequested().Subscribe(life, [this](auto*) { ++currencySaves; });
        player->OnSaveRequested().Subscribe(life, [this](auto*) { ++playerSaves; });
    }

    // Replaces the balance outright, past any payment, so a case does not depend on what earlier
    // ones spent.
    void SetCoins(int coins) { wallet->GetCurrencyValue(CurrenciesType::Coins).Value(Decimal(coins)); }
    Decimal Coins() const { return wallet->GetCurrencyValue(CurrenciesType::Coins).Value(); }

    // Gun02 with three grades of 200, 300 and 400 coins; Gun03 without grades.
    GunsEquipmentsConfig Guns() const {
        GunsEquipmentsConfig guns;
        GunConfig first;
        first.GunType = GunsType::Gun01;
        // The indexes are 0, 1 and 2, so a progress of 2 means that every grade is bought.
        first.GunUpgradeConfigs = {GunGrade(200), GunGrade(300), GunGrade(400)};
        GunConfig bare;
        bare.GunType = GunsType::Gun03;
        guns.GunsConfigs = {first, bare};
        return guns;
    }

    DataTest::DataStart start;
    std::shared_ptr<TalentsUpgradeConfig> talents;
    std::shared_ptr<CurrenciesData> currencies;
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<CurrencyServant> wallet;
    std::shared_ptr<InGamePurchasingServant> shop;
    Platform::Task<> walletLoad;
    Platform::Task<> shopLoad;
    int currencySaves = 0;
    int playerSaves = 0;
    Platform::Lifetime life;
};

TEST_F(InGamePurchasingServantTest, GunGradesSellInOrderAtExactlyTheirPriceToAnOwnerOnly) {
    Start();
    const GunsEquipmentsConfig guns = Guns();
    const auto steps = guns.GunsConfigs[0].GetUpgradeConfigs();
    SetCoins(199);
    // From progress -1 the next grade is index 0 at 200 coins. 199 must change nothing, and 200
    // must sell it and leave 0.
    EXPECT_FALSE(shop->TryBuyUpgradeGun(GunsType::Gun01, steps));
    EXPECT_EQ(player->GunsProgress[GunsType::Gun01], -1);
    SetCoins(200);
    EXPECT_TRUE(shop->TryBuyUpgradeGun(GunsType::Gun01, steps));
    EXPECT_EQ(player->GunsProgress[GunsType::Gun01], 0);
    EXPECT_EQ(Coins(), Decimal(0));
    EXPECT_FALSE(currencies->PendingGrant.has_value()) << "the record is cleared once the grade is written";
    // An unowned gun's grade is not sold, whatever the money.
    SetCoins(10000);
    EXPECT_FALSE(shop->TryBuyUpgradeGun(GunsType::Gun02, steps));
    EXPECT_EQ(Coins(), Decimal(10000));
    // A bought gun the progress map lacks starts from -1.
    wallet->AddBoughtGun(GunsType::Gun02);
    player->GunsProgress.erase(GunsType::Gun02);
    // The missing entry is read as -1, so the purchase writes 0 and takes 200 of the 10000 coins.
    EXPECT_TRUE(shop->TryBuyUpgradeGun(GunsType::Gun02, steps));
    EXPECT_EQ(player->GunsProgress[GunsType::Gun02], 0);
    // Past the last grade nothing is sold.
    player->GunsProgress[GunsType::Gun01] = 2;
    // 9800 coins are left, so the refusal comes from the end of the list and not from the price.
    EXPECT_FALSE(shop->TryBuyUpgradeGun(GunsType::Gun01, steps));
}

TEST_F(InGamePurchasingServantTest, StepStatusesFollowProgressAndTheWalletsRule) {
    Start();
    player->GunsProgress[GunsType::Gun01] = 1;
    const GunsUpgradeConfig grade = GunGrade(400);
    struct Case {
        int index;
        int coins;
        BoughtStatusType status;
    };
    // With progress 1, indexes 0 and 1 are bought whatever the balance. Index 2 is next and
    // follows the money: 400 pays for a grade of 400, 399 does not.
    for (const Case& c : {Case{0, 0, BoughtStatusType::Already}, Case{1, 0, BoughtStatusType::Already},
                          Case{2, 400, BoughtStatusType::Ready}, Case{2, 399, BoughtStatusType::Dismiss}}) {
        SCOPED_TRACE(std::to_string(c.index) + " at " + std::to_string(c.coins));
        SetCoins(c.coins);
        EXPECT_EQ(shop->GetUpgradeGunsItemBoughtStatus(GunsType::Gun01, grade, c.index), c.status);
        // The gun's progress says nothing about the character, so no step reads as bought here. In
        // these four cases its status follows the coins alone: Dismiss at 0 and 399, Ready at 400.
        EXPECT_EQ(shop->GetUpgradeCharacterItemBoughtStatus(CharacterType::CharacterType01, grade, c.index),
                  c.index == 2 ? c.status : (c.coins >= 400 ? BoughtStatusType::Ready : BoughtStatusType::Dismiss));
    }
    player->SupportAbilityProgress[AbilityType::FireBall] = 1;
    SetCoins(100000);
    // Index 3 skips index 2, the next after progress 1, so it is dismissed although 100000 coins
    // cover a price of 1. The temporary grade lives until the end of the whole expression, which
    // keeps the raw pointer valid during the call.
    EXPECT_EQ(shop->GetUpgradeSupportItemBoughtStatus({0, Grade(AbilityType::FireBall, 0, {{CurrenciesType::Coins, 1}}).get()}, 3),
              BoughtStatusType::Dismiss);
    // A free price still needs a balance above 0, as every payment does.
    SetCoins(0);
    // Index 2 is the right next step, which leaves the empty balance as the reason for the
    // refusal.
    EXPECT_EQ(shop->GetUpgradeSupportItemBoughtStatus({0, Grade(AbilityType::FireBall, 0, {{CurrenciesType::Coins, 0}}).get()}, 2),
              BoughtStatusType::Dismiss);
}

TEST_F(InGamePurchasingServantTest, SupportLevelsNeedThePlayerLevelAndExactlyTheirPrice) {
    Start();
    auto state = player->PlayerExperienceState.Value();
    // At StageNumber 4 a grade available from level 5 can be bought and one from level 6 cannot,
    // so the levels here count one above the stage number.
    state.StageNumber = 4;
    player->PlayerExperienceState.Value(state);
    player->SupportAbilityProgress[AbilityType::FireBall] = 0;
    const auto first = Grade(AbilityType::FireBall, 1, {{CurrenciesType::Coins, 100}});
    const auto five = Grade(AbilityType::FireBall, 5, {{CurrenciesType::Coins, 300}});
    const auto six = Grade(AbilityType::FireBall, 6, {{CurrenciesType::Coins, 300}});
    // The pairs hold raw pointers, so first, five and six must outlive this object. With progress
    // 0 the next grade is the second pair, from level 5 at 300 coins.
    const UpgradeSupportAbilityItemData toFive({{1, first.get()}, {5, five.get()}, {6, six.get()}});
    // Both are filled by each call, also by one that refuses: result gives the reason, and level
    // the level the next grade asks for.
    PurchasingUpgradeSupportAbilityResult result{};
    int32_t level = 0;

    SetCoins(299);
    EXPECT_FALSE(shop->TryBuyUpgradeSupportAbility(toFive, result, level));
    EXPECT_EQ(result, PurchasingUpgradeSupportAbilityResult::NotEnoughFunds);
    EXPECT_EQ(level, 5);
    SetCoins(300);
    EXPECT_TRUE(shop->TryBuyUpgradeSupportAbility(toFive, result, level));
    EXPECT_EQ(result, PurchasingUpgradeSupportAbilityResult::Success);
    EXPECT_EQ(Coins(), Decimal(0)) << "exactly enough leaves nothing";
    EXPECT_EQ(player->SupportAbilityProgress[AbilityType::FireBall], 1);

    SetCoins(1000);
    EXPECT_FALSE(shop->TryBuyUpgradeSupportAbility(toFive, result, level));
    // The next grade needs level 6. 1000 coins would cover its 300, so the level alone stops it,
    // and nothing is taken.
    EXPECT_EQ(result, PurchasingUpgradeSupportAbilityResult::InsufficientHeroLevel);
    EXPECT_EQ(level, 6);
    EXPECT_EQ(Coins(), Decimal(1000));

    // Progress 2 is the last of the three grades. With no next one the result is None, not a lack
    // of funds or level.
    player->SupportAbilityProgress[AbilityType::FireBall] = 2;
    EXPECT_FALSE(shop->TryBuyUpgradeSupportAbility(toFive, result, level));
    EXPECT_EQ(result, PurchasingUpgradeSupportAbilityResult::None);

    const auto passive = Grade(AbilityType::CriticalDamage, 3, {{CurrenciesType::Coins, 1}});
    // The coins and the level would both do for this ability, yet it is not sold here. The result
    // is None, while level still reports 3.
    EXPECT_FALSE(shop->TryBuyUpgradeSupportAbility(UpgradeSupportAbilityItemData({{3, passive.get()}}), result, level));
    EXPECT_EQ(result, PurchasingUpgradeSupportAbilityResult::None);
    EXPECT_EQ(level, 3);
}

TEST_F(InGamePurchasingServantTest, TalentsSellTheNextOfTheirLineAtItsOwnPriceOnly) {
    // Filled before Start, which hands the pointer to the shop. Two groups of one talent each make
    // a line of two.
    talents = std::make_shared<TalentsUpgradeConfig>();
    UpgradeConfigGroup first;
    first.AbilitiesList = {{Grade(AbilityType::AdditionalDamage, 0, {{CurrenciesType::Coins, 100}})}};
    UpgradeConfigGroup second;
    second.AbilitiesList = {{Grade(AbilityType::AdditionalHealth, 1, {{CurrenciesType::Coins, 150}})}};
    talents->DefaultTalentsUpgradeConfigGroups = {first, second};
    Start();
    SetCoins(1000);
    const std::vector<InGamePrice> hundred{{CurrenciesType::Coins, 100}};
    const std::vector<InGamePrice> hundredFifty{{CurrenciesType::Coins, 150}};
    struct Case {
        const char* name;
        TalentType type;
        std::vector<InGamePrice> prices;
        bool bought;
        int progress;
    };
    // The cases share one player and run in order, so each builds on the progress left by the one
    // before. The fourth offers the right price for the second talent and fails only on its level.
    // Reordering them changes what is next in line.
    const std::vector<Case> cases{
        {"another type pays for nothing", TalentType::None, hundred, false, 0},
        {"not its own price", TalentType::Default, hundredFifty, false, 0},
        {"the first at its price", TalentType::Default, hundred, true, 1},
        {"the second group is above level 0", TalentType::Default, hundredFifty, false, 1},
        {"no special line", TalentType::Special, hundred, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decimal before = Coins();
        EXPECT_EQ(shop->TryBuyTalent(c.type, c.prices), c.bought);
        EXPECT_EQ(player->DefaultTalentsProgress.Value(), c.progress);
        // The one sale in the table costs 100, so each other case must leave the balance as it
        // was.
        EXPECT_EQ(Coins(), c.bought ? before - Decimal(100) : before);
    }
    auto state = player->PlayerExperienceState.Value();
    // The second talent is available from level 1, which this stage number reaches.
    state.StageNumber = 1;
    player->PlayerExperienceState.Value(state);
    EXPECT_TRUE(shop->TryBuyTalent(TalentType::Default, hundredFifty));
    // 750 coins remain after 1000 - 100 - 150, so it is not the money that stops this call.
    EXPECT_FALSE(shop->TryBuyTalent(TalentType::Default, hundredFifty)) << "the line is complete";
    EXPECT_EQ(player->DefaultTalentsProgress.Value(), 2);
}

TEST_F(InGamePurchasingServantTest, ResetsRefundWithTheirProgressAndAnItemWithoutProgressResetsNothing) {
    Start();
    player->GunsProgress[GunsType::Gun01] = 2;
    SetCoins(10);
    // Prices are summed per currency: 100 + 50 coins become 150, and the 5 diamonds stay apart.
    const auto refund = InGamePurchasingServant::GetTotalPrice(
        std::vector<InGamePrice>{{CurrenciesType::Coins, 100}, {CurrenciesType::Diamonds, 5}, {CurrenciesType::Coins, 50}});
    EXPECT_EQ(refund, (InGamePurchasingServant::Totals{{CurrenciesType::Coins, 150}, {CurrenciesType::Diamonds, 5}}));
    EXPECT_TRUE(shop->ResetUpgradeGun(GunsType::Gun01, refund));
    EXPECT_EQ(player->GunsProgress[GunsType::Gun01], -1);
    // The 150 coins of the refund are added to the 10 already held.
    EXPECT_EQ(Coins(), Decimal(160));
    EXPECT_FALSE(currencies->PendingGrant.has_value());

    player->GunsProgress.erase(GunsType::Gun02);
    // Without progress there is nothing to give back. Paying the refund anyway would create coins
    // on each call, so the balance must stay at 160.
    EXPECT_FALSE(shop->ResetUpgradeGun(GunsType::Gun02, refund));
    EXPECT_EQ(Coins(), Decimal(160));
}

TEST_F(InGamePurchasingServantTest, TryBuyPaysBeforeItRunsItsAction) {
    Start();
    SetCoins(500);
    const std::vector<InGamePrice> price{{CurrenciesType::Coins, 500}};
    Decimal seen;
    EXPECT_TRUE(shop->TryBuy(price, [&] { seen = Coins(); }));
    EXPECT_EQ(seen, Decimal(0)) << "the action runs once the money is taken";
    // The first purchase left 0 coins, so the action must not run at all. FAIL returns from the
    // function it stands in, which works here because the lambda returns void.
    EXPECT_FALSE(shop->TryBuy(price, [&] { FAIL() << "nothing was paid"; }));
}

// A kill between the payment and the grant leaves the record; the next start grants what it
// names, and granting it twice is granting it once.
TEST_F(InGamePurchasingServantTest, AStartFinishesAPendingGrant) {
    // The saved state is the one between payment and grant: the balance is already 0, and the
    // record still names the gun and the progress it was paid for.
    Start(R"({"Currencies":[{"$type":"Veltrane.App.CoinsCurrency, Mossgate","Name":"coins","Value":{"Value":0}}],)"
          R"("BoughtGunsType":[1],"PendingGrant":{"Item":"gun","Key":"gun_01","TargetProgress":1}})");
    // Start alone has applied the record. It must not charge again, as there are no coins to take.
    EXPECT_EQ(player->GunsProgress[GunsType::Gun01], 1);
    EXPECT_FALSE(currencies->PendingGrant.has_value());
    const auto saved = Open(File("CurrenciesData"));
    // The record may be absent from the file or written as null; both mean that the next start has
    // nothing to grant.
    EXPECT_TRUE(!saved.contains("PendingGrant") || saved["PendingGrant"].is_null()) << "the cleared record is written";
    // TargetProgress is the value to reach, not a step to add. Applying 1 to a gun already at 1
    // leaves 1, which makes a repeated grant harmless.
    currencies->PendingGrant = PendingGrant{"gun", "gun_01", 1};
    shop->ApplyPendingGrant();
    EXPECT_EQ(player->GunsProgress[GunsType::Gun01], 1);
}

TEST_F(InGamePurchasingServantTest, UpgradeMarksShowAPayableNextGradeOfOwnedGunsOnly) {
    Start();
    const GunsEquipmentsConfig guns = Guns();
    // Both guns stand before their first grade, and 200 coins are exactly the price of index 0.
    // What differs is that Gun03 has no grades to buy.
    player->GunsProgress = {{GunsType::Gun01, -1}, {GunsType::Gun03, -1}};
    wallet->AddBoughtGun(GunsType::Gun03);
    SetCoins(200);
    auto marks = shop->GetGunAvailableUpdates(guns);
    ASSERT_EQ(marks.size(), 2u);
    // The marks come in the order of the config. Gun01 counts as owned by being applied, Gun03 by
    // being bought.
    EXPECT_EQ(marks[0].EquipmentStatusType, EquipmentStatusType::Applied);
    EXPECT_TRUE(marks[0].IsHaveUpdate);
    EXPECT_EQ(marks[1].EquipmentStatusType, EquipmentStatusType::Bought);
    EXPECT_FALSE(marks[1].IsHaveUpdate) << "a gun without grades has no mark";
    player->GunsProgress[GunsType::Gun01] = 2;
    marks = shop->GetGunAvailableUpdates(guns);
    EXPECT_FALSE(marks[0].IsHaveUpdate) << "fully upgraded";
}

} // namespace
