/*
 * Runs the wallet, the purchase handler, the purchase listener and the currency helpers against a
 * currencies section kept in a test data folder. Start writes that section, builds the wallet and
 * lets it load; afterwards a test sets balances, calls the wallet and compares the balances with
 * the changes and save requests the fixture has collected. In the purchase tests a report enters
 * the listener, the handler credits its payouts through the wallet, and both the balances and the
 * transaction ids end up in the same section. A test that needs a resources config has to assign
 * it before Start, and GetCurrencyValue works only on a loaded wallet.
 */
#include "tests/core/data/DataTestSupport.h"

#include "economy/CurrencyExtension.h"
#include "economy/CurrencyServant.h"
#include "economy/MossgatePurchaseListener.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "platform/base/Exceptions.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::App;
using Platform::Decimal;

namespace {

// Tests look at both sides: what the wallet answers and what the section objects hold. The
// Lifetime is the last member, so it is destroyed first, ahead of the vectors and the counter that
// the subscribed lambdas write to.
class CurrencyServantTest : public DataTest::DataFolderTest {
protected:
    // A wallet over a saved currencies section, loaded as start-up loads it.
    void Start(const std::string& savedCurrencies) {
        // With an empty argument no file is written, so the section has to come up from its own
        // defaults.
        if (!savedCurrencies.empty()) {
            Write(File("CurrenciesData"), savedCurrencies);
        }
        // The wallet gets the same section objects that the start run loads, which is why a test
        // can read a result from currencies or player directly.
        currencies = start.Add<CurrenciesData>();
        player = start.Add<PlayerData>();
        wallet = std::make_shared<CurrencyServant>();
        // resources is still null here unless the test assigned it before calling Start, so the
        // wallet has to load without a config as well.
        wallet->Construct(currencies, player, resources);
        // The wallet starts before the data: it waits frame by frame for its section.
        load = wallet->Load();
        // A frame passes before any data is loaded; the wallet must still be waiting after it, not
        // finish over an unloaded section.
        Frame();
        EXPECT_FALSE(wallet->IsLoaded());
        // This run loads the sections. The two frames after it let the waiting load task notice
        // that and finish.
        start.Run(Settings("1.0.0", false));
        Frame();
        Frame();
        // A failed ASSERT returns from Start alone, not from the calling test, and it compiles
        // only because Start returns void.
        ASSERT_TRUE(wallet->IsLoaded());
        // The subscriptions are made after loading, so a save caused by repairing the section is
        // not counted in saves.
        wallet->OnAddCurrencies().Subscribe(life, [this](auto change) { added.push_back(change); });
        wallet->OnSubtractCurrencies().Subscribe(life, [this](auto change) { paid.push_back(change); });
        currencies->OnSaveRequested().Subscribe(life, [this](auto*) { ++saves; });
    }

    // The arguments are coins, then diamonds, but the text holds diamonds first: Saved(150, 7)
    // gives entry 0 as diamonds 7 and entry 1 as coins 150. The order tests depend on this. The
    // other kinds are left out, so loading has to add them.
    static std::string Saved(int coins, int diamonds) {
        return R"({"Currencies":[)"
               R"({"$type":"Veltrane.App.DiamondsCurrency, Mossgate","Name":"diamonds","Value":{"Value":)" +
               std::to_string(diamonds) +
               R"(}},)"
               R"({"$type":"Veltrane.App.CoinsCurrency, Mossgate","Name":"coins","Value":{"Value":)" +
               std::to_string(coins) + R"(}}]})";
    }

    // Reads the live balance at each call. GetCurrencyValue throws for a kind the wallet does not
    // hold, so this is for use after Start.
    Decimal Balance(CurrenciesType type) const { return wallet->GetCurrencyValue(type).Value(); }

