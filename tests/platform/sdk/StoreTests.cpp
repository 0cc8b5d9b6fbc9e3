#include "tests/platform/sdk/SdkWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using SdkTests::SdkWorld;

namespace {

// The game's side: notes every answer, and answers ProcessPurchase as told.
struct Listener final : IStoreListener {
    // Complete settles the transaction at once. Pending keeps it unconfirmed until
    // ConfirmPendingPurchase is called.
    ProcessResult answer = ProcessResult::Complete;
    int initialized = 0;
    int initFailed = 0;
    std::vector<StoreTransaction> processed;
    std::vector<std::pair<std::string, PurchaseFailure>> failed;

    void OnInitialized() override { ++initialized; }
    void OnInitializeFailed(StoreInitFailure, const std::string&) override { ++initFailed; }
    ProcessResult ProcessPurchase(const StoreTransaction& t) override {
        // Stores a copy, so tests can use the transaction after the callback and even after a
        // restart.
        processed.push_back(t);
        return answer;
    }
    void OnPurchaseFailed(const std::string& id, PurchaseFailure reason, const std::string&) override { failed.emplace_back(id, reason); }
};

// Shared by the tests as the game's own list. The last entry has no catalogue counterpart, so only
// two products come out of initialisation.
const std::vector<StoreProductDefinition> Products{
    {"coffe_pack", StoreProductType::Consumable, {{"coins", 100}}},
    {"no_ads", StoreProductType::NonConsumable, {}},
    {"not_in_catalogue", StoreProductType::Consumable, {}},
};

TEST(StoreStandIn, InitialisationListsTheCatalogueProductsWithTheirPrices) {
    SdkWorld world;
    Listener listener;
    world.sdk->GetStore().AddPendingTransaction("coffe_pack");
    world.sdk->GetStore().Initialize(Products, &listener);
    // Both requests are made before any frame runs. Each gets its own OnInitialized, but the
    // pending coffe_pack must not be delivered twice.
    world.sdk->GetStore().Initialize(Products, &listener); // each request is answered ...
    world.Frames(30);
    EXPECT_EQ(listener.initialized, 2);
    EXPECT_EQ(listener.processed.size(), 1u);               // ... and the transaction comes once
    ASSERT_EQ(world.sdk->GetStore().Products().size(), 2u); // the one the catalogue lacks is unavailable
    const StoreProduct* coffee = world.sdk->GetStore().Product("coffe_pack");
    ASSERT_NE(coffee, nullptr);
    EXPECT_EQ(coffee->localizedPrice.ToString(), "0.99");
    EXPECT_EQ(coffee->isoCurrencyCode, "USD");
    // The price arrives as a number, a currency code and ready display text: 0.99, USD and
    // "$0.99".
    EXPECT_EQ(coffee->localizedPriceString, "$0.99");
    EXPECT_EQ(coffee->payouts.size(), 1u);
    const StoreProduct* noAds = world.sdk->GetStore().Product("no_ads");
    ASSERT_NE(noAds, nullptr);
    EXPECT_EQ(noAds->isoCurrencyCode, "JPY");
    EXPECT_EQ(noAds->localizedPrice.ToString(), "480");
    // Being listed is not being owned: with no purchase made there is no receipt.
    EXPECT_FALSE(noAds->hasReceipt);
}

TEST(StoreStandIn, PurchaseOutcomesAnswerOnce) {
    // A row expects either one processed transaction or one failure, never both, so the two lists
    // together show that a purchase is answered once.
    struct Case {
        const char* queued;
        int processed;
        std::vector<PurchaseFailure> failures;
    };
    const std::vector<Case> cases{
        {"success", 1, {}},
        {"cancel", 0, {PurchaseFailure::UserCancelled}},
        {"fail", 0, {PurchaseFailure::PaymentDeclined}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queued);
        SdkWorld world;
        Listener listener;
        world.sdk->GetStore().Initialize(Products, &listener);
        world.Frames(30);
        // Queued after initialisation has been answered, so that the scripted outcome meets the
        // purchase started next.
        world.sdk->Script().Queue("store", c.queued);
        world.sdk->GetStore().InitiatePurchase("coffe_pack");
        world.Frames(60);
        EXPECT_EQ(static_cast<int>(listener.processed.size()), c.processed);
        std::vector<PurchaseFailure> reasons;
        for (const auto& [id, reason] : listener.failed) {
            EXPECT_EQ(id, "coffe_pack");
            reasons.push_back(reason);
        }
        EXPECT_EQ(reasons, c.failures);
        // Holds for all three rows: success was answered Complete by the listener, and a cancelled
        // or declined purchase leaves no transaction behind.
        EXPECT_TRUE(world.sdk->GetStore().Unconfirmed().empty());
    }
}

TEST(StoreStandIn, UnknownProductsAndSecondPurchasesFailWithTheirReason) {
    SdkWorld world;
    Listener listener;
    // The first purchase comes before Initialize, which is what otherwise supplies the listener,
    // so it is set here to hear the failure.
    world.sdk->GetStore().SetListener(&listener);
    world.sdk->GetStore().InitiatePurchase("coffe_pack"); // before initialisation
    // Lets the first failure arrive while the store is still uninitialised.
    world.Frames(5);
    world.sdk->GetStore().Initialize(Products, &listener);
    world.Frames(30);
    world.sdk->GetStore().InitiatePurchase("gold");
    world.sdk->GetStore().InitiatePurchase("coffe_pack");
    world.sdk->GetStore().InitiatePurchase("coffe_pack"); // while the first one runs
    world.Frames(60);
    // The order counts, as whole lists are compared. Of the two later coffe_pack purchases only
    // the second fails; the first goes through and is the one processed transaction.
    const std::vector<std::pair<std::string, PurchaseFailure>> expected{
        {"coffe_pack", PurchaseFailure::PurchasingUnavailable},
        {"gold", PurchaseFailure::ProductUnavailable},
        {"coffe_pack", PurchaseFailure::ExistingPurchasePending},
    };
    EXPECT_EQ(listener.failed, expected);
    EXPECT_EQ(listener.processed.size(), 1u);
}

TEST(StoreStandIn, APendingTransactionIsDeliveredAgainAtEveryStartUntilConfirmed) {
    SdkWorld world;
    Listener listener;
    // Set before the purchase, so the transaction stays open and has to survive the restarts
    // below.
    listener.answer = ProcessResult::Pending;
    world.sdk->GetStore().Initialize(Products, &listener);
    world.Frames(30);
    world.sdk->GetStore().InitiatePurchase("no_ads");
    world.Frames(30);
    ASSERT_EQ(listener.processed.size(), 1u);
    const std::string id = listener.processed[0].transactionId;
    // The id is already in the state file while the transaction is unconfirmed; that is what lets
    // a new start find it.
    EXPECT_NE(world.ReadData(Store::StateFile).find(id), std::string::npos);

    // Two rounds show that a redelivery does not use the transaction up: it is answered Pending
    // again and returns at the next start with the same id.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        world.Restart();
        Listener again;
        again.answer = ProcessResult::Pending;
        world.sdk->GetStore().Initialize(Products, &again);
        world.Frames(30);
        ASSERT_EQ(again.processed.size(), 1u);
        EXPECT_EQ(again.processed[0].transactionId, id);
        EXPECT_EQ(again.processed[0].productId, "no_ads");
    }

