/*
 * Puts the purchase service through a simulated store and checks the result handed back to the
 * buyer, the grants seen by the listener, and the purchase data kept in AppData. A test builds a
 * PurchaseWorld, usually fetches the products, then buys or queues a transaction and advances
 * frames by hand, because the confirmation to the store comes in a later frame than the grant.
 * Restart tests rebuild the services from the text captured at the last save, which separates
 * saved state from state that lived in memory. Recorded SDK calls are counted where the number of
 * attempts matters.
 */
#include "tests/services/purchase/PurchaseWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace PurchaseTests;
using Strings = std::vector<std::string>;

namespace {

// Turns the SDK call record into a number, so a test can assert how often the service reached the
// store and not just what it answered.
size_t Calls(PurchaseWorld& world, const std::string& name, const Platform::SdkArgs& fields = {}) {
    return world.sdk.sdk->Records().Find(name, fields).size();
}

} // namespace

TEST(PurchaseServant, BuyingBeforeTheFetchFailsAndFetchesThenTheStoreSells) {
    PurchaseWorld world;
    EXPECT_EQ(world.servant->Prices()["coffe_pack"].DefaultLabel(), "Buy");
    // This first buy runs before any fetch. It answers Failed, yet by the time it does, the store
    // is initialized and the products are fetched, so the same call succeeds further down.
    EXPECT_EQ(world.Buy("coffe_pack"), PurchaseProductResult::Failed);
    EXPECT_TRUE(world.servant->IsInitialized());
    EXPECT_TRUE(world.servant->IsProductsFetched());
    EXPECT_EQ(world.servant->Prices()["coffe_pack"].IsoCurrencyCode(), "USD");
    EXPECT_TRUE(world.listener->applied.empty());

    // A consumable can be bought again and again: two purchases give two listener calls, two
    // entries in BoughtProducts and a count of 2. A one-time product behaves differently.
    EXPECT_EQ(world.Buy("coffe_pack"), PurchaseProductResult::Success);
    EXPECT_EQ(world.Buy("coffe_pack"), PurchaseProductResult::Success);
    EXPECT_EQ(world.listener->applied, (Strings{"coffe_pack", "coffe_pack"}));
    EXPECT_EQ(world.appData->BoughtProducts, (Strings{"coffe_pack", "coffe_pack"}));
    EXPECT_EQ(world.appData->PurchaseCount.Value(), 2);
    // These frames let the confirmations run. A confirmed transaction leaves both the store's
    // unconfirmed list and AppliedTransactions, so the saved list does not grow with the number of
    // purchases.
    world.Frames(2);
    EXPECT_TRUE(world.sdk.sdk->GetStore().Unconfirmed().empty());
    EXPECT_TRUE(world.appData->AppliedTransactions.empty());
}

