/*
 * Runs the window that sells energy, from opening to closing, and fills in its count labels. Show
 * starts Run or joins the one in progress; Run loads the window, connects its buttons and waits
 * for its result. The ad and purchase handlers grant energy through CurrencyServant and then call
 * OnClose, which sets the result that lets Run finish. Two fields guard the handlers: _busy while
 * an ad or the shop is up, and _energyWindow, which is null once closing has begun.
 */
#include "economy/GetEnergyWindowController.h"

#include "economy/shop/ShopWindowController.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "services/analytics/AnalyticsController.h"

namespace Veltrane::App {

// The currency argument is ignored. The middle argument is the count for a purchase and the last
// the count for an ad, both plain integers, so swapping them would compile and mislabel the
// buttons.
void GetEnergyWindow::Initialize(CurrenciesType, int32_t countPerCurrency, int32_t countPerAd) {
    if (Platform::Text* ad = CountPerAdText.Get()) {
        ad->SetText(Platform::Format("x{0}", countPerAd));
    }
    if (Platform::Text* purchase = CountPerPurchaseText.Get()) {
        purchase->SetText(Platform::Format("x{0}", countPerCurrency));
    }
}

// The optional dependencies become null pointers when absent, and each use below checks for that.
void GetEnergyWindowController::Construct(std::shared_ptr<Core::ShowRewardedAdServant> showRewardedAdServant,
                                          std::shared_ptr<PanelsConfig> panelsConfig,
                                          std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                                          Platform::OptionalId<"MenuWindowsRoot", Platform::Ref<Platform::Transform>> menuWindowsRoot,
                                          Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot,
                                          std::optional<std::shared_ptr<Core::SystemPanelsController>> systemPanelsController,
                                          std::shared_ptr<CurrencyServant> currencyServant,
                                          std::optional<std::shared_ptr<ShopWindowController>> shopWindowController,
                                          std::optional<std::shared_ptr<Core::AudioServant>> audioServant,
                                          std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController) {
    _showRewardedAdServant = std::move(showRewardedAdServant);
    _panelsConfig = std::move(panelsConfig);
    _addressablePanelController = std::move(addressablePanelController);
    // The menu's windows go with the menu; the battle's over the system panels.
    _menuWindowsRoot = menuWindowsRoot.value ? menuWindowsRoot.value : systemPanelsRoot.value;
    _systemPanelsController = systemPanelsController ? std::move(*systemPanelsController) : nullptr;
    _currencyServant = std::move(currencyServant);
    _shopWindowController = shopWindowController ? std::move(*shopWindowController) : nullptr;
    _audioServant = audioServant ? std::move(*audioServant) : nullptr;
    _analyticsController = analyticsController ? std::move(*analyticsController) : nullptr;
}

// Completes when the window is done, not when it appears. A caller that joins an open window waits
// for the same run, and its `source` is dropped, so analytics sees one opening.
Platform::Task<> GetEnergyWindowController::Show(std::string source) {
    // The window that is open answers a second opening: one window, one set of button handlers.
    if (_running && !_running->IsCompleted()) {
        co_await *_running;
        co_return;
    }
    _running = Run(std::move(source));
    _life.StartTask(*_running);
    co_await *_running;
}

Platform::Task<> GetEnergyWindowController::Run(std::string source) {
    // The handle is kept in a field because OnClose, not Run, releases the background.
    if (_systemPanelsController) {
        _background = _systemPanelsController->LoadPanelsBackground(_menuWindowsRoot.Get(), true);
    }
    auto* window = co_await _addressablePanelController->LoadPanel<GetEnergyWindow>(
        Platform::AssetReference(_panelsConfig->GetEnergyWindow.Key()), _menuWindowsRoot.Get());
    _energyWindow = window;
    // The counts are written before the window is shown, so the prefab's own label texts do not
    // appear first.
    window->Initialize(CurrenciesType::Diamonds, CountPerPurchase, CountPerAd);
    if (_analyticsController) {
        _analyticsController->GetEnergyWindowOpenEvent(source);
    }
    // The handlers end with the window.
    if (Platform::Button* ad = window->AdButton.Get()) {
        // The subscription is tied to the window, but the work it starts belongs to _life, so an
        // ad in progress is not cut off when the window goes.
        ad->OnClick().Subscribe(*window, [this] { _life.StartTask(OnAdClicked()); });
    }
    if (Platform::Button* purchase = window->PurchaseButton.Get()) {
        purchase->OnClick().Subscribe(*window, [this] { _life.StartTask(OnPurchaseClicked()); });
    }
    if (Platform::Button* close = window->CloseButton.Get()) {
        close->OnClick().Subscribe(*window, [this] { OnClose(); });
    }
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::WindowOpen, Core::MixerGroup::UI);
    }
    co_await window->ShowAndWaitResult(true);
}

