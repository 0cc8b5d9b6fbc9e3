/*
 * Drives the store through completion sources: a coroutine makes a store call and waits on a task
 * held in a member, and the store's callback completes it. The steps build on one another: a fetch
 * starts the store if nothing has yet, and a purchase goes ahead only once the store is started
 * and the products are fetched. Deliveries enter through ProcessPurchase whether or not a buyer
 * waits; it applies the grant, records the transaction id, answers a matching buyer and leaves the
 * confirmation to a later frame. Construct must come first, as it supplies the config and
 * services.
 */
#include "services/purchase/PurchaseServant.h"

#include "core/data/AppData.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/sdk/SdkServices.h"
#include "services/connectivity/InternetConnectionServant.h"

#include <algorithm>

namespace Veltrane::Core::Application::Servants::Purchase {

namespace {

// Payouts go to the store with the definitions; CurrentProductFor turns the store's listing back
// into ProductDefs.
std::vector<Platform::StoreProductDefinition> Definitions(const std::vector<PurchaseProduct>& products) {
    std::vector<Platform::StoreProductDefinition> definitions;
    for (const PurchaseProduct& product : products) {
        Platform::StoreProductDefinition definition{product.Id, product.ProductType, {}};
        for (const ProductDef& payout : product.ProductDefinitions) {
            definition.payouts.push_back(Platform::StorePayout{payout.Type, payout.Quantity});
        }
        definitions.push_back(std::move(definition));
    }
    return definitions;
}

bool Contains(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

} // namespace

// The store was given a raw pointer to this servant in RunInitialization, so it must let go of it
// here. The SdkServices object is not owned and has to outlive the servant.
PurchaseServant::~PurchaseServant() {
    if (Platform::Store* store = StoreOrNull(); store != nullptr) {
        store->SetListener(nullptr);
    }
}

void PurchaseServant::Construct(std::shared_ptr<PurchaseProductsConfig> purchaseProductsConfig,
                                std::shared_ptr<InternetConnectionServant> networkServant, std::shared_ptr<AppData> appData,
                                std::vector<std::shared_ptr<IPurchaseListener>> purchaseListeners, Platform::SdkServices* sdk) {
    _purchaseProductsConfig = std::move(purchaseProductsConfig);
    _networkServant = std::move(networkServant);
    _appData = std::move(appData);
    _purchaseListeners = std::move(purchaseListeners);
    _sdk = sdk;
}

// Null when Construct was given no sdk. The callers that skip the null test run after the store
// has started or from its own callbacks, so a store exists by then.
Platform::Store* PurchaseServant::StoreOrNull() const { return _sdk != nullptr ? &_sdk->GetStore() : nullptr; }

void PurchaseServant::Initialize(const std::vector<PurchaseProduct>& items) {
    // The task stays set after it completes, so a start that failed also counts as begun, and
    // later fetches read its InitializationError.
    if (_storeInitialized || _initializationTask) {
        return;
    }
    _life.StartTask(RunInitialization(items));
}

Platform::Task<PurchaseLoadResult> PurchaseServant::RunInitialization(std::vector<PurchaseProduct> items) {
    // The source exists before the store is asked, so a callback that comes during Initialize
    // finds something to complete.
    _initializationTask.emplace();
    const Platform::Task<PurchaseLoadResult> answer = _initializationTask->GetTask();
    try {
        Platform::Store* store = StoreOrNull();
        if (store == nullptr) {
            throw Platform::InvalidOperationException("the run has no store");
        }
        store->Initialize(Definitions(items), this);
    } catch (...) {
        // A store that cannot even be asked would leave every fetch and purchase waiting.
        Platform::Log::Error("The store could not be started: " + Platform::Describe(std::current_exception()));
        _initializationTask->TrySetResult(PurchaseLoadResult::InitializationError);
    }
    co_return co_await answer;
}

void PurchaseServant::OnInitialized() {
    // Set before the task completes, so code resumed by the result already sees a started store.
    _storeInitialized = true;
    if (_initializationTask) {
        _initializationTask->TrySetResult(PurchaseLoadResult::Success);
    }
}

void PurchaseServant::OnInitializeFailed(Platform::StoreInitFailure, const std::string&) {
    _storeInitialized = false;
    if (_initializationTask) {
        _initializationTask->TrySetResult(PurchaseLoadResult::InitializationError);
    }
}

Platform::Task<PurchaseLoadResult> PurchaseServant::FetchAdditionalProducts() {
    return _fetch.Run([this] { return RunFetch(); });
}

// Run only through _fetch: a second run at the same time would replace _fetchTask and leave the
// first waiter without an answer.
Platform::Task<PurchaseLoadResult> PurchaseServant::RunFetch() {
    const std::vector<PurchaseProduct> products =
        _purchaseProductsConfig ? _purchaseProductsConfig->PurchaseProducts : std::vector<PurchaseProduct>{};
    if (!_storeInitialized) {
        // Initialize must have created _initializationTask by the time it returns, because the
        // await below dereferences it.
        if (!_initializationTask) {
            Initialize(products);
        }
        const PurchaseLoadResult started = co_await _initializationTask->GetTask();
        if (started != PurchaseLoadResult::Success) {
            co_return PurchaseLoadResult::InitializationError;
        }
    }
    _fetchTask.emplace();
    const Platform::Task<PurchaseLoadResult> answer = _fetchTask->GetTask();
    // The store keeps the callbacks and may call them after the servant is gone, so they hold a
    // weak handle. The products are captured by copy for the same reason.
    auto self = _life.Weak(this);
    StoreOrNull()->FetchAdditionalProducts(
        Definitions(products),
        [self, products] {
            if (!self) {
                return;
            }
            self->_isProductsFetched = true;
            if (self->_fetchTask) {
                self->_fetchTask->TrySetResult(PurchaseLoadResult::Success);
            }
            // Tested again because completing the task can resume waiting code, which could
            // destroy the servant.
            if (self) {
                self->UpdatePrices(products);
            }
        },
        [self](Platform::StoreInitFailure, const std::string&) {
            if (!self) {
                return;
            }
            self->_isProductsFetched = false;
            if (self->_fetchTask) {
                self->_fetchTask->TrySetResult(PurchaseLoadResult::FetchError);
            }
        });
    const PurchaseLoadResult result = co_await answer;
    _fetchTask.reset();
    co_return result;
}

void PurchaseServant::StartFetchingProducts() {
    // The flag keeps a second call from starting a parallel loop; it is cleared when a fetch
    // succeeds, after which a new loop may start.
    if (_fetchingLoop) {
        return;
    }
    _fetchingLoop = true;
    _life.StartTask(FetchUntilSuccess());
}

Platform::Task<> PurchaseServant::FetchUntilSuccess() {
    double pause = FirstRetryDelay;
    while (co_await FetchAdditionalProducts() != PurchaseLoadResult::Success) {
        co_await Platform::Delay(pause, Platform::Clock::Unscaled);
        // The pauses run 2, 4, 8, 16, 32 and then 60 s, where doubling would give 64.
        pause = std::min(pause * 2, LongestRetryDelay);
    }
    _fetchingLoop = false;
}

void PurchaseServant::UpdatePrices(const std::vector<PurchaseProduct>& products) {
    Platform::Store* store = StoreOrNull();
    for (const PurchaseProduct& product : products) {
        // A product the store doesn't list is passed over, so its earlier price entry, if there is
        // one, stays.
        if (!HasProduct(product)) {
            continue;
        }
        if (const Platform::StoreProduct* listed = store->Product(product.Id)) {
            _prices.UpdatePriceFor(*listed);
        }
    }
}

bool PurchaseServant::HasProduct(const PurchaseProduct& product) const {
    // Only InApp products need a store listing; the other kinds pass even before the store has
    // started.
    if (product.PurchaseType != PurchaseType::InApp) {
        return true;
    }
    Platform::Store* store = StoreOrNull();
    return _storeInitialized && store != nullptr && store->Product(product.Id) != nullptr;
}

Platform::Task<PurchaseProductReport> PurchaseServant::BuyAsync(PurchaseProduct product) {
    if (_purchaseTask) {
        co_return PurchaseProductReport(PurchaseProductResult::PurchaseInProgress, std::move(product));
    }
    // A purchase asked for too early spends its call on the fetch and answers Failed even when
    // that fetch succeeds; a later call can then go on to Purchase.
    if (!_storeInitialized || !_isProductsFetched) {
        co_await FetchAdditionalProducts();
        co_return PurchaseProductReport(PurchaseProductResult::Failed, std::move(product));
    }
    co_return co_await Purchase(std::move(product));
}

// The refusals come before _purchaseTask is created, so a refused call leaves nothing pending and
// doesn't block the next one. Without a network servant the connection is taken as present.
Platform::Task<PurchaseProductReport> PurchaseServant::Purchase(PurchaseProduct product) {
    if (!HasProduct(product)) {
        co_return PurchaseProductReport(PurchaseProductResult::ProductNotFound, std::move(product));
    }
    if (_networkServant && !_networkServant->IsConnected().Value()) {
        co_return PurchaseProductReport(PurchaseProductResult::NoInternet, std::move(product));
    }
    const Platform::StoreProduct* listed = StoreOrNull()->Product(product.Id);
    if (listed != nullptr && listed->type == Platform::StoreProductType::NonConsumable && listed->hasReceipt) {
        // Owned already: granted again as designed, but neither listed twice nor counted; saved
        // before the answer, as every other grant is.
        PurchaseProductReport report(PurchaseProductResult::Success, std::move(product));
        Apply(report, false);
        if (_appData) {
            // On disk before the answer: a coalesced save would wait for the frame's end.
            _appData->SaveNow();
        }
        co_return report;
    }
    _purchaseTask.emplace();
    // Kept next to the task before the store is asked: ProcessPurchase and OnPurchaseFailed match
    // the store's answer to the waiting buyer by this product's id.
    _purchaseProduct = product;
    const Platform::Task<PurchaseProductReport> answer = _purchaseTask->GetTask();
    StoreOrNull()->InitiatePurchase(product.Id);
    PurchaseProductReport report = co_await answer;
    // Until both are cleared, BuyAsync answers PurchaseInProgress.
    _purchaseTask.reset();
    _purchaseProduct.reset();
    co_return report;
}

// Prefers the product the buyer passed in. For a delivery nobody waits for, it is rebuilt from the
// store's listing: a payout with subtype "coins" and quantity 500 becomes ProductDef{"coins",
// 500}. A product the store doesn't list comes back as a Consumable without payouts.
PurchaseProduct PurchaseServant::CurrentProductFor(const std::string& productId) const {
    if (_purchaseProduct && _purchaseProduct->Id == productId) {
        return *_purchaseProduct;
    }
    PurchaseProduct product(productId, Platform::StoreProductType::Consumable, {}, PurchaseType::InApp);
    if (const Platform::StoreProduct* listed = StoreOrNull()->Product(productId)) {
        product.ProductType = listed->type;
        for (const Platform::StorePayout& payout : listed->payouts) {
            product.ProductDefinitions.push_back(ProductDef{payout.subtype, static_cast<float>(payout.quantity)});
        }
    }
    return product;
}

// Changes AppData in memory only; the caller has to save it, as Purchase does with SaveNow and
// ProcessPurchase with Save.
void PurchaseServant::Apply(const PurchaseProductReport& report, bool counted) {
    for (const auto& listener : _purchaseListeners) {
        try {
            listener->OnBuyApplied(report);
        } catch (...) {
            // One listener's failure must not cost the purchase its record.
            Platform::Log::Error("A purchase listener failed on " + report.PurchaseProduct.Id + ": " +
                                 Platform::Describe(std::current_exception()));
        }
    }
    if (!_appData) {
        return;
    }
    // Subscriptions count as one-time here too. A consumable bought three times is listed three
    // times, any other product once.
    const bool oneTime = report.PurchaseProduct.ProductType != Platform::StoreProductType::Consumable;
    if (!oneTime || !Contains(_appData->BoughtProducts, report.PurchaseProduct.Id)) {
        _appData->BoughtProducts.push_back(report.PurchaseProduct.Id);
    }
    if (counted) {
        _appData->PurchaseCount.Value(_appData->PurchaseCount.Value() + 1);
    }
}

Platform::ProcessResult PurchaseServant::ProcessPurchase(const Platform::StoreTransaction& transaction) {
    // An id is in the list only from the grant until the confirmation, so a repeated delivery
    // skips the grant and goes straight to being confirmed again.
    const bool appliedBefore = _appData && Contains(_appData->AppliedTransactions, transaction.transactionId);
    if (!appliedBefore) {
        PurchaseProductReport report(PurchaseProductResult::Success, CurrentProductFor(transaction.productId), transaction.transactionId);
        Apply(report, true);
        if (_appData) {
            // Added before the save, so one save carries both the purchase record and the id that
            // prevents a second grant.
            _appData->AppliedTransactions.push_back(transaction.transactionId);
            _appData->Save();
        }
        if (report.PurchaseProduct.ProductType != Platform::StoreProductType::NonConsumable) {
            _onPurchaseRestore.OnNext(report);
        }
        // Only the purchase of this product is answered by it; a transaction delivered again
        // while another purchase waits leaves that one to its own answer.
        if (_purchaseTask && _purchaseProduct && _purchaseProduct->Id == transaction.productId) {
            _purchaseTask->TrySetResult(report);
        }
    }
    // Confirmed once the grant is on disk, never before.
    _life.StartTask(ConfirmAfterSave(transaction));
    // Pending leaves the transaction open at the store; ConfirmAfterSave closes it.
    return Platform::ProcessResult::Pending;
}

// Takes the transaction by value, because the coroutine runs on after the store's reference to it
// may have ended.
Platform::Task<> PurchaseServant::ConfirmAfterSave(Platform::StoreTransaction transaction) {
    // The store is told in a later frame, outside its own delivery.
    co_await Platform::NextFrame();
    StoreOrNull()->ConfirmPendingPurchase(transaction);
    if (_appData) {
        auto& applied = _appData->AppliedTransactions;
        // The id goes only after the store has been told; removed earlier, a transaction delivered
        // again would be granted twice.
        applied.erase(std::remove(applied.begin(), applied.end(), transaction.transactionId), applied.end());
        _appData->Save();
    }
}

void PurchaseServant::OnPurchaseFailed(const std::string& productId, Platform::PurchaseFailure, const std::string&) {
    // A failure of another product, or one that comes while nobody waits, changes nothing.
    if (_purchaseTask && _purchaseProduct && _purchaseProduct->Id == productId) {
        _purchaseTask->TrySetResult(PurchaseProductReport(PurchaseProductResult::Failed, CurrentProductFor(productId)));
    }
}

Platform::Task<RestorePurchasesResult> PurchaseServant::RestorePurchases() {
    if (_sdk == nullptr || _sdk->Platform() != Platform::RuntimePlatform::Ios) {
        co_return RestorePurchasesResult::NothingRestore;
    }
    if (_networkServant && !_networkServant->IsConnected().Value()) {
        co_return RestorePurchasesResult::NoInternet;
    }
    // No fetch is started here; the wait ends only when StartFetchingProducts or another fetch has
    // set both flags.
    co_await Platform::WaitUntil([this] { return _storeInitialized && _isProductsFetched; });
    bool restored = false;
    // Subscribed before the store is asked, so a transaction delivered during the call is noticed
    // as well.
    Platform::Disposable subscription = _onPurchaseRestore.Subscribe([&restored](const PurchaseProductReport&) { restored = true; });
    Platform::TaskCompletionSource<bool> done;
    // The callback holds its own copy of done, which must share its state with the one awaited
    // below.
    StoreOrNull()->RestoreTransactions([done](bool ok, const std::string&) mutable { done.TrySetResult(ok); });
    const bool ok = co_await done.GetTask();
    if (!ok) {
        co_await Platform::Delay(0.5, Platform::Clock::Unscaled);
        co_return RestorePurchasesResult::RestoreFail;
    }
    // Restored transactions arrive through ProcessPurchase meanwhile.
    co_await Platform::Delay(5.0, Platform::Clock::Unscaled);
    co_return restored ? RestorePurchasesResult::RestoreSuccessful : RestorePurchasesResult::NothingRestore;
}

} // namespace Veltrane::Core::Application::Servants::Purchase