    DataTest::DataStart start;
    std::shared_ptr<CurrenciesData> currencies;
    // The character in use is kept here, while the lists of bought guns and characters are in the
    // currencies section.
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<CurrencyServant> wallet;
    std::shared_ptr<ResourcesConfig> resources;
    Platform::Task<> load;
    // The two lists share a type but not a meaning. added carries the amount put in: 5 added to 20
    // gives (Coins, 5). paid carries the balance that is left: 5 paid out of 20 gives (Coins, 15).
    std::vector<CurrencyServant::CurrencyChange> added;
    std::vector<CurrencyServant::CurrencyChange> paid;
    // Counts save requests of the currencies section from the end of Start on; tests compare
    // differences around a call.
    int saves = 0;
    Platform::Lifetime life;
};

TEST_F(CurrencyServantTest, HoldsTheSavedBalancesInTheSavedOrderSharedWithTheSection) {
    Start(Saved(150, 7));
    const auto held = wallet->HeldCurrencies();
    // At least two, not exactly two: kinds missing from the save are added behind the saved ones.
    ASSERT_GE(held.size(), 2u);
    EXPECT_EQ(held[0], CurrenciesType::Diamonds);
    EXPECT_EQ(held[1], CurrenciesType::Coins);
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(150));
    // The same balance object as the section's entry.
    currencies->Currencies[1]->Value().Value(Decimal(3));
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(3));
    // A wallet that was never loaded holds no kinds, so the lookup throws instead of handing back
    // a zero balance. The try block is used because the message, with the kind's lowercase name,
    // is checked too.
    CurrencyServant unloaded;
    try {
        unloaded.GetCurrencyValue(CurrenciesType::Scrolls);
        FAIL() << "a wallet that has not loaded";
    } catch (const Platform::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Can't find Currency for scrolls");
    }
}

TEST_F(CurrencyServantTest, AFreshSaveHoldsEveryKind) {
    Start("");
    // Seven is coins plus the six kinds listed in the next test; None is not a kind that is held.
    EXPECT_EQ(wallet->HeldCurrencies().size(), 7u);
}

// A damaged save neither fails the wallet nor leaves a kind out: a second entry of a kind is
// dropped (the first is the balance the game showed) and a missing kind starts at its start
// amount, which a new save would have given it; the repaired section is written.
TEST_F(CurrencyServantTest, ASaveWithTwoEntriesOfOneKindKeepsTheFirstAndAMissingKindStartsAtItsStartAmount) {
    // The config supplies the start amounts for kinds the save lacks: diamonds get 20 from the
    // default list, and energy gets its 5 from LivesData, as no default entry has that value.
    auto config = std::make_shared<ResourcesConfig>(Platform::Json::FromText<ResourcesConfig>(
        R"({"LivesData":{"_type":400,"_value":5,"RestoreTimeSec":1800,"StartFromLevel":12,"MaxLivesCount":5},)"
        R"("_defaultResourceData":[{"_type":100,"_value":150},{"_type":101,"_value":20}]})"));
    // Has to come before Start, which hands the pointer to the wallet's Construct.
    resources = config;
    // Coins appear twice, with 5 and then 6, and no other kind is present, so this one save
    // exercises both repairs.
    Start(R"({"Currencies":[{"$type":"Veltrane.App.CoinsCurrency, Mossgate","Name":"coins","Value":{"Value":5}},)"
          R"({"$type":"Veltrane.App.CoinsCurrency, Mossgate","Name":"coins","Value":{"Value":6}}]})");
    EXPECT_EQ(wallet->State(), Veltrane::Core::ServantState::Ready);
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(5));
    struct Case {
        CurrenciesType kind;
        int balance;
    };
    // Kinds for which the config gives no amount start at 0 and are still held.
    for (const Case& c :
         {Case{CurrenciesType::Diamonds, 20}, Case{CurrenciesType::Energy, 5}, Case{CurrenciesType::Scrolls, 0},
          Case{CurrenciesType::Revives, 0}, Case{CurrenciesType::Experience, 0}, Case{CurrenciesType::PlayerExperience, 0}}) {
        SCOPED_TRACE(Platform::Enums::ToString(c.kind));
        EXPECT_EQ(Balance(c.kind), Decimal(c.balance));
    }
    EXPECT_EQ(wallet->HeldCurrencies().size(), 7u);
    // The section is repaired along with the wallet: two saved entries, less one duplicate, plus
    // six missing kinds, makes seven.
    EXPECT_EQ(currencies->Currencies.size(), 7u);
    // The typed lookup answers null when the entry of that kind has another class; it does not
    // throw as GetCurrencyValue does for a kind that is not held.
    ASSERT_NE(wallet->GetCurrency<EnergyCurrency>(CurrenciesType::Energy), nullptr);
    EXPECT_EQ(wallet->GetCurrency<CoinsCurrency>(CurrenciesType::Energy), nullptr);
    // The test has asked for no save, so the write must come from loading. The text saved above
    // contains no diamonds, which makes that name a proof of the rewrite.
    const std::string saved = Read(File("CurrenciesData"));
    EXPECT_NE(saved.find("diamonds"), std::string::npos) << "the repaired section is written";
}

