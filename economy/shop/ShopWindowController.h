#pragma once

#include "core/data/AppData.h"
#include "core/flyin/RefilingServant.h"
#include "core/panels/AddressablePanelController.h"
#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "core/systempanels/SystemPanelsController.h"
#include "economy/MossgatePurchaseListener.h"
#include "economy/RefillPlaceTypeExt.h"
#include "economy/shop/HorizontalSwipeOffers.h"
#include "economy/shop/ShopItems.h"
#include "economy/shop/ShopServant.h"
#include "gamedata/configs/PanelsConfig.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/Id.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "services/analytics/AnalyticsController.h"
#include "services/purchase/PurchaseServant.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {
class Button;
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App {

// The shop window: its packs, the offers carousel and a close button; its currency bar is a
// panel of its own over it.
class ShopWindow final : public Core::Window, public Core::IPrimaryAction {
    MG_CLASS(ShopWindow, "Veltrane.App");

    void Construct(std::optional<std::shared_ptr<Core::RefilingServant>> refilingServant) {
        _refilingServant = refilingServant.value_or(nullptr);
    }
    void Initialize() override;

    // Authored.
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::RectTransform> _spawnPositionsRoot;
    std::vector<Platform::Ref<ShopItem>> _shopItems;
    Platform::Ref<HorizontalSwipeOffers> _horizontalSwipeOffers;

    HorizontalSwipeOffers* GetHorizontalSwipeOffers() const { return _horizontalSwipeOffers.Get(); }
    void GenerateSpawnPositions(std::span<const CurrenciesType> types);

    // A player on a level's way closes the shop (nothing here is needed to play on).
    Platform::Button* PrimaryAction() override { return _closeButton.Get(); }

    static constexpr std::string_view TemplateKey = "UI/ShopWindow";
    static constexpr std::string_view CurrenciesPanelKey = "UI/ShopWindowCurrenciesPanel";
    // Its look and its bar's, unless the registry has them.
    static void RegisterTemplate(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);

private:
    std::shared_ptr<Core::RefilingServant> _refilingServant;
};

class ShopWindowCurrenciesPanelController;

// Opens the shop from anywhere and completes when it hides: the store's products fetched first
// when the store has not started (the error window offers a retry or closing), then the window
// with the offers on sale and its currency bar. One opening at a time: a second call during one
// is given the running opening's task.
class ShopWindowController final : public IShopController {
public:
    MG_TYPE_NAME(ShopWindowController, "Veltrane.App");

    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot,
                   std::shared_ptr<PanelsConfig> panelsConfig,
                   std::optional<std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant>> purchaseServant,
                   std::optional<std::shared_ptr<ShopServant>> shopServant,
                   std::optional<std::shared_ptr<MossgatePurchaseListener>> purchaseListener,
                   std::optional<std::shared_ptr<Core::AppData>> appData,
                   std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                   std::optional<std::shared_ptr<Core::SystemPanelsController>> systemPanelsController);

    Platform::Task<> ShowShop(std::string source);
    void HideShop();
    Platform::Task<> HideShopWindow();
    // The source of the last opening.
    const std::string& LastSource() const noexcept { return _lastSource; }
    ShopWindow* Window() const { return _shopWindow.Get(); }

    // The offers on sale: the permanent packs, then the one-time offers not yet bought.
    static std::vector<std::string> OfferIds(const Core::AppData* appData);
    // A listener of bought products that drops a bought one-time offer's page from the carousel.
    static std::function<void(const Core::Application::Servants::Purchase::PurchaseProductReport&)>
    DropBoughtOffer(HorizontalSwipeOffers& carousel);

    // IShopController
    Core::Panel* ShopPanel() const override { return _shopWindow.Get(); }
    Platform::CancellationToken ShopCancellationToken() const override {
        return _shopCancellation ? _shopCancellation->Token() : Platform::CancellationToken();
    }
    ICurrenciesPanelController* ShopCurrenciesPanelController() const override;
    ICurrenciesBagHandler* ShopCurrenciesBagHandler() const override;
    Platform::Observable<Platform::Unit> ShopHide() const override { return _shopHide.AsObservable(); }
    void GenerateSpawnPositions(std::span<const CurrenciesType> types) override;
    RefillPlaceTypeExt::PlaceTypes GetShopAttractorPlaceTypes() const override {
        return RefillPlaceTypeExt::GetShopWindowAttractorPlaceTypes();
    }

private:
    void Opened(const std::string& source);
    Platform::Task<> TryFetchProducts(std::string source);
    Platform::Task<> Show(std::string source);
    Platform::Task<Core::WindowResult> ShowShopAndWaitResult();
    void InitializeOffers(ShopWindow& window);
    void LoadCurrenciesPanel();

    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    Platform::Ref<Platform::Transform> _systemPanelsRoot;
    std::shared_ptr<PanelsConfig> _panelsConfig;
    std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant> _purchaseServant;
    std::shared_ptr<ShopServant> _shopServant;
    std::shared_ptr<MossgatePurchaseListener> _purchaseListener;
    std::shared_ptr<Core::AppData> _appData;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    std::shared_ptr<Core::SystemPanelsController> _systemPanelsController;
    Platform::Ref<ShopWindow> _shopWindow;
    std::optional<Platform::TaskCompletionSource<void>> _shopShowing;
    std::optional<Platform::Task<>> _shopShowingTask;
    std::optional<Platform::CancellationTokenSource> _shopCancellation;
    std::shared_ptr<ShopWindowCurrenciesPanelController> _currencies;
    std::string _lastSource;
    Platform::Subject<Platform::Unit> _shopHide;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App
