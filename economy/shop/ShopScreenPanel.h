/*
 * Splits the shop tab into a panel that holds the authored widgets and a controller that decides
 * when it is loaded, shown and hidden. The controller serves two callers from the same state: the
 * menu through the tab contract, and ShopServant through IShopController. A visit is opened by
 * TryShowShop and then Show, and closed by TemporaryHide, which keeps the panel loaded for next
 * time. Panel accessors give null until loading has finished, so callers have to test them.
 */
#pragma once

#include "core/data/AppData.h"
#include "core/flyin/RefilingServant.h"
#include "core/panels/AddressablePanelController.h"
#include "core/panels/Panel.h"
#include "core/startup/AddressablePanelData.h"
#include "core/systempanels/SystemPanelsController.h"
#include "economy/CurrenciesPanelController.h"
#include "economy/MenuTabs.h"
#include "economy/MossgatePurchaseListener.h"
#include "economy/shop/DailyRewardSystem.h"
#include "economy/shop/DailyShopRewards.h"
#include "economy/shop/HorizontalSwipeOffers.h"
#include "economy/shop/ShopItems.h"
#include "economy/shop/ShopServant.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/SingleFlight.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/Id.h"
#include "platform/di/Lazy.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "services/analytics/AnalyticsController.h"
#include "services/purchase/PurchaseServant.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Veltrane::App {

// The menu's shop tab: the store packs' carousel, the soft packs and ad offers, the free cards.
class ShopScreenPanel final : public Core::Panel, public Scenes::Menu::ITemporaryHidePanel {
    MG_CLASS(ShopScreenPanel, "Veltrane.App");

    void Construct(std::optional<std::shared_ptr<Core::RefilingServant>> refilingServant) {
        _refilingServant = refilingServant.value_or(nullptr);
    }

    // Authored.
    Platform::Ref<HorizontalSwipeOffers> _horizontalSwipeOffers;
    // Handed to RefillTransactions as the root for the fly-in's spawn positions.
    Platform::Ref<Platform::RectTransform> _spawnPositionsRoot;
    Platform::Ref<DailyShopRewardPanel> _dailyShopRewardPanel;
    std::vector<Platform::Ref<ShopItem>> ShopItems;

    HorizontalSwipeOffers* GetHorizontalSwipeOffers() const { return _horizontalSwipeOffers.Get(); }
    DailyShopRewardPanel* GetDailyShopRewardPanel() const { return _dailyShopRewardPanel.Get(); }

    // Must run after the shop items are injected, since their own Initialize reads the injected
    // configuration.
    void Initialize() override;
    // Showing and hiding just flip the active flag; the items keep the products they found, and
    // nothing is initialised again.
    void TemporaryShow() override { GetGameObject().SetActive(true); }
    void TemporaryHide() override { GetGameObject().SetActive(false); }
    void GenerateSpawnPositions(std::span<const CurrenciesType> types);

    static constexpr std::string_view TemplateKey = "UI/ShopScreenPanel";

private:
    std::shared_ptr<Core::RefilingServant> _refilingServant;
};

