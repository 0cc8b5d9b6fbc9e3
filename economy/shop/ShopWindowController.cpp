#include "economy/shop/ShopWindowController.h"

#include "economy/CurrencyServant.h"
#include "platform/async/Forget.h"
#include "platform/base/EnumInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Veltrane::App {

void ShopWindow::Construct(std::shared_ptr<CurrencyServant> currencyServant) { _currencyServant = std::move(currencyServant); }

void ShopWindow::Initialize() {
    Window::Initialize();
    if (_balances != nullptr && _currencyServant) {
        std::string text;
        for (CurrenciesType kind : {CurrenciesType::Coins, CurrenciesType::Diamonds}) {
            text += std::string(Platform::Enums::TextOf(kind).value_or("?")) + ": " +
                    _currencyServant->GetCurrencyValue(kind).Value().ToString() + "\n";
        }
        _balances->SetText(text);
    }
    if (_closeButton != nullptr) {
        _closeButton->OnClick().Subscribe(*this, [this] { Platform::Forget(SetResult(Result::Close)); });
    }
}

void ShopWindowController::Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                                     Platform::Id<"ShopWindow", std::shared_ptr<Core::AddressablePanelData>> shopWindowData) {
    _addressablePanelController = std::move(addressablePanelController);
    _shopWindowData = std::move(shopWindowData.value);
}

Platform::Task<> ShopWindowController::ShowShop(std::string source) {
    _lastSource = source;
    auto* window = co_await _addressablePanelController->LoadPanel<ShopWindow>(_shopWindowData->AssetReference, _shopWindowData->Root.Get());
    if (window != nullptr) {
        co_await window->ShowAndWaitResult(true);
    }
}

} // namespace Veltrane::App