TEST_F(CurrencyServantTest, AddingSavesAndPublishesTheAmountAndRefusesANegativeOne) {
    Start(Saved(20, 0));
    wallet->AddResource(CurrenciesType::Coins, Decimal(5));
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(25));
    EXPECT_EQ(added, (std::vector<CurrencyServant::CurrencyChange>{{CurrenciesType::Coins, Decimal(5)}}));
    EXPECT_EQ(saves, 1);

    // A negative amount is ignored without an exception. Were it applied, 25 would become -5;
    // taking money out has to go through the subtract calls, which check the balance.
    wallet->AddResource(CurrenciesType::Coins, Decimal(-30));
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(25));
    EXPECT_EQ(added.size(), 1u);
    EXPECT_EQ(saves, 1);
}

TEST_F(CurrencyServantTest, PaymentsAreAllOrNothingOverTheSummedPricePerKind) {
    struct Case {
        const char* name;
        std::vector<InGamePrice> prices;
        bool paid;
        int coins, diamonds;
        // Counts kinds paid, not price lines: two coin prices of 10 raise one event.
        size_t events;
    };
    // Each case starts from 20 coins and 3 diamonds. Two prices of 15 coins are each covered by 20
    // but their sum of 30 is not, so checking line by line would pass wrongly. A price of 0
    // changes no balance yet still counts as a payment, with an event and a save, while an empty
    // list succeeds with neither.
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
        // The balances are set on the value itself because AddResource would raise an event and a
        // save of its own. One wallet serves all cases, so both kinds are set again each time.
        wallet->GetCurrencyValue(CurrenciesType::Coins).Value(Decimal(20));
        wallet->GetCurrencyValue(CurrenciesType::Diamonds).Value(Decimal(3));
        paid.clear();
        // Taken after the balances are reset, so the difference below belongs to the payment
        // alone.
        const int savesBefore = saves;
        EXPECT_EQ(wallet->TrySubtractCurrencies(c.prices), c.paid);
        EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(c.coins));
        EXPECT_EQ(Balance(CurrenciesType::Diamonds), Decimal(c.diamonds));
        EXPECT_EQ(paid.size(), c.events);
        // A payment saves once however many kinds it covers; a refused or empty one does not save.
        EXPECT_EQ(saves - savesBefore, c.events > 0 ? 1 : 0);
    }
}

TEST_F(CurrencyServantTest, APriceOfZeroOnAnEmptyBalanceFails) {
    Start(Saved(0, 0));
    const std::vector<InGamePrice> free{{CurrenciesType::Coins, 0}};
    // A listed price needs a balance above zero, even when the price is 0. This differs from an
    // empty price list, which succeeds whatever the balance.
    EXPECT_FALSE(wallet->TrySubtractCurrencies(free));
    EXPECT_TRUE(paid.empty());
}

TEST_F(CurrencyServantTest, TheStarterPackRecordsItsGunOnce) {
    Start(Saved(0, 0));
    auto app = std::make_shared<Veltrane::Core::AppData>();
    auto handler = std::make_shared<MossgatePurchaseHandler>();
    handler->Construct(wallet);
    MossgatePurchaseListener listener;
    listener.Construct(app, wallet, handler, currencies);
    using namespace Veltrane::Core::Application::Servants::Purchase;
    // The owned product's second answer has no transaction behind it.
    const PurchaseProductReport report(
        PurchaseProductResult::Success,
        PurchaseProduct("starter_pack_1", Platform::StoreProductType::NonConsumable, {}, PurchaseType::InApp));
    // The product has no payouts and the report carries no transaction id, yet the gun is
    // recorded: that step depends on the product, unlike crediting, which needs an id.
    listener.OnBuyApplied(report);
    // Taken between the two calls so that it catches a save made by the second, which finds the
    // gun already in the list.
    const int savesAfterFirst = saves;
    listener.OnBuyApplied(report);
    EXPECT_EQ(std::count(currencies->BoughtGunsType.begin(), currencies->BoughtGunsType.end(), GunsType::Gun02), 1);
    EXPECT_EQ(saves, savesAfterFirst);
}

