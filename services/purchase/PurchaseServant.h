#pragma once

#include "core/data/AppData.h"
#include "core/startup/Servant.h"
#include "platform/async/Lifetime.h"
#include "platform/async/SingleFlight.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/reactive/Subject.h"
#include "platform/sdk/SdkServices.h"
#include "services/connectivity/InternetConnectionServant.h"
#include "services/purchase/IPurchaseListener.h"
#include "services/purchase/PricesHelper.h"
#include "services/purchase/PurchaseProductsConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::Core::Application::Servants::Purchase {

// Sells the game's store products through the platform store. Every transaction the store
// delivers, waited for or not, is applied (listeners, then AppData) and saved before the store
// hears that it is confirmed; AppData keeps the transaction's id until then, so a transaction
// delivered again after a kill is confirmed without a second grant.
class PurchaseServant final : public Servant, private Platform::IStoreListener {
public:
    MG_SERVANT(PurchaseServant, "Veltrane.Core.Application.Servants.Purchase");

    // Back-off of StartFetchingProducts after a failed fetch: 2 s, doubling, at most 60 s.
    static constexpr double FirstRetryDelay = 2.0;
    static constexpr double LongestRetryDelay = 60.0;

    PurchaseServant() = default;
    ~PurchaseServant() override;

    void Construct(std::shared_ptr<PurchaseProductsConfig> purchaseProductsConfig,
                   std::shared_ptr<InternetConnectionServant> networkServant, std::shared_ptr<AppData> appData,
                   std::vector<std::shared_ptr<IPurchaseListener>> purchaseListeners, Platform::SdkServices* sdk);

    bool IsInitialized() const noexcept { return _storeInitialized; }
    bool IsProductsFetched() const noexcept { return _isProductsFetched; }
    PricesHelper& Prices() noexcept { return _prices; }

    // Starts the store once; a failed start stays failed for the run.
    void Initialize(const std::vector<PurchaseProduct>& items);
    // Fetches until a fetch succeeds, pausing between failures; returns at once.
    void StartFetchingProducts();
    // Overlapping calls share one fetch.
    Platform::Task<PurchaseLoadResult> FetchAdditionalProducts();
    // One purchase at a time: a second call while one waits answers PurchaseInProgress.
    Platform::Task<PurchaseProductReport> BuyAsync(PurchaseProduct product);
    Platform::Task<RestorePurchasesResult> RestorePurchases();

    const Platform::Subject<PurchaseProductReport>& OnPurchaseRestore() const noexcept { return _onPurchaseRestore; }

private:
    void OnInitialized() override;
    void OnInitializeFailed(Platform::StoreInitFailure reason, const std::string& message) override;
    Platform::ProcessResult ProcessPurchase(const Platform::StoreTransaction& transaction) override;
    void OnPurchaseFailed(const std::string& productId, Platform::PurchaseFailure reason, const std::string& message) override;

    Platform::Task<PurchaseLoadResult> RunInitialization(std::vector<PurchaseProduct> items);
    Platform::Task<PurchaseLoadResult> RunFetch();
    Platform::Task<> FetchUntilSuccess();
    Platform::Task<> ConfirmAfterSave(Platform::StoreTransaction transaction);
    Platform::Task<PurchaseProductReport> Purchase(PurchaseProduct product);
    bool HasProduct(const PurchaseProduct& product) const;
    PurchaseProduct CurrentProductFor(const std::string& productId) const;
    // Listeners, then BoughtProducts and PurchaseCount; `counted` false for a product owned before.
    void Apply(const PurchaseProductReport& report, bool counted);
    void UpdatePrices(const std::vector<PurchaseProduct>& products);
    Platform::Store* StoreOrNull() const;

    std::optional<Platform::TaskCompletionSource<PurchaseLoadResult>> _initializationTask;
    std::optional<Platform::TaskCompletionSource<PurchaseLoadResult>> _fetchTask;
    Platform::SingleFlight<PurchaseLoadResult> _fetch;
    bool _storeInitialized = false;
    bool _isProductsFetched = false;
    bool _fetchingLoop = false;
    PricesHelper _prices;
    std::optional<Platform::TaskCompletionSource<PurchaseProductReport>> _purchaseTask;
    std::optional<PurchaseProduct> _purchaseProduct;
    std::shared_ptr<PurchaseProductsConfig> _purchaseProductsConfig;
    std::shared_ptr<InternetConnectionServant> _networkServant;
    std::shared_ptr<AppData> _appData;
    std::vector<std::shared_ptr<IPurchaseListener>> _purchaseListeners;
    Platform::SdkServices* _sdk = nullptr;
    Platform::Subject<PurchaseProductReport> _onPurchaseRestore;
    Platform::Lifetime _life;
};

} // namespace Veltrane::Core::Application::Servants::Purchase