    // This transaction was recorded in the first run, two restarts ago. It still confirms the one
    // now open, which carries the same id.
    world.sdk->GetStore().ConfirmPendingPurchase(listener.processed[0]);
    EXPECT_TRUE(world.sdk->GetStore().Product("no_ads")->hasReceipt);
    world.Restart();
    Listener after;
    world.sdk->GetStore().Initialize(Products, &after);
    world.Frames(30);
    EXPECT_TRUE(after.processed.empty());
    EXPECT_TRUE(world.sdk->GetStore().Product("no_ads")->hasReceipt); // the receipt stays
    // Confirming removes the transaction's id from the file, while the receipt for no_ads is kept
    // across the restart.
    EXPECT_EQ(world.ReadData(Store::StateFile).find(id), std::string::npos);
}

TEST(StoreStandIn, APendingStepBeforeStartIsDeliveredAtInitialisation) {
    SdkWorld world;
    // Added before the store has a listener or is initialised, so it has to be held until
    // Initialize supplies both.
    world.sdk->GetStore().AddPendingTransaction("coffe_pack");
    Listener listener;
    world.sdk->GetStore().Initialize(Products, &listener);
    world.Frames(30);
    ASSERT_EQ(listener.processed.size(), 1u);
    EXPECT_EQ(listener.processed[0].productId, "coffe_pack");
    EXPECT_TRUE(world.sdk->GetStore().Unconfirmed().empty()); // answered Complete
}

TEST(StoreStandIn, AFailedInitialisationAnswersOnceAndPurchasesFailUnavailable) {
    // The failure is scripted through the settings, which are in place before the services are
    // built.
    SdkWorld world(SdkTests::Pairs{{"sdk.store.init", "fail"}});
    Listener listener;
    world.sdk->GetStore().Initialize(Products, &listener);
    world.Frames(30);
    // A failed initialisation does not silence later purchases: each is still answered, with
    // PurchasingUnavailable.
    world.sdk->GetStore().InitiatePurchase("coffe_pack");
    world.Frames(30);
    EXPECT_EQ(listener.initialized, 0);
    EXPECT_EQ(listener.initFailed, 1);
    EXPECT_FALSE(world.sdk->GetStore().IsInitialized());
    ASSERT_EQ(listener.failed.size(), 1u);
    EXPECT_EQ(listener.failed[0].second, PurchaseFailure::PurchasingUnavailable);
}

TEST(StoreStandIn, ADamagedStateFileIsMovedAsideAndTheStoreStartsAfresh) {
    SdkWorld world;
    Files::CreateFolders(world.temp.Path() / "sdk");
    // Cut off in the middle of an array, as an interrupted write might leave it, so it cannot be
    // parsed.
    Files::WriteText(world.temp.Path() / Store::StateFile, "{\"receipts\": [");
    // The first store started before the damage, so a new one has to read the file. The quit must
    // leave the file as it is, or the damage would be gone by then.
    world.Restart();
    Listener listener;
    world.sdk->GetStore().Initialize(Products, &listener);
    world.Frames(30);
    EXPECT_EQ(listener.initialized, 1);
    EXPECT_TRUE(listener.processed.empty());
    // The damaged content is kept under a new name instead of being overwritten, and the error in
    // the log tells of it.
    EXPECT_EQ(Files::ListFiles(world.temp.Path() / "sdk", "store.json.bad-*").size(), 1u);
    EXPECT_TRUE(world.record->Contains(LogLevel::Error, "store state"));
}

} // namespace