TEST(PurchaseServant, FailedAndCancelledPurchasesChangeNothing) {
    struct Case {
        const char* outcome;
        const char* product;
        PurchaseProductResult expected;
    };
    const std::vector<Case> cases{
        {"cancel", "pack_1", PurchaseProductResult::Failed},
        {"fail", "pack_1", PurchaseProductResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // The outcome is a setting read from the constructor's map, so each case gets its own
        // world, which also starts its counts from zero.
        PurchaseWorld world(PurchaseWorld::Settings{{"sdk.store.purchase", c.outcome}});
        ASSERT_EQ(world.Fetch(), PurchaseLoadResult::Success);
        EXPECT_EQ(world.Buy(c.product), c.expected);
        EXPECT_TRUE(world.listener->applied.empty());
        EXPECT_TRUE(world.appData->BoughtProducts.empty());
        EXPECT_EQ(world.appData->PurchaseCount.Value(), 0);
    }
    // Offline: the connectivity service has seen no connection, so nothing reaches the store.
    {
        SCOPED_TRACE("offline");
        PurchaseWorld offline;
        ASSERT_EQ(offline.Fetch(), PurchaseLoadResult::Success);
        // The flag is followed by a probe, and IsConnected is asserted before the buy. With the
        // products already fetched, NoInternet can then come only from the connection state.
        offline.network->SetInternetSimulation(true);
        EXPECT_FALSE(offline.Await(offline.network->CheckInternetOnce({})));
        ASSERT_FALSE(offline.network->IsConnected().Value());
        EXPECT_EQ(offline.Buy("coffe_pack"), PurchaseProductResult::NoInternet);
        EXPECT_TRUE(offline.listener->applied.empty());
        EXPECT_TRUE(offline.appData->BoughtProducts.empty());
        EXPECT_EQ(offline.StoreFile().find("coffe_pack"), std::string::npos);
    }
    // A product the store does not list.
    PurchaseWorld world;
    ASSERT_EQ(world.Fetch(), PurchaseLoadResult::Success);
    // The world's Buy looks ids up in GameProducts and would report a test failure for this one,
    // so the product is built by hand and given to BuyAsync directly.
    PurchaseProduct unknown("gold_chest", Platform::StoreProductType::Consumable, {}, PurchaseType::InApp);
    EXPECT_EQ(world.Await(world.servant->BuyAsync(unknown)).PurchaseProductResult, PurchaseProductResult::ProductNotFound);
}

TEST(PurchaseServant, ASecondBuyWhileOneWaitsIsInProgressAndOverlappingFetchesShareOne) {
    PurchaseWorld world(PurchaseWorld::Settings{{"sdk.store.purchase.latency", "1"}});
    // No frame runs between the two calls, so the second meets the first still under way. Both
    // callers must get their own answer.
    auto first = world.servant->FetchAdditionalProducts();
    auto second = world.servant->FetchAdditionalProducts();
    EXPECT_EQ(world.Await(first), PurchaseLoadResult::Success);
    EXPECT_EQ(world.Await(second), PurchaseLoadResult::Success);

    // Index 1 is pack_1, a consumable, so the refusal below comes from the purchase in progress
    // and not from ownership.
    const PurchaseProduct pack = GameProducts()->PurchaseProducts[1];
    auto waiting = world.servant->BuyAsync(pack);
    auto again = world.servant->BuyAsync(pack);
    // The refusal has to be there at once, without a frame in between. The assertion also guards
    // the next line, which reads the result of a completed task.
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result().PurchaseProductResult, PurchaseProductResult::PurchaseInProgress);
    EXPECT_EQ(world.Await(waiting).PurchaseProductResult, PurchaseProductResult::Success);
    EXPECT_EQ(world.appData->PurchaseCount.Value(), 1);
}

TEST(PurchaseServant, AnOwnedOneTimeProductIsGrantedButNeitherListedAgainNorCounted) {
    PurchaseWorld world;
    ASSERT_EQ(world.Fetch(), PurchaseLoadResult::Success);
    EXPECT_EQ(world.Buy("no_ads"), PurchaseProductResult::Success);
    world.Frames(2); // confirmed: the store now holds its receipt
    // The store already holds the receipt, and the buy still answers Success and reaches the
    // listener a second time. Only BoughtProducts and PurchaseCount stay at one, so code behind
    // OnBuyApplied must cope with a repeated grant of a one-time product.
    EXPECT_EQ(world.Buy("no_ads"), PurchaseProductResult::Success);
    EXPECT_EQ(world.listener->applied, (Strings{"no_ads", "no_ads"}));
    EXPECT_EQ(world.appData->BoughtProducts, (Strings{"no_ads"}));
    EXPECT_EQ(world.appData->PurchaseCount.Value(), 1);
}

// A one-time product the store already holds a receipt for (bought before the saves were lost, or
// on another install) is granted and saved before the answer: a kill right after it keeps it.
TEST(PurchaseServant, AnOwnedOneTimeProductIsSavedBeforeTheAnswer) {
    PurchaseWorld world;
    ASSERT_EQ(world.Fetch(), PurchaseLoadResult::Success);
    EXPECT_EQ(world.Buy("no_ads"), PurchaseProductResult::Success);
    world.Frames(2); // confirmed: the store now holds its receipt
    // Clearing this text loses the game's save, while the store's own data outlives the restart.
    // AppData then starts empty although the receipt is still there.
    world.disk.clear();
    world.KillAndRestart();
    ASSERT_TRUE(world.appData->BoughtProducts.empty());
    ASSERT_EQ(world.Fetch(), PurchaseLoadResult::Success);

    EXPECT_EQ(world.Buy("no_ads"), PurchaseProductResult::Success);
    // No further frames are run between the answer and this kill, so a save put off to a later
    // frame would be lost and the list below would be empty.
    world.KillAndRestart();
    EXPECT_EQ(world.appData->BoughtProducts, (Strings{"no_ads"}));
}

