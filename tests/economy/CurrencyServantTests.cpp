#include "tests/core/data/DataTestSupport.h"

#include "economy/CurrencyServant.h"
#include "economy/MossgatePurchaseListener.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Veltrane::App;
using Platform::Decimal;

namespace {

class CurrencyServantTest : public DataTest::DataFolderTest {
protected:
    void Frame() {
        scheduler.BeginFrame(1.0 / 60);
        scheduler.RunUpdate();
        scheduler.RunContinuations();
        scheduler.RunLateUpdate();
        scheduler.RunEndOfFrame();
    }

    // A wallet over a saved currencies section, loaded as start-up loads it.
    void Start(const std::string& savedCurrencies) {
        if (!savedCurrencies.empty()) {
            Write(File("CurrenciesData"), savedCurrencies);
        }
        currencies = start.Add<CurrenciesData>();
        player = start.Add<PlayerData>();
        wallet = std::make_shared<CurrencyServant>();
        wallet->Construct(currencies, player);
        // The wallet starts before the data: it waits frame by frame for its section.
        load = wallet->Load();
        Frame();
        EXPECT_FALSE(wallet->IsLoaded());
        start.Run(Settings("1.0.0", false));
        Frame();
        Frame();
        ASSERT_TRUE(wallet->IsLoaded());
        wallet->OnAddCurrencies().Subscribe(life, [this](auto change) { added.push_back(change); });
        wallet->OnSubtractCurrencies().Subscribe(life, [this](auto change) { paid.push_back(change); });
        currencies->OnSaveRequested().Subscribe(life, [this](auto*) { ++saves; });
    }

    static std::string Saved(int coins, int diamonds) {
        return R"({"Currencies":[)"
               R"({"$type":"Veltrane.App.DiamondsCurrency, Mossgate","Name":"diamonds","Value":{"Value":)" + std::to_string(diamonds) + R"(}},)"
               R"({"$type":"Veltrane.App.CoinsCurrency, Mossgate","Name":"coins","Value":{"Value":)" + std::to_string(coins) + R"(}}]})";
    }

    Decimal Balance(CurrenciesType type) const { return wallet->GetCurrencyValue(type).Value(); }

    DataTest::DataStart start;
    std::shared_ptr<CurrenciesData> currencies;
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<CurrencyServant> wallet;
    Platform::Task<> load;
    std::vector<CurrencyServant::CurrencyChange> added;
    std::vector<CurrencyServant::CurrencyChange> paid;
    int saves = 0;
    Platform::Lifetime life;
};

TEST_F(CurrencyServantTest, HoldsTheSavedBalancesInTheSavedOrderSharedWithTheSection) {
    Start(Saved(150, 7));
    EXPECT_EQ(wallet->HeldCurrencies(), (std::vector<CurrenciesType>{CurrenciesType::Diamonds, CurrenciesType::Coins}));
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(150));
    // The same balance object as the section's entry.
    currencies->Currencies[1]->Value().Value(Decimal(3));
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(3));
    try {
        wallet->GetCurrencyValue(CurrenciesType::Scrolls);
        FAIL() << "a kind the save lacks";
    } catch (const Platform::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Can't find Currency for scrolls");
    }
}

TEST_F(CurrencyServantTest, AFreshSaveHoldsEveryKind) {
    Start("");
    EXPECT_EQ(wallet->HeldCurrencies().size(), 7u);
}

TEST_F(CurrencyServantTest, TwoEntriesOfOneKindFailTheLoad) {
    Start(R"({"Currencies":[{"$type":"Veltrane.App.CoinsCurrency, Mossgate","Name":"coins","Value":{"Value":5}},)"
          R"({"$type":"Veltrane.App.CoinsCurrency, Mossgate","Name":"coins","Value":{"Value":6}}]})");
    EXPECT_EQ(wallet->State(), Veltrane::Core::ServantState::Failed);
}

