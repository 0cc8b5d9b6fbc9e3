/*
 * Runs one opening of the shop from request to hiding. ShowShop hands out a task, fetches the
 * store's products first if the store is not initialised, and then Show loads the window, fills
 * its offers, starts the currency bar and waits for the window's result. HideShop ends the
 * opening: it notifies listeners, cancels the token, completes the caller's task and disposes the
 * bar. The opening's state lives in the controller's fields, so ShowShop has to set it up before
 * it starts any work.
 */
#include "economy/shop/ShopWindowController.h"
#include "economy/shop/ShopWindowCurrenciesPanel.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/CurrencyExtension.h"
#include "economy/EconomyTemplates.h"
#include "economy/InGamePurchaseProductsConfig.h"
#include "economy/RefillTransactions.h"
#include "economy/shop/ShopTemplates.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace Veltrane::App {

using Core::Application::Servants::Purchase::PurchaseLoadResult;
using Core::Application::Servants::Purchase::PurchaseProductReport;

// The items were listed by the template builder; references whose object is gone are skipped. The
// close button settles the window with Close, and since PrimaryAction returns that same button,
// both ways end alike.
void ShopWindow::Initialize() {
    Window::Initialize();
    for (const auto& item : _shopItems) {
        if (ShopItem* live = item.Get()) {
            live->Initialize();
        }
    }
    if (Platform::Button* close = _closeButton.Get()) {
        close->OnClick().Subscribe(*this, [this] { StartTask(SetResult(Result::Close)); });
    }
}

void ShopWindow::GenerateSpawnPositions(std::span<const CurrenciesType> types) {
    RefillTransactions::GenerateSpawnPositions(_spawnPositionsRoot.Get(), _refilingServant.get(), types, RefillSpawnPlace::Shop,
                                               RefillPlaceTypeExt::GetShopWindowAttractorPlaceTypes());
}

void ShopWindow::RegisterTemplate(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    ShopTemplates::Register(prefabs, sprites);
}

// The key is read without a check here; LoadCurrenciesPanel makes sure it is set before it starts
// this controller.
Platform::Task<ShopWindowCurrenciesPanel*> ShopWindowCurrenciesPanelController::GetPanel() {
    co_return co_await _addressablePanelController->LoadPanel<ShopWindowCurrenciesPanel>(
        Platform::AssetReference(_panelsConfig->ShowWindowCurrenciesPanel.Key()), _systemPanelsRoot.Get());
}

void ShopWindowController::Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                                     Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot,
                                     std::shared_ptr<PanelsConfig> panelsConfig,
                                     std::optional<std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant>> purchaseServant,
                                     std::optional<std::shared_ptr<ShopServant>> shopServant,
                                     std::optional<std::shared_ptr<MossgatePurchaseListener>> purchaseListener,
                                     std::optional<std::shared_ptr<Core::AppData>> appData,
                                     std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                                     std::optional<std::shared_ptr<Core::SystemPanelsController>> systemPanelsController) {
    // The optional services become null when absent, and the code below tests for that before
    // using them. The panel controller and the panels config are used without a test, so they are
    // required.
    _addressablePanelController = std::move(addressablePanelController);
    _systemPanelsRoot = systemPanelsRoot.value;
    _panelsConfig = std::move(panelsConfig);
    _purchaseServant = purchaseServant.value_or(nullptr);
    _shopServant = shopServant.value_or(nullptr);
    _purchaseListener = purchaseListener.value_or(nullptr);
    _appData = appData.value_or(nullptr);
    _analyticsController = analyticsController.value_or(nullptr);
    _systemPanelsController = systemPanelsController.value_or(nullptr);
}

std::vector<std::string> ShopWindowController::OfferIds(const Core::AppData* appData) {
    std::vector<std::string> ids(InGamePurchaseProductsConfig::ProductPacksIds.begin(),
                                 InGamePurchaseProductsConfig::ProductPacksIds.end());
    for (std::string_view limited : InGamePurchaseProductsConfig::LimitedProductPacksIds) {
        // Without app data nothing counts as bought, so all limited packs are offered. Otherwise
        // an id found in BoughtProducts is left out and the others keep their order after the
        // permanent packs.
        const bool bought = appData != nullptr && std::find(appData->BoughtProducts.begin(), appData->BoughtProducts.end(), limited) !=
                                                      appData->BoughtProducts.end();
        if (!bought) {
            ids.emplace_back(limited);
        }
    }
    return ids;
}

Platform::Task<> ShopWindowController::ShowShop(std::string source) {
    if (_shopShowingTask && !_shopShowingTask->IsCompleted()) {
        // One opening at a time: replacing it would leave its caller waiting for ever.
        return *_shopShowingTask;
    }
    // The completion source, its task and the cancellation are in place before the work starts,
    // because HideShop uses them and may run early if loading fails.
    _shopShowing.emplace();
    _shopShowingTask = _shopShowing->GetTask();
    _shopCancellation.emplace();
    // Without a purchase servant there is nothing to fetch, and TryFetchProducts would dereference
    // null, so the window is shown directly.
    if (_purchaseServant == nullptr || _purchaseServant->IsInitialized()) {
        _life.StartTask(Show(std::move(source)));
    } else {
        _life.StartTask(TryFetchProducts(std::move(source)));
    }
    return *_shopShowingTask;
}

void ShopWindowController::Opened(const std::string& source) {
    _lastSource = source;
    if (_analyticsController) {
        _analyticsController->SetShopSource(source);
        _analyticsController->SendShopWindowOpenEvent();
    }
}