TEST(PurchaseServant, APurchaseIsSavedBeforeItIsConfirmedAndSurvivesARestart) {
    PurchaseWorld world;
    ASSERT_EQ(world.Fetch(), PurchaseLoadResult::Success);
    EXPECT_EQ(world.Buy("coffe_pack"), PurchaseProductResult::Success);
    // Granted and on disk, not yet confirmed to the store.
    EXPECT_NE(world.disk.find("coffe_pack"), std::string::npos);
    // The order protects the buyer. If the store were told first and the process died before the
    // save, the transaction would be settled there and the grant gone here.
    EXPECT_EQ(world.sdk.sdk->GetStore().Unconfirmed().size(), 1u);
    world.Frames(2);
    EXPECT_TRUE(world.sdk.sdk->GetStore().Unconfirmed().empty());

    world.KillAndRestart();
    EXPECT_EQ(world.appData->BoughtProducts, (Strings{"coffe_pack"}));
    EXPECT_EQ(world.appData->PurchaseCount.Value(), 1);
    ASSERT_EQ(world.Fetch(), PurchaseLoadResult::Success);
    // The listener is new since the restart, so an empty list means the confirmed purchase was not
    // granted a second time.
    EXPECT_TRUE(world.listener->applied.empty());
}

TEST(PurchaseServant, ATransactionDeliveredWithNoPurchaseWaitingIsAppliedOnceThenConfirmed) {
    PurchaseWorld world;
    // This transaction has no BuyAsync call behind it, so no caller receives a result. Its grant
    // shows only in the listener and in AppData.
    world.sdk.sdk->GetStore().AddPendingTransaction("pack_1");
    ASSERT_EQ(world.Fetch(), PurchaseLoadResult::Success);
    world.Frames(2);
    EXPECT_EQ(world.listener->applied, (Strings{"pack_1"}));
    EXPECT_EQ(world.appData->BoughtProducts, (Strings{"pack_1"}));
    EXPECT_EQ(world.appData->PurchaseCount.Value(), 1);
    EXPECT_TRUE(world.sdk.sdk->GetStore().Unconfirmed().empty());
    // An empty unconfirmed list would look the same after two confirms, so the calls themselves
    // are counted.
    EXPECT_EQ(Calls(world, "store.confirm", {{"product", "pack_1"}}), 1u);

    world.KillAndRestart();
    ASSERT_EQ(world.Fetch(), PurchaseLoadResult::Success);
    world.Frames(2);
    EXPECT_TRUE(world.listener->applied.empty());
    EXPECT_EQ(world.appData->PurchaseCount.Value(), 1);
}

TEST(PurchaseServant, AKillBetweenSaveAndConfirmConfirmsTheNextDeliveryWithoutAGrant) {
    PurchaseWorld world;
    world.sdk.sdk->GetStore().AddPendingTransaction("pack_1");
    // The task is kept without being awaited, because Fetch could run on past the frame of the
    // grant. The loop below steps one frame at a time and stops at the first grant, or after 120
    // frames.
    auto fetch = world.servant->FetchAdditionalProducts();
    // Up to the frame in which the grant is saved; the confirm would come in the next one.
    for (int i = 0; i < 120 && world.listener->applied.empty(); ++i) {
        world.Frames(1);
    }
    ASSERT_EQ(world.listener->applied, (Strings{"pack_1"}));
    ASSERT_EQ(world.sdk.sdk->GetStore().Unconfirmed().size(), 1u);
    // The transaction stays listed here from its grant until its confirmation, and is saved
    // together with the grant. After the kill this entry lets the service recognise the same
    // transaction, confirm it and grant nothing.
    EXPECT_EQ(world.appData->AppliedTransactions.size(), 1u);

    world.KillAndRestart();
    EXPECT_EQ(world.appData->PurchaseCount.Value(), 1);
    EXPECT_EQ(world.appData->AppliedTransactions.size(), 1u);
    ASSERT_EQ(world.Fetch(), PurchaseLoadResult::Success);
    world.Frames(2);
    EXPECT_TRUE(world.listener->applied.empty());
    EXPECT_EQ(world.appData->BoughtProducts, (Strings{"pack_1"}));
    EXPECT_EQ(world.appData->PurchaseCount.Value(), 1);
    EXPECT_TRUE(world.sdk.sdk->GetStore().Unconfirmed().empty());
    // The entry goes once the store has its confirmation. Dropping it earlier would let another
    // delivery grant pack_1 twice.
    EXPECT_TRUE(world.appData->AppliedTransactions.empty());
}

