/*
 * Drives the menu's shop tab from loading to disposal. Load brings in the panel, Show reveals it
 * and registers the controller as the open shop, and hiding cancels the token that running fly-ins
 * listen to. TryShowShop creates that token, so it has to run before Show if a new visit is to
 * start with an uncancelled one. The daily badge is wired separately, once the tab bar reports
 * that it is showing.
 */
#include "economy/shop/ShopScreenPanel.h"

#include "economy/CurrencyExtension.h"
#include "economy/InGamePurchaseProductsConfig.h"
#include "economy/RefillTransactions.h"
#include "economy/shop/ShopWindowController.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Veltrane::App {

using Core::Application::Servants::Purchase::PurchaseLoadResult;
using Core::Application::Servants::Purchase::PurchaseProductReport;

void ShopScreenPanel::Initialize() {
    Panel::Initialize();
    for (const auto& item : ShopItems) {
        // An empty reference in the authored list is skipped, so the remaining items are still set
        // up.
        if (ShopItem* live = item.Get()) {
            live->Initialize();
        }
    }
    if (DailyShopRewardPanel* daily = _dailyShopRewardPanel.Get()) {
        daily->Initialize();
    }
}

void ShopScreenPanel::GenerateSpawnPositions(std::span<const CurrenciesType> types) {
    RefillTransactions::GenerateSpawnPositions(_spawnPositionsRoot.Get(), _refilingServant.get(), types, RefillSpawnPlace::Shop,
                                               RefillPlaceTypeExt::GetDefaultAttractorPlaceTypes());
}

void ShopScreenPanelController::Construct(
    std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
    std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
    Platform::Id<"ShopScreenPanel", std::shared_ptr<Core::AddressablePanelData>> shopScreenPanelData,
    std::optional<std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant>> purchaseServant,
    std::shared_ptr<ShopServant> shopServant, std::optional<std::shared_ptr<Core::SystemPanelsController>> systemPanelsController,
    std::shared_ptr<ICurrenciesPanelController> topBar, std::shared_ptr<ICurrenciesBagHandler> topBarBag,
    std::optional<std::shared_ptr<Core::AppData>> appData, std::optional<std::shared_ptr<MossgatePurchaseListener>> purchaseListener,
    Platform::Lazy<IMenuTabsController> menuTabsController, std::shared_ptr<DailyRewardSystem> dailyRewardSystem) {
    _analyticsController = analyticsController.value_or(nullptr);
    _addressablePanelController = std::move(addressablePanelController);
    _shopScreenPanelData = std::move(shopScreenPanelData).value;
    _purchaseServant = purchaseServant.value_or(nullptr);
    _shopServant = std::move(shopServant);
    _systemPanelsController = systemPanelsController.value_or(nullptr);
    _topBar = std::move(topBar);
    _topBarBag = std::move(topBarBag);
    _appData = appData.value_or(nullptr);
    _purchaseListener = purchaseListener.value_or(nullptr);
    _menuTabsController = std::move(menuTabsController);
    _dailyRewardSystem = std::move(dailyRewardSystem);
}

Platform::Task<> ShopScreenPanelController::Load() {
    // The tab bar's loading and a first show may ask at once: one panel.
    return _loading.Run([this] { return LoadOnce(); });
}

Platform::Task<> ShopScreenPanelController::LoadOnce() {
    // A live panel needs no second load. If an earlier load gave no panel, the whole body runs
    // again.
    if (_panel.Get() != nullptr) {
        co_return;
    }
    // The bar and its buttons exist once it has shown: the first badge check waits for it.
    _menuTabsController->MenuTabsShowing().First().Subscribe(_life, [this](Platform::Unit) { Initialize(); });
    auto* panel = co_await _addressablePanelController->LoadPanel<ShopScreenPanel>(_shopScreenPanelData->AssetReference,
                                                                                   _shopScreenPanelData->Root.Get());
    _panel = panel;
    if (panel != nullptr) {
        // A screen of the menu: beneath its bars and windows.
        panel->GetTransform().SetAsFirstSibling();
    }
}

void ShopScreenPanelController::Initialize() {
    // LoadOnce subscribes on each pass that finds no panel, so a retry after a failed load can
    // bring a second call. The flag keeps HasClaimedToday from being subscribed twice.
    if (_initialized) {
        return;
    }
    _initialized = true;
    _dailyRewardSystem->HasClaimedToday.Subscribe(_life, [this](bool claimed) { CheckDailyRewards(claimed); });
}

