#pragma once

#include "platform/async/Lifetime.h"
#include "platform/base/Decimal.h"
#include "platform/base/EnumInfo.h"
#include "platform/sdk/SdkContext.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class StoreProductType { Consumable, NonConsumable, Subscription };
enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailure { PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, UserCancelled, PaymentDeclined, Unknown };
enum class ProcessResult { Complete, Pending };
template <>
struct EnumInfo<StoreProductType> {
    static constexpr std::string_view Name = "StoreProductType";
    static constexpr EnumMember<StoreProductType> Members[] = {
        {StoreProductType::Consumable, "Consumable"},
        {StoreProductType::NonConsumable, "NonConsumable"},
        {StoreProductType::Subscription, "Subscription"},
    };
};
template <>
struct EnumInfo<PurchaseFailure> {
    static constexpr std::string_view Name = "PurchaseFailure";
    static constexpr EnumMember<PurchaseFailure> Members[] = {
        {PurchaseFailure::PurchasingUnavailable, "PurchasingUnavailable"},
        {PurchaseFailure::ExistingPurchasePending, "ExistingPurchasePending"},
        {PurchaseFailure::ProductUnavailable, "ProductUnavailable"},
        {PurchaseFailure::UserCancelled, "UserCancelled"},
        {PurchaseFailure::PaymentDeclined, "PaymentDeclined"},
        {PurchaseFailure::Unknown, "Unknown"},
    };
};

std::string_view ProductTypeName(StoreProductType type);
std::optional<StoreProductType> ParseProductType(std::string_view text);

struct StorePayout {
    std::string subtype;
    double quantity = 0;
};

struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    std::vector<StorePayout> payouts;
};

struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    bool hasReceipt = false;
    std::vector<StorePayout> payouts;
    Decimal localizedPrice;
    std::string isoCurrencyCode;
    std::string localizedPriceString;
};

struct StoreTransaction {
    std::string transactionId;
    std::string productId;
    std::string receipt;
};

// The game's side of the store: the answers to initialisation and purchases.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitFailure reason, const std::string& message) = 0;
    // Complete: the store forgets the transaction; Pending: it keeps it until confirmed.
    virtual ProcessResult ProcessPurchase(const StoreTransaction& transaction) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailure reason, const std::string& message) = 0;
};

// The store stand-in. Products and prices come from the catalogue (content/sdk/
// store_catalogue.json): a product the catalogue lacks is not available. Receipts and
// unconfirmed transactions live in sdk/store.json of the data folder (atomic replace): a
// transaction is unconfirmed from the purchase until the listener answers Complete or it is
// confirmed, and every unconfirmed one is delivered again (ProcessPurchase) after each
// initialisation. Scripted: "sdk.store.init" ok | fail, "sdk.store.fetch" ok | fail,
// "sdk.store.purchase" success | cancel | fail; the steps "store next ..." and "store pending ID".
// With desktop faces a purchase asks the confirm dialog. The listener must outlive the store's
// answers or be cleared (SetListener(nullptr)).
class Store {
public:
    explicit Store(SdkContext& context);

    static constexpr const char* StateFile = "sdk/store.json";
    static constexpr const char* CatalogueFile = "store_catalogue.json";

    void SetListener(IStoreListener* listener) { _listener = listener; }
    void Initialize(const std::vector<StoreProductDefinition>& products, IStoreListener* listener);
    bool IsInitialized() const noexcept { return _initialized; }
    void FetchAdditionalProducts(const std::vector<StoreProductDefinition>& products, std::function<void()> onSuccess,
                                 std::function<void(StoreInitFailure, const std::string&)> onFailure);
    const StoreProduct* Product(std::string_view id) const;
    const std::vector<StoreProduct>& Products() const noexcept { return _products; }

    void InitiatePurchase(const std::string& productId);
    void ConfirmPendingPurchase(const StoreTransaction& transaction);
    // Nothing to restore on this platform: success, with no transaction.
    void RestoreTransactions(std::function<void(bool ok, const std::string& error)> done);

    // A transaction of `productId` the store holds unconfirmed (scenario "store pending ID"); an
    // initialised store delivers it at once.
    void AddPendingTransaction(const std::string& productId);
    std::vector<StoreTransaction> Unconfirmed() const;

private:
    struct Listed {
        std::string id;
        StoreProductType type;
        Decimal price;
        std::string currency;
        std::string priceText;
    };
    struct State {
        std::vector<std::string> receipts;
        std::vector<StoreTransaction> unconfirmed;
        int64_t next = 1;
    };

    void LoadCatalogue();
    void LoadState();
    void SaveState();
    void AddProducts(const std::vector<StoreProductDefinition>& products);
    void Deliver(const StoreTransaction& transaction);
    void Purchased(const std::string& productId);
    void Failed(const std::string& productId, PurchaseFailure reason, const std::string& message, double latency);
    StoreTransaction NewTransaction(const std::string& productId);

    SdkContext& _context;
    IStoreListener* _listener = nullptr;
    std::vector<Listed> _catalogue;
    std::vector<StoreProduct> _products;
    State _state;
    bool _initialized = false;
    std::optional<std::string> _purchasing;
    Lifetime _life;
};

} // namespace Platform