TEST(PurchaseServant, AFailedStoreStartAnswersEveryFetchAndPurchaseAndTheRetriesBackOff) {
    PurchaseWorld world(PurchaseWorld::Settings{{"sdk.store.init", "fail"}});
    EXPECT_EQ(world.Fetch(), PurchaseLoadResult::InitializationError);
    // The failure is remembered: this second fetch and the buy after it are answered without
    // another start of the store, as the store.init count below shows.
    EXPECT_EQ(world.Fetch(), PurchaseLoadResult::InitializationError);
    EXPECT_EQ(world.Buy("coffe_pack"), PurchaseProductResult::Failed);

    // The loop pauses 2 s, 4 s, 8 s ... between attempts instead of spinning.
    world.servant->StartFetchingProducts();
    world.Frames(60 * 15);                     // 15 s: attempts at 0, 2, 6 and 14 s
    EXPECT_EQ(Calls(world, "store.init"), 1u); // a failed start is never repeated
    EXPECT_FALSE(world.servant->IsInitialized());
}

TEST(PurchaseServant, FetchFailuresAreRetriedWithAPauseUntilOneSucceeds) {
    PurchaseWorld world(PurchaseWorld::Settings{{"sdk.store.fetch", "fail"}});
    world.servant->StartFetchingProducts();
    world.Frames(60 * 15); // attempts at about 0, 2, 6 and 14 s
    EXPECT_EQ(Calls(world, "store.fetch"), 4u);
    EXPECT_FALSE(world.servant->IsProductsFetched());
    world.sdk.settings.ApplyOverrides({{"sdk.store.fetch", "ok"}}, "test");
    // Pauses of 2, 4 and 8 s put four attempts at 0, 2, 6 and 14 s, and the next pause is 16 s.
    // The fifth attempt falls at 14 + 16 = 30 s, within the 15 + 17 = 32 s run by now. The
    // override reaches the loop while it waits, so that attempt succeeds.
    world.Frames(60 * 17); // the next at about 30 s
    EXPECT_TRUE(world.servant->IsProductsFetched());
    EXPECT_EQ(Calls(world, "store.fetch"), 5u);
    // With the doubling carried on, a sixth attempt would fall at 30 + 32 = 62 s. These frames run
    // the clock to 92 s, enough to show that none comes.
    world.Frames(60 * 60);
    EXPECT_EQ(Calls(world, "store.fetch"), 5u); // a success ends the loop
}

TEST(PurchaseServant, RestoreOnAndroidHasNothingToRestore) {
    PurchaseWorld world;
    EXPECT_EQ(world.Await(world.servant->RestorePurchases()), RestorePurchasesResult::NothingRestore);
    // Searching backwards from position 0 matches only at the start of the name, so a single
    // recorded call beginning with "store." fails the test. Restoring must not even start the
    // store.
    for (const Platform::SdkCall& call : world.sdk.sdk->Records().Calls()) {
        EXPECT_EQ(call.name.rfind("store.", 0), std::string::npos) << call.name;
    }
}

TEST(PurchaseProductsConfig, FreeProductsInListOrder) {
    PurchaseProductsConfig config;
    EXPECT_TRUE(config.GetFreeProducts().empty());
    config.PurchaseProducts = GameProducts()->PurchaseProducts;
    EXPECT_TRUE(config.GetFreeProducts().empty());
    // The entries are marked free in the order 3, then 1, yet pack_1 comes out first: the result
    // follows the product list, not the order of the changes.
    config.PurchaseProducts[3].PurchaseType = PurchaseType::Free;
    config.PurchaseProducts[1].PurchaseType = PurchaseType::Free;
    const auto free = config.GetFreeProducts();
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0].Id, "pack_1");
    EXPECT_EQ(free[1].Id, "starter_pack_1");
    // Prepare empties the product list, so a list filled in before this call is lost.
    config.Prepare();
    EXPECT_TRUE(config.PurchaseProducts.empty());
}
