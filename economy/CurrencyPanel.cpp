/*
 * Connects one counter to its balance, its fly-in target and the shop. Construct hands over the
 * services, Initialize subscribes to the button and the balance, and from then on balance changes
 * reach the text through UpdateResourceCounter. A press runs Tap, then Click, then OpenShop if the
 * shop may open.
 */
#include "economy/CurrencyPanel.h"

#include "economy/CurrencyExtension.h"
#include "economy/shop/ShopWindowController.h"
#include "platform/base/Log.h"

#include <string>

namespace Veltrane::App {

void CurrencyPanel::Construct(std::shared_ptr<Core::RefilingServant> refilingServant,
                              std::optional<std::shared_ptr<ShopWindowController>> shopWindowController,
                              std::shared_ptr<CurrencyServant> currencyServant) {
    _refilingServant = std::move(refilingServant);
    // Without a shop the pointer is null, and Click then does nothing.
    _shopWindowController = shopWindowController ? std::move(*shopWindowController) : nullptr;
    _currencyServant = std::move(currencyServant);
}

void CurrencyPanel::Initialize() {
    if (_initialized) {
        return;
    }
    // A second run would subscribe again, and one press would then count as two taps.
    _initialized = true;
    Panel::Initialize();
    if (RefillingAttractor* attractor = _refillingAttractor.Get(); attractor != nullptr && _refilingServant) {
        _refilingServant->InitializeResource(*attractor);
    }
    if (Platform::Button* add = _addButton.Get()) {
        add->OnClick().Subscribe(*this, [this] { Tap(); });
    }
    if (!_currencyServant) {
        return;
    }
    try {
        _currencyServant->GetCurrencyValue(_currenciesType).Subscribe(*this, [this](const Platform::Decimal& value) {
            const RefillingAttractor* attractor = _refillingAttractor.Get();
            // While the target is pending the new balance is not written, so it does not overwrite
            // the count of the fly-in.
            if (attractor == nullptr || !attractor->IsPending()) {
                UpdateResourceCounter(value);
            }
        });
    } catch (const std::exception& e) {
        Platform::Log::Warning(e.what());
    }
}

void CurrencyPanel::SetAddButtonState(bool state) {
    _addButtonState = state;
    if (Platform::Button* add = _addButton.Get()) {
        add->GetGameObject().SetActive(state);
    }
}

void CurrencyPanel::UpdateResourceCounter(Platform::Decimal value) {
    if (Platform::Text* text = _countText.Get()) {
        text->SetText(std::to_string(CurrencyExtension::WholeAmount(value)));
    }
}

// Observers hear of the tap first, and also when the add button is off and no shop opens.
void CurrencyPanel::Tap() {
    _click.OnNext(Platform::Unit{});
    Click();
}

void CurrencyPanel::Click() {
    if (_addButtonState && _shopWindowController) {
        StartTask(OpenShop());
    }
}

Platform::Task<> CurrencyPanel::OpenShop() {
    co_await _shopWindowController->ShowShop("currency_panel");
    if (_currencyServant) {
        UpdateResourceCounter(_currencyServant->GetCurrencyValue(_currenciesType).Value());
    }
}

} // namespace Veltrane::App