// Repeats the fetch for as long as the player answers Ok in the error panel. Any other answer, or
// having no error panel to show, leaves the loop for HideShop, without which the caller of
// ShowShop would keep waiting. On success Show does the hiding itself, hence the early return.
Platform::Task<> ShopWindowController::TryFetchProducts(std::string source) {
    while (true) {
        const PurchaseLoadResult result = co_await _purchaseServant->FetchAdditionalProducts();
        co_await Platform::NextFrame();
        if (result == PurchaseLoadResult::Success) {
            co_await Show(source);
            co_return;
        }
        if (!_systemPanelsController) {
            break;
        }
        const Core::WindowResult answer = co_await _systemPanelsController->ShowAndWaitErrorPanelResult();
        if (answer != Core::WindowResult::Ok) {
            break;
        }
    }
    HideShop();
}

// The source is taken by value because the coroutine outlives the call that started it.
// CollectShop and RemoveShop form a pair around the time the window is up.
Platform::Task<> ShopWindowController::Show(std::string source) {
    Opened(source);
    if (_shopServant) {
        _shopServant->CollectShop(*this);
    }
    try {
        co_await ShowShopAndWaitResult();
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (...) {
        // A failed load or display is logged and goes no further, so that RemoveShop and HideShop
        // below still run and the caller's task completes.
        Platform::Log::Error("ShopWindowController: " + Platform::Describe(std::current_exception()));
    }
    if (_shopServant) {
        _shopServant->RemoveShop(*this);
    }
    HideShop();
}

Platform::Task<Core::WindowResult> ShopWindowController::ShowShopAndWaitResult() {
    auto* window = co_await _addressablePanelController->LoadPanel<ShopWindow>(Platform::AssetReference(_panelsConfig->ShopWindow.Key()),
                                                                               _systemPanelsRoot.Get());
    // Reported as Close, so a window that did not load ends the opening just as a closed one does.
    if (window == nullptr) {
        co_return Core::WindowResult::Close;
    }
    _shopWindow = window;
    // The offers are filled in before the window is shown, so it does not appear with an
    // unprepared carousel. The bar is only started here, and the window does not wait for it.
    InitializeOffers(*window);
    LoadCurrenciesPanel();
    co_return co_await window->ShowAndWaitResult(true);
}

void ShopWindowController::InitializeOffers(ShopWindow& window) {
    HorizontalSwipeOffers* carousel = window.GetHorizontalSwipeOffers();
    if (carousel == nullptr) {
        return;
    }
    carousel->Initialize(OfferIds(_appData.get()));
    if (_purchaseListener) {
        _purchaseListener->OnBoughtProduct().Subscribe(window, DropBoughtOffer(*carousel));
    }
}

std::function<void(const PurchaseProductReport&)> ShopWindowController::DropBoughtOffer(HorizontalSwipeOffers& carousel) {
    // Captures a Ref instead of the reference, since a purchase may be reported after the carousel
    // is destroyed. Ids outside the limited list are ignored, so a permanent pack stays on sale
    // after it is bought.
    return [live = Platform::Ref<HorizontalSwipeOffers>(&carousel)](const PurchaseProductReport& report) {
        const auto& limited = InGamePurchaseProductsConfig::LimitedProductPacksIds;
        if (HorizontalSwipeOffers* offers = live.Get();
            offers != nullptr && std::find(limited.begin(), limited.end(), report.PurchaseProduct.Id) != limited.end()) {
            offers->RemoveOfferByProductId(report.PurchaseProduct.Id);
        }
    };
}

void ShopWindowController::LoadCurrenciesPanel() {
    if (!_panelsConfig->ShowWindowCurrenciesPanel.IsSet()) {
        return;
    }
    _currencies = std::make_shared<ShopWindowCurrenciesPanelController>();
    _currencies->Construct(_addressablePanelController, _panelsConfig, _systemPanelsRoot);
    _life.StartTask(_currencies->Show(false, CurrencyExtension::DefaultCurrenciesTypes()));
}

// Listeners of ShopHide are told first, while the bar still exists, and the bar is disposed last.
// TrySetResult allows a second call for the same opening, though ShopHide then fires again. The
// window itself is not hidden here; HideShopWindow does that.
void ShopWindowController::HideShop() {
    _shopHide.OnNext(Platform::Unit{});
    if (_shopCancellation) {
        _shopCancellation->Cancel();
    }
    if (_shopShowing) {
        _shopShowing->TrySetResult();
    }
    if (_currencies) {
        _currencies->Dispose();
        _currencies.reset();
    }
}

Platform::Task<> ShopWindowController::HideShopWindow() {
    if (ShopWindow* window = _shopWindow.Get()) {
        co_await window->HideAsync();
    }
}

// Null when no bar has been started or after HideShop has dropped it. The pointer is borrowed from
// _currencies, so callers should not keep it beyond the opening.
ICurrenciesPanelController* ShopWindowController::ShopCurrenciesPanelController() const { return _currencies.get(); }
ICurrenciesBagHandler* ShopWindowController::ShopCurrenciesBagHandler() const { return _currencies.get(); }

void ShopWindowController::GenerateSpawnPositions(std::span<const CurrenciesType> types) {
    // Does nothing when no window is loaded or it has been destroyed.
    if (ShopWindow* window = _shopWindow.Get()) {
        window->GenerateSpawnPositions(types);
    }
}

} // namespace Veltrane::App