// Grants energy only for a result of Showed; on another result the window stays open for a new
// try. If the player closes the window while the ad is awaited, the grant is still made and
// OnClose finds nothing left to close.
Platform::Task<> GetEnergyWindowController::OnAdClicked() {
    // A press while the window hides after its grant gets nothing more.
    if (_busy || _energyWindow.Get() == nullptr) {
        co_return;
    }
    _busy = true;
    if (_analyticsController) {
        _analyticsController->EnergyWindowRewardClickEvent();
    }
    const Core::AdResult result = co_await _showRewardedAdServant->ShowAndWaitResult();
    // Cleared before the result is checked, so that an ad that was not shown does not leave both
    // buttons dead.
    _busy = false;
    if (result != Core::AdResult::Showed) {
        co_return;
    }
    _currencyServant->AddResource(CurrenciesType::Energy, Platform::Decimal(CountPerAd));
    if (_analyticsController) {
        _analyticsController->EnergyWindowRewardReceivedEvent();
    }
    OnClose();
}

// Takes the diamonds first and adds energy only if that succeeded. This path has no wait in it, so
// it needs no _busy. Without enough diamonds the shop opens instead, and the purchase is not
// repeated afterwards: the player has to press again.
Platform::Task<> GetEnergyWindowController::OnPurchaseClicked() {
    if (_busy || _energyWindow.Get() == nullptr) {
        co_return;
    }
    if (_analyticsController) {
        _analyticsController->EnergyWindowPurchaseClickEvent();
    }
    const InGamePrice price(CurrenciesType::Diamonds, PurchasePrice);
    if (_currencyServant->TrySubtractCurrencies(std::span<const InGamePrice>(&price, 1))) {
        _currencyServant->AddResource(CurrenciesType::Energy, Platform::Decimal(CountPerPurchase));
        if (_analyticsController) {
            _analyticsController->EnergyWindowPurchaseReceivedEvent();
        }
        OnClose();
        co_return;
    }
    if (_shopWindowController) {
        // Blocks both the ad and the purchase button while the shop is open over this window.
        _busy = true;
        co_await _shopWindowController->ShowShop("energy_panel");
        _busy = false;
    }
}

// Shared by the close button and both grants, so it may be called when the window is already
// closing; it then does nothing, and the sounds play once.
void GetEnergyWindowController::OnClose() {
    GetEnergyWindow* window = _energyWindow.Get();
    if (window == nullptr) {
        return;
    }
    // Cleared before the hide starts: presses during the hide then fail the null check in the
    // handlers and cannot grant or charge again.
    _energyWindow = nullptr;
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::ButtonClick, Core::MixerGroup::UI);
        _audioServant->PlayOneShot(Core::SoundsType::WindowHide, Core::MixerGroup::UI);
    }
    // The close is started but not awaited, so the background is released while the window may
    // still be hiding.
    _life.StartTask(window->Close());
    _background.Release();
}

} // namespace Veltrane::App
