/*
 * Declares the controller of the guns window and the state it keeps between clicks: the panel, the
 * cells by gun type, the selected and the applied cell, and at most one upgrade popup. Its owner
 * calls Load before Initialize, then shows and hides it through the interface. The controller does
 * not hide itself when the player goes back; it emits BackButtonClicked and leaves the rest to the
 * listener. Selected and applied are tracked apart, since a player can look at one gun while
 * another is in use.
 */
#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "economy/MenuTabs.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/IconsConfig.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/equipment/EquipmentControllersFactory.h"
#include "meta/equipment/EquipmentData.h"
#include "meta/equipment/EquipmentSelectorItem.h"
#include "meta/equipment/GunsEquipmentWindow.h"
#include "meta/equipment/IEquipmentWindowController.h"
#include "meta/equipment/InMenuEquipmentsController.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Id.h"
#include "platform/io/AssetLoader.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Ref.h"
#include "services/analytics/AnalyticsController.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Equipment {

// A forward declaration is enough, as this header only holds and returns pointers to the type.
class GunsEquipmentUpgradePanelController;

// One opening of the guns window: the cells, the selection, and the upgrade popup of the gun
// looked at. Purchases happen in the popup; this window follows their outcome. Any tab of the
// menu's bar asks it to go back, as its back button does.
class GunsEquipmentWindowController final : public IEquipmentWindowController {
public:
    MG_TYPE_NAME(GunsEquipmentWindowController, "Veltrane.App.Equipment");

    GunsEquipmentWindowController();
    ~GunsEquipmentWindowController() override;

    void Construct(std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                   std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant,
                   std::shared_ptr<EquipmentController> equipmentController, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<EquipmentControllersFactory> factory, std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig,
                   Platform::Id<"GunsEquipmentUpgradeWindow", std::shared_ptr<Core::AddressablePanelData>> upgradeWindow,
                   Platform::Id<"GunsEquipmentWindow", std::shared_ptr<Core::AddressablePanelData>> gunsWindow,
                   std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   std::shared_ptr<CurrencyServant> currencyServant, std::optional<std::shared_ptr<IMenuTabsController>> menuTabsController,
                   Platform::AssetLoader* assets,
                   std::optional<std::shared_ptr<InMenuEquipmentsController>> inMenuEquipmentsController = std::nullopt);

    // Loads the window; false (and no window) when one is still registered.
    Platform::Task<bool> Load();
    // Needs the panel stored by Load; without one it returns before making cells or subscriptions.
    void Initialize() override;
    void Show() override;
    // Closes an open popup with it, then awaits the window's hide (it is unloaded then).
    Platform::Task<> Hide() override;
    void UpdateAvailableUpdates(std::span<const GunAvailableUpgradeData> availableUpgradeData) override;
    void UpdateAvailableUpdatesBadges(const std::map<EquipmentCategory, bool>& availableUpgradeStates) override;
    // Does nothing: the popup and the window are closed by Hide, which has to be awaited, so
    // Dispose does not replace it.
    void Dispose() override {}

    // Emits the controller itself, so that a listener with several equipment windows can tell
    // which one asked to go back.
    Platform::Observable<IEquipmentWindowController*> BackButtonClicked() const { return _backButtonClicked.AsObservable(); }
    // Null until Load has stored a window, so callers test it first.
    GunsEquipmentWindow* Panel() const { return _panel.Get(); }
    const std::map<GunsType, Platform::Ref<GunsEquipmentSelectorItem>>& GunsEquipmentSelectorItems() const noexcept {
        return _gunsEquipmentSelectorItems;
    }
    // Null while no popup is open. The pointer does not own the popup, which this controller
    // releases when it closes; do not keep it.
    Equipment::GunsEquipmentUpgradePanelController* GunsEquipmentUpgradePanelController() const {
        return _gunsEquipmentUpgradePanelController.get();
    }
    std::shared_ptr<GunEquipmentData> SelectedRecord() const;

    // The buttons' work (the tutorial and tests press the window's own buttons).
    void OnItemClick(const std::shared_ptr<IEquipmentData>& record);
    // Has no effect when nothing is selected or the selected gun is already in use.
    void OnEquipmentSelectButtonClick();
    void ShowEquipmentInfoPanel();
    // Only announces the wish to leave. The back button and the menu tabs both end here, and a
    // listener has to call Hide.
    void OnBackButtonClick() { _backButtonClicked.OnNext(this); }

private:
    void BuildCells();
    void SelectItem(const std::shared_ptr<GunEquipmentData>& record);
    void InstantiateModel(const std::shared_ptr<GunEquipmentData>& record);
    void UpdateParameters(const std::shared_ptr<GunEquipmentData>& record);
    void UpdateEquipmentButtons(const std::shared_ptr<GunEquipmentData>& record);
    void UpdateCharacterGun(const std::shared_ptr<GunEquipmentData>& record);
    void OnSuccessBought(const std::shared_ptr<GunEquipmentData>& record);
    // Shared by the popup's purchase and reset signals, so it must cope with a record whose gun is
    // already in use.
    void UpdateData(const std::shared_ptr<GunEquipmentData>& record);
    void OnUpgradePanelClosed();
    GunsEquipmentSelectorItem* Cell(GunsType type) const;

    // Filled by Load.
    Platform::Ref<GunsEquipmentWindow> _panel;
    std::shared_ptr<GunsEquipmentsConfig> _gunsEquipmentsConfig;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::map<GunsType, Platform::Ref<GunsEquipmentSelectorItem>> _gunsEquipmentSelectorItems;
    // Cells in the configuration's order (the map is by type).
    std::vector<GunsType> _order;
    // The cell looked at: empty until SelectItem runs, and free to differ from the applied one.
    Platform::Ref<GunsEquipmentSelectorItem> _selectGunsEquipmentSelectorItem;
    // The cell of the gun in use: found from the Applied state while the cells are built, then
    // moved by the select handler.
    Platform::Ref<GunsEquipmentSelectorItem> _appliedGunsEquipmentSelectorItem;
    std::shared_ptr<EquipmentControllersFactory> _factory;
    // Despite its name, this describes the gun upgrade popup: Construct fills it from
    // upgradeWindow, and it is passed on when the popup is created.
    std::shared_ptr<Core::AddressablePanelData> _characterSkinsEquipmentInfoPanel;
    // Non-null from just before the popup's set-up until it reports its closing, which is what
    // keeps a second popup from opening.
    std::shared_ptr<Equipment::GunsEquipmentUpgradePanelController> _gunsEquipmentUpgradePanelController;
    // The subscriptions to the open popup.
    std::optional<Platform::Lifetime> _characterSkinsEquipmentInfoPanelControllerDispose;
    // Describes the guns window itself; Load takes the asset reference and the parent from it.
    std::shared_ptr<Core::AddressablePanelData> _characterSkinEquipmentPanelWindow;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    Platform::Subject<IEquipmentWindowController*> _backButtonClicked;
    // Null when no menu tabs were supplied; then only the window's own button leads back.
    std::shared_ptr<IMenuTabsController> _menuTabsController;
    std::shared_ptr<PlayerData> _playerData;
    // The 3D preview (none in a run without one).
    std::shared_ptr<InMenuEquipmentsController> _inMenuEquipmentsController;
    std::shared_ptr<EquipmentController> _equipmentController;
    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    std::shared_ptr<IconsConfig> _iconsConfig;
    // A borrowed pointer, handed to each cell as it is initialised.
    Platform::AssetLoader* _assets = nullptr;
    // Null when analytics is not supplied; the click and select events are then left out.
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Equipment