// The shop tab's controller: loaded with the menu, the open shop while shown (its purchases fly
// into the menu's top bar), and the tab's badge "1" while today's free card is unclaimed.
class ShopScreenPanelController final : public Scenes::Menu::ITemporaryHidePanelController<ShopScreenPanel>,
                                        public IShopController,
                                        public Platform::IDisposable {
public:
    MG_TYPE_NAME(ShopScreenPanelController, "Veltrane.App");
    using Interfaces = Platform::InterfaceList<Platform::IDisposable>;

    void Construct(std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                   std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"ShopScreenPanel", std::shared_ptr<Core::AddressablePanelData>> shopScreenPanelData,
                   std::optional<std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant>> purchaseServant,
                   std::shared_ptr<ShopServant> shopServant,
                   std::optional<std::shared_ptr<Core::SystemPanelsController>> systemPanelsController,
                   std::shared_ptr<ICurrenciesPanelController> topBar, std::shared_ptr<ICurrenciesBagHandler> topBarBag,
                   std::optional<std::shared_ptr<Core::AppData>> appData,
                   std::optional<std::shared_ptr<MossgatePurchaseListener>> purchaseListener,
                   Platform::Lazy<IMenuTabsController> menuTabsController, std::shared_ptr<DailyRewardSystem> dailyRewardSystem);

    // The tab contract.
    ShopScreenPanel* Panel() const override { return _panel.Get(); }
    // Stays false while the first ShowAsync is still running and turns true once it has completed.
    bool FirstShow() const override { return _firstShow; }
    Scenes::Menu::ITemporaryHidePanel* TemporaryHidePanel() const override { return _panel.Get(); }
    void TemporaryShow() override;
    void TemporaryHide() override;
    // Overlapping calls share one run through _loading, and a call made while the panel lives
    // loads nothing.
    Platform::Task<> Load() override;
    // Completes without registering a shop or sending the open event if the panel could not be
    // loaded.
    Platform::Task<> Show() override;

    // True when the store is ready, or its products could be fetched now (else the error window).
    Platform::Task<bool> TryShowShop();
    // Ends the visit's token and notifies waiters but leaves the panel's visibility alone;
    // TemporaryHide does both.
    void HideShop();

    // IShopController
    Core::Panel* ShopPanel() const override { return _panel.Get(); }
    // A default token is returned before the first TryShowShop. The token belongs to one visit, so
    // ask again after reopening: one taken earlier stays cancelled.
    Platform::CancellationToken ShopCancellationToken() const override {
        return _shopCancellation ? _shopCancellation->Token() : Platform::CancellationToken();
    }
    // The bar and bag pointers are non-owning; the shared pointers held here keep both alive.
    ICurrenciesPanelController* ShopCurrenciesPanelController() const override { return _topBar.get(); }
    ICurrenciesBagHandler* ShopCurrenciesBagHandler() const override { return _topBarBag.get(); }
    Platform::Observable<Platform::Unit> ShopHide() const override { return _shopHide.AsObservable(); }
    // Forwards to the panel, which holds the spawn root, and does nothing while there is no panel.
    void GenerateSpawnPositions(std::span<const CurrenciesType> types) override;
    // The same default table that ShopScreenPanel::GenerateSpawnPositions passes on. Change both
    // together, or the fly-in's targets and its spawn positions will disagree.
    RefillPlaceTypeExt::PlaceTypes GetShopAttractorPlaceTypes() const override {
        return RefillPlaceTypeExt::GetDefaultAttractorPlaceTypes();
    }

    void Dispose() override;

private:
    // Call it through _loading. Its own null check cannot stop two overlapping loads, because
    // _panel is set only after the await.
    Platform::Task<> LoadOnce();
    void Initialize();
    void CheckDailyRewards(bool claimed);
    void InitializeOffers();

    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _shopScreenPanelData;
    std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant> _purchaseServant;
    std::shared_ptr<ShopServant> _shopServant;
    std::shared_ptr<Core::SystemPanelsController> _systemPanelsController;
    std::shared_ptr<ICurrenciesPanelController> _topBar;
    std::shared_ptr<ICurrenciesBagHandler> _topBarBag;
    std::shared_ptr<Core::AppData> _appData;
    Platform::Subject<Platform::Unit> _shopHide;
    std::shared_ptr<MossgatePurchaseListener> _purchaseListener;
    // Resolved on use and not in Construct, where the controller is merely stored.
    Platform::Lazy<IMenuTabsController> _menuTabsController;
    std::shared_ptr<DailyRewardSystem> _dailyRewardSystem;
    // A reference that does not own the panel: read it through Get() and test for null, again
    // after an await.
    Platform::Ref<ShopScreenPanel> _panel;
    Platform::SingleFlight<void> _loading;
    bool _firstShow = false;
    // Guards the badge subscription and says nothing about whether the panel is loaded.
    bool _initialized = false;
    // This source and the token source below are optionals so that TryShowShop can emplace new
    // ones; neither can be reset once completed or cancelled.
    std::optional<Platform::TaskCompletionSource<void>> _shopShowing;
    std::optional<Platform::CancellationTokenSource> _shopCancellation;
    // Carries the subscriptions and the top bar's show task. As the last member it is destroyed
    // first, while the fields its callbacks use still exist.
    Platform::Lifetime _life;
};

} // namespace Veltrane::App
