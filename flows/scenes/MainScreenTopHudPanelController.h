#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "economy/CurrenciesPanelController.h"
#include "economy/MenuTabs.h"
#include "flows/scenes/MainScreenTopHUDPanel.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Id.h"
#include "platform/di/Lazy.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Scenes {

// The menu's top bar: shown by the menu's entry, it follows the selected tab with that tab's
// counters (the shop's without add buttons), opens the settings, and is the bar the menu's
// fly-ins land in.
class MainScreenTopHudPanelController final : public CurrenciesPanelController<MainScreenTopHUDPanel> {
public:
    MG_TYPE_NAME(MainScreenTopHudPanelController, "Veltrane.App.Scenes");
    using Interfaces = Platform::InterfaceList<ICurrenciesPanelController, ICurrenciesBagHandler, Platform::IDisposable>;

    // The currencies each tab's purchases take, left to right.
    static std::vector<CurrenciesType> TabCurrencies(MenuTabCategories tab);
    // Every kind the bar has a counter of, in the bar's order.
    static std::vector<CurrenciesType> TopBarCurrencies() {
        return {CurrenciesType::Energy, CurrenciesType::Coins, CurrenciesType::Scrolls, CurrenciesType::Diamonds,
                CurrenciesType::Experience};
    }

    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"MainScreenTopHUDPanel", std::shared_ptr<Core::AddressablePanelData>> mainScreenTopHudPanelData,
                   std::optional<Platform::Lazy<IMenuTabsController>> menuTabsController,
                   Platform::OptionalId<"SettingsWindow", std::shared_ptr<Core::AddressablePanelData>> settingsWindowData = {},
                   std::optional<std::shared_ptr<AnalyticsController>> analyticsController = std::nullopt) {
        _addressablePanelController = std::move(addressablePanelController);
        _mainScreenTopHudPanelData = std::move(mainScreenTopHudPanelData).value;
        _menuTabsController = std::move(menuTabsController);
        _settingsWindowData = settingsWindowData.value;
        _analyticsController = analyticsController.value_or(nullptr);
    }

    // Loads and shows the bar, its counters and its settings button, and follows the tabs.
    Platform::Task<> Show();
    MainScreenTopHUDPanel* TopHudPanel() const { return Panel(); }

    void OnTabSelected(MenuTabCategories tab, MainScreenTopHUDPanel& topHudPanel);
    Platform::Task<> OpenSettings();

protected:
    Platform::Task<MainScreenTopHUDPanel*> GetPanel() override;

private:
    using CurrenciesPanelController::Show;

    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _mainScreenTopHudPanelData;
    std::shared_ptr<Core::AddressablePanelData> _settingsWindowData;
    std::optional<Platform::Lazy<IMenuTabsController>> _menuTabsController;
    std::shared_ptr<AnalyticsController> _analyticsController;
    bool _settingsOpen = false;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes
