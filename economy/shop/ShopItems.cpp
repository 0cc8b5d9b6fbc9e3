/*
 * Runs a shop offer from set-up to payout. Initialize resolves the product first, because the
 * price, the payout labels and the click subscription depend on it. A tap goes through OnClick,
 * which starts the OnBuy of the concrete kind: wallet currency, store purchase or rewarded ad.
 * OnBuy calls OnSuccess after its payment step has succeeded, and the base version announces the
 * product, then credits it through the purchase handler.
 */
#include "economy/shop/ShopItems.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Veltrane::App {

using Core::Application::Servants::Purchase::PurchaseProductResult;

void ProductDefShopItemInfo::SetCount(float count) {
    if (Platform::Text* text = CountText.Get()) {
        text->SetText(Platform::Format(CountPattern, count));
    }
}

void ShopItem::Construct(std::shared_ptr<Core::Application::Servants::Purchase::PurchaseProductsConfig> purchaseProductsConfig,
                         std::shared_ptr<IPurchaseHandler> purchaseHandler,
                         std::optional<std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant>> purchaseServant,
                         std::optional<std::shared_ptr<IconsConfig>> iconsConfig,
                         std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController, Platform::SdkServices* sdk) {
    _purchaseProductsConfig = std::move(purchaseProductsConfig);
    _purchaseHandler = std::move(purchaseHandler);
    // Absent optional services are stored as null pointers, so later code tests the pointer and
    // not the optional.
    _purchaseServant = purchaseServant.value_or(nullptr);
    _iconsConfig = iconsConfig.value_or(nullptr);
    _analyticsController = analyticsController.value_or(nullptr);
    _sdk = sdk;
}

void ShopItem::Initialize() {
    SetPurchaseProduct();
    if (!_purchaseProduct) {
        // Named in the log; the screen's other items go on.
        return;
    }
    UpdatePrice();
    if (Platform::Button* button = BuyButton.Get()) {
        button->OnClick().Subscribe(*this, [this] { OnClick(); });
    }
    const auto& payouts = _purchaseProduct->ProductDefinitions;
    // Payouts and labels pair by index up to the shorter list: with three payouts and two labels
    // the third payout is not shown, and spare labels are left untouched.
    for (size_t i = 0; i < payouts.size() && i < ProductDefShopItemInfos.size(); ++i) {
        if (ProductDefShopItemInfo* info = ProductDefShopItemInfos[i].Get()) {
            info->SetCount(payouts[i].Quantity);
        }
    }
}

void ShopItem::SetPurchaseProduct() {
    if (_purchaseProductsConfig) {
        const auto& products = _purchaseProductsConfig->PurchaseProducts;
        const auto found = std::find_if(products.begin(), products.end(), [this](const Product& p) { return p.Id == PurchaseId; });
        if (found != products.end()) {
            _purchaseProduct = *found;
            return;
        }
    }
    Platform::Log::Error("PurchaseProductError " + PurchaseId + " " + GetGameObject().Name());
}

std::string ShopItem::StorePrice(const Platform::Text* label, Platform::Decimal multiplier) const {
    // A missing servant, SDK or product gives an empty text, which UpdatePrice then writes to the
    // label.
    if (!_purchaseServant || _sdk == nullptr || !_purchaseProduct) {
        return {};
    }
    return _purchaseServant->Prices()[_purchaseProduct->Id].ToString(_sdk->GetCulture(), label, multiplier);
}

void ShopItem::UpdatePrice() {
    if (Platform::Text* text = PriceText.Get()) {
        text->SetText(StorePrice(text, Platform::Decimal(1)));
    }
}

void ShopItem::OnClick() {
    if (!_purchaseProduct) {
        return;
    }
    if (_analyticsController) {
        // Sent before the purchase starts, so a click is counted even if the payment then fails.
        _analyticsController->ShopItemClickedEvent(_purchaseProduct->Id);
    }
    StartTask(OnBuy());
}

void ShopItem::OnSuccess() {
    // The announcement goes out ahead of the credit, so a subscriber of OnSuccessBuy must not
    // count on the payout being in the wallet yet.
    _successBuy.OnNext(*_purchaseProduct);
    _purchaseHandler->ApplyPurchase(*_purchaseProduct);
    if (_analyticsController) {
        _analyticsController->ShopItemBoughtEvent(_purchaseProduct->Id);
    }
}

void CurrencyShopItem::SetPurchaseProduct() {
    InGamePurchaseProductsConfig* inGame = _inGameConfig.get();
    if (inGame == nullptr) {
        return;
    }
    const auto& products = inGame->InGamePurchaseProducts;
    const auto found =
        std::find_if(products.begin(), products.end(), [this](const InGamePurchaseProduct& p) { return p.Id == PurchaseId; });
    if (found == products.end()) {
        Platform::Log::Error("PurchaseProductError " + PurchaseId + " " + GetGameObject().Name());
        return;
    }
    _inGameProduct = *found;
    // The base class works on a Product, so the in-game entry is rebuilt as one; the prices stay
    // in _inGameProduct, which UpdatePrice and OnBuy read.
    _purchaseProduct = Product(found->Id, found->ProductType, found->ProductDefinitions, found->PurchaseType);
}

void CurrencyShopItem::UpdatePrice() {
    Platform::Text* text = PriceText.Get();
    if (text != nullptr && _inGameProduct && !_inGameProduct->InGamePrices.empty()) {
        text->SetText(std::to_string(_inGameProduct->InGamePrices.front().PriceValue()));
    }
}

Platform::Task<> CurrencyShopItem::OnBuy() {
    // An empty price list ends the purchase here; otherwise the product could be credited without
    // a charge.
    if (!_inGameProduct || _inGameProduct->InGamePrices.empty()) {
        co_return;
    }
    // The whole price list goes into one call, and the payout is credited only if that call
    // succeeds. A refusal leaves OnSuccess uncalled.
    if (!_currencyServant->TrySubtractCurrencies(_inGameProduct->InGamePrices)) {
        if (_systemPanels) {
            _systemPanels->ShowToastMessage(std::string(NotEnoughFunds));
        }
        co_return;
    }
    OnSuccess();
}

void PaidShopItem::UpdatePrice() {
    ShopItem::UpdatePrice();
    if (Platform::Text* old = _firstPrice.Get()) {
        // The division is done in Decimal: 130 / 100 gives 1.3, so a price of 10 shows an old
        // price of 13. In integers the factor would be 1.
        old->SetText(StorePrice(old, Platform::Decimal(OldPricePercent) / Platform::Decimal(100)));
    }
}

// Replaces the base version instead of extending it: calling ShopItem::OnSuccess would also run
// ApplyPurchase and credit the pack a second time.
void PaidShopItem::OnSuccess() {
    // The store's delivery was credited by the purchase listener, once per transaction.
    _successBuy.OnNext(*_purchaseProduct);
    if (_analyticsController) {
        _analyticsController->ShopItemBoughtEvent(_purchaseProduct->Id);
    }
}

Platform::Task<> PaidShopItem::OnBuy() {
    if (!_purchaseServant) {
        co_return;
    }
    const auto report = co_await _purchaseServant->BuyAsync(*_purchaseProduct);
    if (report.PurchaseProductResult == PurchaseProductResult::Success) {
        OnSuccess();
    }
}

Platform::Task<> RewardShopItem::OnBuy() {
    if (!_showRewardedAdServant) {
        co_return;
    }
    // The wait is bound to the item's own DestroyToken. A result other than Showed ends the task
    // without a payout.
    const Core::AdResult result = co_await _showRewardedAdServant->ShowAndWaitResult(DestroyToken());
    if (result == Core::AdResult::Showed) {
        OnSuccess();
    }
}

} // namespace Veltrane::App