// A store transaction pays once: its payouts and its id reach the disk before the listener
// returns, and the same transaction delivered again (after a kill, at start, restored) or an
// answer with no transaction behind it credits nothing.
TEST_F(CurrencyServantTest, AStoreTransactionIsCreditedOnceWithItsIdWrittenAtOnce) {
    Start(Saved(100, 5));
    auto app = std::make_shared<Veltrane::Core::AppData>();
    auto handler = std::make_shared<MossgatePurchaseHandler>();
    handler->Construct(wallet);
    std::vector<IPurchaseHandler::Credited> published;
    handler->OnPurchasedProducts().Subscribe(life, [&](const IPurchaseHandler::Credited& list) { published.push_back(list); });
    MossgatePurchaseListener listener;
    listener.Construct(app, wallet, handler, currencies);
    std::vector<std::string> announced;
    // The listener's own event is watched apart from the handler's: the handler publishes what was
    // credited, the listener announces each delivery.
    listener.OnBoughtProduct().Subscribe(life, [&](const auto& report) { announced.push_back(report.TransactionId); });
    using namespace Veltrane::Core::Application::Servants::Purchase;
    const PurchaseProduct pack("pack_1", Platform::StoreProductType::Consumable, {{"coins", 8000}, {"diamonds", 120}}, PurchaseType::InApp);

    // First delivery: 100 + 8000 coins is 8100 and 5 + 120 diamonds is 125.
    listener.OnBuyApplied(PurchaseProductReport(PurchaseProductResult::Success, pack, "T-1"));
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(8100));
    EXPECT_EQ(Balance(CurrenciesType::Diamonds), Decimal(125));
    // No frame runs between the purchase and this read, so a write put off to a later frame would
    // fail here. The id and the new balance are looked for in the same file, as losing either one
    // would break the once-only rule after a restart.
    const std::string onDisk = Read(File("CurrenciesData"));
    EXPECT_NE(onDisk.find("\"T-1\""), std::string::npos);
    EXPECT_NE(onDisk.find("8100"), std::string::npos);

    // First the known id, then a report without an id. Neither may change the balances.
    listener.OnBuyApplied(PurchaseProductReport(PurchaseProductResult::Success, pack, "T-1"));
    listener.OnBuyApplied(PurchaseProductReport(PurchaseProductResult::Success, pack));
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(8100));
    EXPECT_EQ(Balance(CurrenciesType::Diamonds), Decimal(125));
    // The handler publishes once for the three deliveries, with both payouts in a single list, so
    // its subscribers see only real credits.
    EXPECT_EQ(published, (std::vector<IPurchaseHandler::Credited>{{{"coins", 8000.0}, {"diamonds", 120.0}}}));
    // Every delivery is still announced, so the shop drops a bought offer.
    EXPECT_EQ(announced, (std::vector<std::string>{"T-1", "T-1", ""}));

    // The transaction id decides, not the product: the same pack under a new id is credited again,
    // 8100 + 8000 = 16100.
    listener.OnBuyApplied(PurchaseProductReport(PurchaseProductResult::Success, pack, "T-2"));
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(16100));
}

TEST_F(CurrencyServantTest, TheCreditedTransactionsKeepTheLatestSixtyFour) {
    Start(Saved(0, 0));
    auto handler = std::make_shared<MossgatePurchaseHandler>();
    handler->Construct(wallet);
    MossgatePurchaseListener listener;
    listener.Construct(std::make_shared<Veltrane::Core::AppData>(), wallet, handler, currencies);
    using namespace Veltrane::Core::Application::Servants::Purchase;
    const PurchaseProduct pack("coffe_pack", Platform::StoreProductType::Consumable, {{"coins", 1}}, PurchaseType::InApp);
    // Seventy different ids go in and 64 stay, so the six oldest, T-0 to T-5, are dropped from the
    // front and T-6 becomes the first.
    for (int i = 0; i < 70; ++i) {
        listener.OnBuyApplied(PurchaseProductReport(PurchaseProductResult::Success, pack, "T-" + std::to_string(i)));
    }
    ASSERT_EQ(currencies->CreditedTransactions.size(), 64u);
    EXPECT_EQ(currencies->CreditedTransactions.front(), "T-6");
    EXPECT_EQ(currencies->CreditedTransactions.back(), "T-69");
    // Trimming the id list leaves the balance alone: all seventy purchases of one coin were
    // credited.
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(70));
}

