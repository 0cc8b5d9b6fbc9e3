#pragma once

#include "core/systempanels/SystemPanelsController.h"
#include "economy/CurrencyServant.h"
#include "economy/InGamePurchaseProductsConfig.h"
#include "economy/shop/MossgatePurchaseHandler.h"
#include "gamedata/configs/IconsConfig.h"
#include "platform/di/Container.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "services/analytics/AnalyticsController.h"
#include "services/purchase/PurchaseProduct.h"
#include "services/purchase/PurchaseProductsConfig.h"
#include "services/purchase/PurchaseServant.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::App {

// One payout's count label.
class ProductDefShopItemInfo final : public Platform::Component {
public:
    MG_TYPE_NAME(ProductDefShopItemInfo, "Veltrane.App");

    // Authored.
    Platform::Ref<Platform::Text> Name;
    Platform::Ref<Platform::Text> CountText;
    std::string CountPattern = "x {0}";

    // The pattern with the count in its shortest text ("x 100", "x 2.5").
    void SetCount(float count);
};

// One purchasable offer of a shop screen: it finds its product by id, shows its price and
// payouts, and on a tap runs its kind's purchase path; a success is announced, credited through
// the purchase handler (which flies it into the open shop) and reported.
class ShopItem : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(ShopItem, "Veltrane.App");
    using Product = Core::Application::Servants::Purchase::PurchaseProduct;

    void Construct(std::shared_ptr<Core::Application::Servants::Purchase::PurchaseProductsConfig> purchaseProductsConfig,
                   std::shared_ptr<IPurchaseHandler> purchaseHandler,
                   std::optional<std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant>> purchaseServant,
                   std::optional<std::shared_ptr<IconsConfig>> iconsConfig,
                   std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController, Platform::SdkServices* sdk);

    // Authored.
    Platform::Ref<Platform::RectTransform> Root;
    std::string PurchaseId;
    Platform::Ref<Platform::Button> BuyButton;
    Platform::Ref<Platform::Text> PriceText;
    Platform::Ref<Platform::Image> Icon;
    std::vector<Platform::Ref<ProductDefShopItemInfo>> ProductDefShopItemInfos;

    // After each successful purchase.
    Platform::Observable<Product> OnSuccessBuy() const { return _successBuy.AsObservable(); }
    // The product found at initialisation; none for an id the configuration lacks.
    const std::optional<Product>& PurchaseProduct() const noexcept { return _purchaseProduct; }
    // The product's id, "" without one.
    std::string ProductId() const { return _purchaseProduct ? _purchaseProduct->Id : std::string(); }

    // By the item's screen, once injected. An item without a product stays inert.
    virtual void Initialize();
    // A tap on the buy button.
    virtual void OnClick();

protected:
    virtual void SetPurchaseProduct();
    virtual void UpdatePrice();
    virtual void OnSuccess();
    virtual Platform::Task<> OnBuy() = 0;

    // A store price for the label, times the multiplier.
    std::string StorePrice(const Platform::Text* label, Platform::Decimal multiplier) const;

    std::shared_ptr<Core::Application::Servants::Purchase::PurchaseProductsConfig> _purchaseProductsConfig;
    std::shared_ptr<IPurchaseHandler> _purchaseHandler;
    std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant> _purchaseServant;
    std::shared_ptr<IconsConfig> _iconsConfig;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    Platform::SdkServices* _sdk = nullptr;
    std::optional<Product> _purchaseProduct;
    Platform::Subject<Product> _successBuy;
};

// A soft-currency pack: paid from the wallet, all prices or none.
class CurrencyShopItem final : public ShopItem {
    MG_CLASS(CurrencyShopItem, "Veltrane.App");
    using InjectBase = ShopItem;

    void Construct(std::shared_ptr<CurrencyServant> currencyServant,
                   std::optional<std::shared_ptr<Core::SystemPanelsController>> systemPanels,
                   std::optional<std::shared_ptr<InGamePurchaseProductsConfig>> inGameConfig) {
        _currencyServant = std::move(currencyServant);
        _systemPanels = systemPanels.value_or(nullptr);
        _inGameConfig = inGameConfig.value_or(nullptr);
    }

    static constexpr std::string_view NotEnoughFunds = "Not enough funds.";

protected:
    void SetPurchaseProduct() override;
    void UpdatePrice() override;
    Platform::Task<> OnBuy() override;

private:
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<Core::SystemPanelsController> _systemPanels;
    std::shared_ptr<InGamePurchaseProductsConfig> _inGameConfig;
    std::optional<InGamePurchaseProduct> _inGameProduct;
};

// A store pack: bought through the store, whose delivery the purchase listener credits; its
// success here only announces and reports.
class PaidShopItem final : public ShopItem {
    MG_CLASS(PaidShopItem, "Veltrane.App");
    using InjectBase = ShopItem;

    // Authored, optional: the struck-through old price.
    Platform::Ref<Platform::Text> _firstPrice;

    static constexpr int OldPricePercent = 130;

protected:
    void UpdatePrice() override;
    void OnSuccess() override;
    Platform::Task<> OnBuy() override;
};

// An offer paid by watching a rewarded ad.
class RewardShopItem : public ShopItem {
    MG_CLASS(RewardShopItem, "Veltrane.App");
    using InjectBase = ShopItem;

    void Construct(std::optional<std::shared_ptr<Core::ShowRewardedAdServant>> showRewardedAdServant) {
        _showRewardedAdServant = showRewardedAdServant.value_or(nullptr);
    }

protected:
    Platform::Task<> OnBuy() override;

private:
    std::shared_ptr<Core::ShowRewardedAdServant> _showRewardedAdServant;
};

// The same ad path; it keeps no timer of its own.
class TimerShopItem final : public RewardShopItem {
    MG_CLASS(TimerShopItem, "Veltrane.App");
};

} // namespace Veltrane::App