void ShopScreenPanelController::CheckDailyRewards(bool claimed) {
    Platform::Log::Info("CheckDailyRewards");
    // The flag is inverted: claimed false switches the badge on, claimed true switches it off.
    _menuTabsController->ChangeInfoBadgeState(MenuTabCategories::Shop, !claimed, "1");
}

Platform::Task<bool> ShopScreenPanelController::TryShowShop() {
    // A new visit needs new objects, since HideShop leaves the old token cancelled and the old
    // source completed. They are replaced before the first await, so a hide during the fetch acts
    // on this visit.
    _shopShowing.emplace();
    _shopCancellation.emplace();
    // Having no purchase servant counts as ready, so the shop can still open without a store.
    if (_purchaseServant == nullptr || _purchaseServant->IsInitialized()) {
        co_return true;
    }
    const PurchaseLoadResult result = co_await _purchaseServant->FetchAdditionalProducts();
    co_await Platform::NextFrame();
    if (result == PurchaseLoadResult::Success) {
        co_return true;
    }
    if (_systemPanelsController) {
        co_await _systemPanelsController->ShowAndWaitErrorPanelResult();
    }
    co_return false;
}

Platform::Task<> ShopScreenPanelController::Show() {
    if (_panel.Get() == nullptr) {
        co_await Load();
    }
    // Read again after the await, because Load can finish without producing a panel.
    ShopScreenPanel* panel = _panel.Get();
    if (panel == nullptr) {
        co_return;
    }
    // The flag means that the first show is already done. While it is false, ShowAsync and the
    // carousel set-up still lie ahead; once true, the hidden panel is merely activated again.
    if (_firstShow) {
        TemporaryShow();
    } else {
        co_await panel->ShowAsync();
        _firstShow = true;
        InitializeOffers();
    }
    // Registered after the panel is shown, so a purchase's fly-in finds a visible target.
    _shopServant->CollectShop(*this);
    // Not awaited: the bar's show runs on _life beside the rest of this method.
    _life.StartTask(_topBar->Show(false, CurrencyExtension::DefaultCurrenciesTypes()));
    if (_analyticsController) {
        _analyticsController->SendShopScreenOpenEvent();
    }
}

// Reached from the first-show branch of Show, so reopening the tab does not subscribe to the
// purchase listener again.
void ShopScreenPanelController::InitializeOffers() {
    ShopScreenPanel* panel = _panel.Get();
    HorizontalSwipeOffers* carousel = panel != nullptr ? panel->GetHorizontalSwipeOffers() : nullptr;
    if (carousel == nullptr) {
        return;
    }
    carousel->Initialize(ShopWindowController::OfferIds(_appData.get()));
    if (_purchaseListener) {
        _purchaseListener->OnBoughtProduct().Subscribe(_life, ShopWindowController::DropBoughtOffer(*carousel));
    }
}

void ShopScreenPanelController::TemporaryShow() {
    if (ShopScreenPanel* panel = _panel.Get()) {
        panel->TemporaryShow();
    }
}

// The panel is deactivated before HideShop runs, so ShopHide subscribers find it already inactive.
void ShopScreenPanelController::TemporaryHide() {
    if (ShopScreenPanel* panel = _panel.Get()) {
        panel->TemporaryHide();
    }
    HideShop();
}

// Both optionals are empty until TryShowShop has run, hence the tests. A repeated call is
// tolerated by TrySetResult, but it does send ShopHide again.
void ShopScreenPanelController::HideShop() {
    if (_shopCancellation) {
        _shopCancellation->Cancel();
    }
    if (_shopShowing) {
        _shopShowing->TrySetResult();
    }
    _shopHide.OnNext(Platform::Unit{});
}

void ShopScreenPanelController::GenerateSpawnPositions(std::span<const CurrenciesType> types) {
    if (ShopScreenPanel* panel = _panel.Get()) {
        panel->GenerateSpawnPositions(types);
    }
}

// The removal checks identity because another shop may have registered since; clearing blindly
// would take away that shop's fly-ins.
void ShopScreenPanelController::Dispose() {
    // The menu ends: a later purchase must not fly into its destroyed panel.
    _shopServant->RemoveIfRegistered(*this);
    // The tab bar and badge subscriptions capture this, so they must end with the controller.
    _life.End();
}

} // namespace Veltrane::App