// Amounts are truncated; a product whose payouts name a kind the wallet does not know is refused
// whole, before anything is credited.
TEST_F(CurrencyServantTest, ThePurchaseHandlerCreditsEveryPayoutOrNone) {
    using Veltrane::Core::Application::Servants::Purchase::ProductDef;
    struct Case {
        const char* name;
        std::vector<ProductDef> payouts;
        int coins;
        int diamonds;
        // The amounts subscribers receive, after truncation, in the order of the payouts.
        std::vector<std::pair<std::string, double>> published;
        bool refused;
    };
    // 2.9 coins credit 2, not 3, and 2.0 is also what is published, so subscribers never see more
    // than was paid out. An empty payout list still publishes an empty list. The text none is
    // refused like an unknown name.
    const std::vector<Case> cases{
        {"a fraction is truncated", {{"coins", 2.9f}}, 2, 0, {{"coins", 2.0}}, false},
        {"three payouts in order",
         {{"diamonds", 10}, {"coins", 500}, {"scrolls", 5}},
         500,
         10,
         {{"diamonds", 10.0}, {"coins", 500.0}, {"scrolls", 5.0}},
         false},
        {"nothing to pay still publishes", {}, 0, 0, {}, false},
        {"an unknown payout after a good one", {{"coins", 500}, {"gems", 3}}, 0, 0, {}, true},
        {"none is no currency", {{"none", 3}}, 0, 0, {}, true},
    };
    Start(Saved(0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scrolls are reset as well because one case pays them, even though no column checks them.
        for (CurrenciesType kind : {CurrenciesType::Coins, CurrenciesType::Diamonds, CurrenciesType::Scrolls}) {
            wallet->GetCurrencyValue(kind).Value(Decimal(0));
        }
        // A new handler for each case keeps the published list to that case. The subscription is
        // declared after the list and so is released before it.
        MossgatePurchaseHandler handler;
        handler.Construct(wallet);
        std::vector<IPurchaseHandler::Credited> published;
        Platform::Disposable subscription = handler.OnPurchasedProducts().Subscribe([&](const auto& list) { published.push_back(list); });
        if (c.refused) {
            EXPECT_THROW(handler.ApplyPurchase(std::span<const ProductDef>(c.payouts)), Platform::ArgumentException);
            EXPECT_TRUE(published.empty());
        } else {
            handler.ApplyPurchase(std::span<const ProductDef>(c.payouts));
            EXPECT_EQ(published, (std::vector<IPurchaseHandler::Credited>{c.published}));
        }
        // If names were checked while crediting, the 500 coins ahead of the unknown gems would
        // show up here.
        EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(c.coins));
        EXPECT_EQ(Balance(CurrenciesType::Diamonds), Decimal(c.diamonds));
    }
}

// Analytics reads the balances as a snapshot in the saved order: later changes do not reach a
// report already made.
TEST_F(CurrencyServantTest, TheCurrenciesReportIsASnapshotInTheSavedOrder) {
    CurrencyServant unloaded;
    // Before loading, the report is empty, where a balance lookup would throw; analytics may ask
    // at that point.
    EXPECT_TRUE(unloaded.GetCurrenciesReport().GetParams().empty());
    Start(Saved(150, 7));
    // Taken while coins are at 150; the 5 added next make the live balance 155.
    const CurrenciesReport report = wallet->GetCurrenciesReport();
    wallet->AddResource(CurrenciesType::Coins, Decimal(5));
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The parameters are read after the change on purpose. A report that kept the balance objects
    // instead of their values would answer 155 here.
    const Pairs before = report.GetParams();
    const Pairs now = wallet->GetCurrenciesReport().GetParams();
    ASSERT_GE(before.size(), 2u);
    ASSERT_GE(now.size(), 2u);
    EXPECT_EQ((Pairs{before[0], before[1]}), (Pairs{{"diamonds", "7"}, {"coins", "150"}}));
    EXPECT_EQ((Pairs{now[0], now[1]}), (Pairs{{"diamonds", "7"}, {"coins", "155"}}));
}