TEST_F(CurrencyServantTest, AddingSavesAndPublishesTheAmountAndRefusesANegativeOne) {
    Start(Saved(20, 0));
    wallet->AddResource(CurrenciesType::Coins, Decimal(5));
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(25));
    EXPECT_EQ(added, (std::vector<CurrencyServant::CurrencyChange>{{CurrenciesType::Coins, Decimal(5)}}));
    EXPECT_EQ(saves, 1);

    wallet->AddResource(CurrenciesType::Coins, Decimal(-30));
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(25));
    EXPECT_EQ(added.size(), 1u);
    EXPECT_EQ(saves, 1);
    EXPECT_THROW(wallet->AddResource(CurrenciesType::Revives, Decimal(1)), Platform::ArgumentException);
}

TEST_F(CurrencyServantTest, PaymentsAreAllOrNothingOverTheSummedPricePerKind) {
    struct Case {
        const char* name;
        std::vector<InGamePrice> prices;
        bool paid;
        int coins, diamonds;
        size_t events;
    };
    const std::vector<Case> cases{
        {"both affordable", {{CurrenciesType::Coins, 15}, {CurrenciesType::Diamonds, 2}}, true, 5, 1, 2},
        {"one unaffordable pays neither", {{CurrenciesType::Coins, 15}, {CurrenciesType::Diamonds, 4}}, false, 20, 3, 0},
        {"one kind twice is summed", {{CurrenciesType::Coins, 15}, {CurrenciesType::Coins, 15}}, false, 20, 3, 0},
        {"one kind twice within the balance", {{CurrenciesType::Coins, 10}, {CurrenciesType::Coins, 10}}, true, 0, 3, 1},
        {"a price of 0 needs a positive balance", {{CurrenciesType::Coins, 0}}, true, 20, 3, 1},
        {"nothing to pay", {}, true, 20, 3, 0},
    };
    Start(Saved(20, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wallet->GetCurrencyValue(CurrenciesType::Coins).Value(Decimal(20));
        wallet->GetCurrencyValue(CurrenciesType::Diamonds).Value(Decimal(3));
        paid.clear();
        const int savesBefore = saves;
        EXPECT_EQ(wallet->TrySubtractCurrencies(c.prices), c.paid);
        EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(c.coins));
        EXPECT_EQ(Balance(CurrenciesType::Diamonds), Decimal(c.diamonds));
        EXPECT_EQ(paid.size(), c.events);
        EXPECT_EQ(saves - savesBefore, c.events > 0 ? 1 : 0);
    }
}

TEST_F(CurrencyServantTest, APriceOfZeroOnAnEmptyBalanceFails) {
    Start(Saved(0, 0));
    const std::vector<InGamePrice> free{{CurrenciesType::Coins, 0}};
    EXPECT_FALSE(wallet->TrySubtractCurrencies(free));
    EXPECT_TRUE(paid.empty());
}

TEST_F(CurrencyServantTest, TheStarterPackRecordsItsGunOnce) {
    Start(Saved(0, 0));
    auto app = std::make_shared<Veltrane::Core::AppData>();
    MossgatePurchaseListener listener;
    listener.Construct(app, wallet);
    using namespace Veltrane::Core::Application::Servants::Purchase;
    const PurchaseProductReport report(PurchaseProductResult::Success,
                                       PurchaseProduct("starter_pack_1", Platform::StoreProductType::NonConsumable, {}, PurchaseType::InApp));
    listener.OnBuyApplied(report);
    const int savesAfterFirst = saves;
    listener.OnBuyApplied(report);
    EXPECT_EQ(std::count(currencies->BoughtGunsType.begin(), currencies->BoughtGunsType.end(), GunsType::Gun02), 1);
    EXPECT_EQ(saves, savesAfterFirst);
}

// Analytics reads the balances as a snapshot in the saved order: later changes do not reach a
// report already made.
TEST_F(CurrencyServantTest, TheCurrenciesReportIsASnapshotInTheSavedOrder) {
    CurrencyServant unloaded;
    EXPECT_TRUE(unloaded.GetCurrenciesReport().GetParams().empty());
    Start(Saved(150, 7));
    const CurrenciesReport report = wallet->GetCurrenciesReport();
    wallet->AddResource(CurrenciesType::Coins, Decimal(5));
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(report.GetParams(), (Pairs{{"diamonds", "7"}, {"coins", "150"}}));
    EXPECT_EQ(wallet->GetCurrenciesReport().GetParams(), (Pairs{{"diamonds", "7"}, {"coins", "155"}}));
}

} // namespace
