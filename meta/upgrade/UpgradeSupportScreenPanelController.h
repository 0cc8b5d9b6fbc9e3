/*
 * Declares a controller whose parts come alive in stages: Construct stores the services, Load
 * makes the panel, the tab bar's event makes the cells and the window, and Show puts the panel on
 * screen. The accessors are therefore empty or null until their stage has passed. _panel,
 * _initialized and _firstShow record how far it has come, and the callbacks held by _life work on
 * the same state.
 */
#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "economy/MenuTabs.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/DefaultAbilitiesConfig.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "meta/equipment/InMenuEquipmentsController.h"
#include "meta/upgrade/UpgradeSupportAbilityItem.h"
#include "meta/upgrade/UpgradeSupportAbilityWindowController.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "meta/upgrade/UpgradeSupportScreenPanel.h"
#include "platform/async/Lifetime.h"
#include "platform/async/SingleFlight.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/io/AssetLoader.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Upgrade {

// The support tab: a cell per support ability, the drone's preview, the grade window a cell
// opens, and the tab's badge: how many abilities' next grade can be bought now, recounted once
// per wallet event.
class UpgradeSupportScreenPanelController final : public Scenes::Menu::ITemporaryHidePanelController<UpgradeSupportScreenPanel>,
                                                  public Platform::IDisposable {
public:
    // Only IDisposable is offered to the container: Initialize is private and is started by the
    // tab bar's event.
    MG_TYPE_NAME(UpgradeSupportScreenPanelController, "Veltrane.App.Upgrade");
    using Interfaces = Platform::InterfaceList<Platform::IDisposable>;

    void Construct(std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                   std::shared_ptr<IMenuTabsController> menuTabsController, std::shared_ptr<CurrencyServant> currencyServant,
                   std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig, std::shared_ptr<IconsConfig> iconsConfig,
                   std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant,
                   std::shared_ptr<UpgradeSupportAbilitiesConfig> upgradeSupportAbilitiesConfig,
                   std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"UpgradeSupportScreenPanel", std::shared_ptr<Core::AddressablePanelData>> upgradeSupportScreenPanelData,
                   Platform::Id<"UpgradeSupportAbilityWindow", std::shared_ptr<Core::AddressablePanelData>> upgradeSupportAbilityWindowData,
                   std::shared_ptr<UpgradeSupportController> upgradeSupportController, std::shared_ptr<PlayerData> playerData,
                   std::optional<std::shared_ptr<Equipment::InMenuEquipmentsController>> inMenuEquipmentsController,
                   UpgradeSupportAbilityWindowControllers* windowControllers, Platform::AssetLoader* assets);

    Platform::Task<> Load() override;
    // Loads the panel itself if needed, so a caller need not wait for Load; if loading fails it
    // returns without showing or reporting anything.
    Platform::Task<> Show() override;
    void TemporaryShow() override;
    void TemporaryHide() override;
    void Dispose() override;

    // Null before a load has succeeded and again after Dispose.
    UpgradeSupportScreenPanel* Panel() const override { return _panel.Get(); }
    // False until the first show has finished, true from then on.
    bool FirstShow() const override { return _firstShow; }
    Scenes::Menu::ITemporaryHidePanel* TemporaryHidePanel() const override { return _panel.Get(); }
    // Filled once, after the bar has shown itself; while it is empty CheckBoughtStatus returns
    // early.
    const std::vector<std::unique_ptr<UpgradeSupportAbilityItemController>>& ItemControllers() const noexcept { return _itemControllers; }
    // The method has the name of its class, which hides the type in this scope; the Upgrade::
    // prefix reaches the type. Null until Initialize has run, or when no factory was given.
    Upgrade::UpgradeSupportAbilityWindowController* UpgradeSupportAbilityWindowController() const {
        return _upgradeSupportAbilityWindowController.get();
    }
    // Recounts the badge and redraws every cell.
    void CheckBoughtStatus();
    void OnChangeCurrencies() { CheckBoughtStatus(); }
    // How many recounts ran (one per wallet event once the cells exist).
    int Recounts() const noexcept { return _recounts; }

private:
    Platform::Task<> LoadOnce();
    void Initialize();
    // Expects a loaded panel and a single call; Initialize sees to both.
    void CreateAbilityItemsControllers();
    void Refresh(UpgradeSupportAbilityItemController& cell, bool isReadyToUpdate);
    void ItemClicked(IUpgradeSupportAbilityItemController* cell);
    int32_t Progress(AbilityType type) const;

    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    std::shared_ptr<IMenuTabsController> _menuTabsController;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<DefaultAbilitiesConfig> _defaultAbilitiesConfig;
    std::shared_ptr<IconsConfig> _iconsConfig;
    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    // Not owned; passed on to each cell's controller as it is made.
    Platform::AssetLoader* _assets = nullptr;
    std::shared_ptr<UpgradeSupportAbilitiesConfig> _upgradeSupportAbilitiesConfig;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _upgradeSupportScreenPanelData;
    std::shared_ptr<Core::AddressablePanelData> _upgradeSupportAbilityWindowData;
    std::shared_ptr<UpgradeSupportController> _upgradeSupportController;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<Equipment::InMenuEquipmentsController> _inMenuEquipmentsController;
    // Not owned, and needed just once, when Initialize creates the window; null leaves clicks
    // without a window.
    UpgradeSupportAbilityWindowControllers* _windowControllers = nullptr;
    std::unique_ptr<Upgrade::UpgradeSupportAbilityWindowController> _upgradeSupportAbilityWindowController;
    // Held by pointer so that a cell keeps its address while the list grows: clicks and the window
    // work with raw cell pointers.
    std::vector<std::unique_ptr<UpgradeSupportAbilityItemController>> _itemControllers;
    Platform::Ref<UpgradeSupportScreenPanel> _panel;
    Platform::SingleFlight<void> _loading;
    bool _firstShow = false;
    // Separate from _firstShow: the cells may be built before the tab is first opened, since the
    // bar's event builds them.
    bool _initialized = false;
    int _recounts = 0;
    // Declared last, so it is destroyed first, ahead of the members that the subscribed callbacks
    // use.
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Upgrade
