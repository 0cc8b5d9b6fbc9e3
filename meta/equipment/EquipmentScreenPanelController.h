/*
 * Declares the controller that stands between the menu's tab bar, the loaded character screen and
 * the purchase data behind the badge. The tab bar works through the show, hide and load overrides,
 * while the badge runs on subscriptions held by two lifetimes: one ended by Dispose, the other
 * lasting as long as the controller. The panel and the skins controller are both created late, so
 * their accessors can return null.
 */
#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "economy/MenuTabs.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "meta/equipment/EquipmentControllersFactory.h"
#include "meta/equipment/EquipmentScreenPanel.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Id.h"
#include "platform/di/Lazy.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Equipment {

// A forward declaration is enough for the pointer member and its accessor; the source file
// includes the full type.
class CharactersSkinPanelController;

// The character tab's screen for the menu's tab bar, and the tab's badge: how many guns and skins
// can be bought or upgraded now, recounted at every change of any balance.
class EquipmentScreenPanelController final : public Scenes::Menu::ITemporaryHidePanelController<Scenes::EquipmentScreenPanel>,
                                             public Platform::IDisposable {
public:
    MG_TYPE_NAME(EquipmentScreenPanelController, "Veltrane.App.Equipment");
    using Interfaces = Platform::InterfaceList<Platform::IDisposable>;

    EquipmentScreenPanelController();
    ~EquipmentScreenPanelController() override;

    void Construct(std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant,
                   std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"EquipmentScreenPanel", std::shared_ptr<Core::AddressablePanelData>> equipmentScreenPanelData,
                   std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
                   std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig, std::shared_ptr<EquipmentControllersFactory> factory,
                   std::shared_ptr<CurrencyServant> currencyServant, std::optional<Platform::Lazy<IMenuTabsController>> menuTabsController);

    // Null until Load has stored the panel, and again after Dispose.
    Scenes::EquipmentScreenPanel* Panel() const override { return _panel.Get(); }
    // True from the moment the first Show starts its opening, not while one is still due.
    bool FirstShow() const override { return _firstShow; }
    // The same object as Panel(), seen through its hiding interface, with the same null cases.
    Scenes::Menu::ITemporaryHidePanel* TemporaryHidePanel() const override { return _panel.Get(); }
    void TemporaryShow() override;
    void TemporaryHide() override;
    Platform::Task<> Load() override;
    Platform::Task<> Show() override;
    void Dispose() override;

    // Null until OnFirstShow has created it, which needs a loaded panel with its skins view set.
    Equipment::CharactersSkinPanelController* CharactersSkinPanelController() const { return _charactersSkinPanelController.get(); }

    // The skins panel, made as at the first show (nothing calls it).
    void OnFirstShow();
    // Recounts the badge (and the skins panel's marks).
    void OnChangeCurrencies() { CheckBoughtStatus(); }
    // What the badge counts now.
    int32_t CountReadyForPurchasing() const;

private:
    // Reached through the tab bar's showing; only the first call subscribes.
    void InitializeBadge();
    // Works before the skins panel or the tab bar exists: whichever is absent is skipped.
    void CheckBoughtStatus();

    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _equipmentScreenPanelData;
    std::shared_ptr<CharactersEquipmentsConfig> _charactersEquipmentsConfig;
    std::shared_ptr<GunsEquipmentsConfig> _gunsEquipmentsConfig;
    std::shared_ptr<EquipmentControllersFactory> _factory;
    std::shared_ptr<CurrencyServant> _currencyServant;
    // Empty when no tab bar was supplied; Load then leaves the pointer below null and the badge
    // subscriptions never start.
    std::optional<Platform::Lazy<IMenuTabsController>> _menuTabsControllerLazy;
    // Not owned; resolved at most once, in Load.
    IMenuTabsController* _menuTabsController = nullptr;
    Platform::Ref<Scenes::EquipmentScreenPanel> _panel;
    // Set by Show and never cleared, not even by Dispose.
    bool _firstShow = false;
    bool _badgeFollowing = false;
    std::shared_ptr<Equipment::CharactersSkinPanelController> _charactersSkinPanelController;
    // The currency subscriptions; ended by Dispose.
    std::optional<Platform::Lifetime> _currencies;
    // Holds the tab bar's showing subscription, whose callback uses this object. Being declared
    // last, it is destroyed first, while the members that callback needs are still alive.
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Equipment