// One rule for every question "can this be paid": a balance exactly at the price pays, one below
// does not, whichever query or payment asks.
TEST_F(CurrencyServantTest, ABalanceExactlyAtThePricePaysForEveryQueryAndPaymentAndOneBelowDoesNot) {
    Start(Saved(0, 0));
    const InGamePrice price{CurrenciesType::Coins, 200};
    const std::vector<InGamePrice> prices{price};
    // Each part, 150 and 50, is covered by 199, so only the sum of 200 tells the two balances
    // apart.
    const std::vector<InGamePrice> split{{CurrenciesType::Coins, 150}, {CurrenciesType::Coins, 50}};
    struct Query {
        const char* name;
        std::function<bool()> ask;
    };
    const std::vector<Query> queries{
        {"IsCanSubtractCurrency", [&] { return wallet->IsCanSubtractCurrency(price); }},
        {"IsEnoughFunds(kind, value)", [&] { return wallet->IsEnoughFunds(CurrenciesType::Coins, 200); }},
        {"IsEnoughFunds(prices)", [&] { return wallet->IsEnoughFunds(prices); }},
        {"IsEnoughFunds(prices of one kind, summed)", [&] { return wallet->IsEnoughFunds(split); }},
        {"the gun's status",
         [&] { return wallet->GetEquipmentStatusType(GunsType::Gun02, prices) == EquipmentStatusType::AvailableForPurchase; }},
        {"the skin's status",
         [&] {
             // This character is neither worn nor bought, so its status comes down to whether the
             // price can be paid. The gun above is in the same position.
             return wallet->GetEquipmentStatusType(CharacterType::CharacterType02, prices) == EquipmentStatusType::AvailableForPurchase;
         }},
        {"TrySubtractCurrency", [&] { return wallet->TrySubtractCurrency(price); }},
        {"TrySubtractCurrencies", [&] { return wallet->TrySubtractCurrencies(split); }},
    };
    for (const Query& query : queries) {
        for (int balance : {200, 199}) {
            SCOPED_TRACE(std::string(query.name) + " at " + std::to_string(balance));
            // The balance is set before each question because the two payments at the end of the
            // list use it up.
            wallet->GetCurrencyValue(CurrenciesType::Coins).Value(Decimal(balance));
            EXPECT_EQ(query.ask(), balance == 200);
        }
    }
}

TEST_F(CurrencyServantTest, ApplyForPricesTopsEachKindUpToItsSummedPriceSilentlyAndSavesOnce) {
    struct Case {
        const char* name;
        int coins;
        std::vector<InGamePrice> prices;
        int after;
    };
    // The balance is raised to the price and never lowered: 30 against 20 stays 30, while two
    // prices of 20 sum to 40 and lift 30 to 40.
    const std::vector<Case> cases{
        {"short", 30, {{CurrenciesType::Coins, 100}}, 100},
        {"enough", 30, {{CurrenciesType::Coins, 20}}, 30},
        {"summed", 30, {{CurrenciesType::Coins, 20}, {CurrenciesType::Coins, 20}}, 40},
        {"empty balance, free price", 0, {{CurrenciesType::Coins, 0}}, 0},
        {"nothing", 30, {}, 30},
    };
    Start(Saved(0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wallet->GetCurrencyValue(CurrenciesType::Coins).Value(Decimal(c.coins));
        added.clear();
        paid.clear();
        const int before = saves;
        // Only the top-up happens here. The balance ends at the price, not at zero, so nothing has
        // been paid yet.
        wallet->ApplyForPrices(c.prices);
        EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(c.after));
        EXPECT_TRUE(added.empty());
        EXPECT_TRUE(paid.empty());
        // It saves even when no balance moved, as with an empty list; TrySubtractCurrencies does
        // not save in that case.
        EXPECT_EQ(saves - before, 1);
    }
}

TEST_F(CurrencyServantTest, EquipmentIsAppliedBeforeBoughtBeforePayableAndOwnershipIsRecordedOnce) {
    Start(Saved(100, 0));
    // 500 is out of reach of the 100 coins held, so an Applied or Bought answer can only come from
    // the item's state, not from its price.
    const std::vector<InGamePrice> dear{{CurrenciesType::Coins, 500}};
    // Applied wins even for an item the bought list lacks.
    wallet->AddBoughtGun(GunsType::Gun01);
    wallet->UpdateCurrentGun(GunsType::Gun03);
    EXPECT_EQ(wallet->AppliedGunsType(), GunsType::Gun03);
    EXPECT_EQ(wallet->GetEquipmentStatusType(GunsType::Gun03, dear), EquipmentStatusType::Applied);
    EXPECT_EQ(wallet->GetEquipmentStatusType(GunsType::Gun01, dear), EquipmentStatusType::Bought);
    // Neither applied nor bought, and 100 is below 500, which leaves the last status.
    EXPECT_EQ(wallet->GetEquipmentStatusType(GunsType::Gun02, dear), EquipmentStatusType::NotAvailable);
    // With no prices there is nothing that cannot be paid, so the item counts as available.
    EXPECT_EQ(wallet->GetEquipmentStatusType(GunsType::Gun02, {}), EquipmentStatusType::AvailableForPurchase);

    EXPECT_FALSE(wallet->IsCharacterBought(CharacterType::CharacterType02));
    wallet->AddBoughtCharacter(CharacterType::CharacterType02);
    const int savesAfterFirst = saves;
    wallet->AddBoughtCharacter(CharacterType::CharacterType02);
    EXPECT_EQ(saves, savesAfterFirst);
    EXPECT_EQ(
        std::count(currencies->BoughtCharactersTypes.begin(), currencies->BoughtCharactersTypes.end(), CharacterType::CharacterType02), 1);
    EXPECT_EQ(wallet->GetEquipmentStatusType(CharacterType::CharacterType02, dear), EquipmentStatusType::Bought);
    // Before this call the character is bought but not in use; the same query moves from Bought to
    // Applied.
    wallet->UpdateCurrentCharacter(CharacterType::CharacterType02);
    EXPECT_EQ(player->CurrentCharacterType, CharacterType::CharacterType02);
    EXPECT_EQ(wallet->GetEquipmentStatusType(CharacterType::CharacterType02, dear), EquipmentStatusType::Applied);
}

TEST_F(CurrencyServantTest, OnePricePaysPublishesTheNewBalanceAndSaves) {
    Start(Saved(20, 0));
    const int before = saves;
    EXPECT_TRUE(wallet->TrySubtractCurrency({CurrenciesType::Coins, 5}));
    EXPECT_EQ(paid, (std::vector<CurrencyServant::CurrencyChange>{{CurrenciesType::Coins, Decimal(15)}}));
    EXPECT_EQ(saves - before, 1);
    // Diamonds stand at 0, so a price of 0 fails here too: the single payment keeps the same rule
    // as the list.
    EXPECT_FALSE(wallet->TrySubtractCurrency({CurrenciesType::Diamonds, 0}));
}

TEST(CurrencyExtension, MakesEntriesByKindAndTextAndListsTheBarKinds) {
    EXPECT_EQ(CurrencyExtension::DefaultCurrenciesTypes(),
              (std::vector<CurrenciesType>{CurrenciesType::Coins, CurrenciesType::Diamonds, CurrenciesType::Experience}));
    // None is a valid kind without an entry and gives null, while an unknown text below throws;
    // callers have to handle both.
    EXPECT_EQ(CurrencyExtension::GetCurrencyInstance(CurrenciesType::None, Decimal(1)), nullptr);
    const auto energy = CurrencyExtension::GetCurrencyInstance("energy", Decimal(4));
    ASSERT_NE(std::dynamic_pointer_cast<EnergyCurrency>(energy), nullptr);
    EXPECT_EQ(energy->Value().Value(), Decimal(4));
    EXPECT_THROW(CurrencyExtension::GetCurrencyInstance("gems", Decimal(1)), Platform::ArgumentException);
    EXPECT_EQ(CurrencyExtension::WholeAmount(Decimal::FromDouble(12.7)), 12);
    // 2 to the power 40 does not fit 32 bits. The result is held at the largest value; keeping
    // just the low 32 bits would have given 0.
    EXPECT_EQ(CurrencyExtension::WholeAmount(Decimal(int64_t{1} << 40)), INT32_MAX);
}

} // namespace
