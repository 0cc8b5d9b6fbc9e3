/*
 * Declares the popup's controller, the narrow interface its callers use, and the factory that
 * builds it. The factory passes the window data and purchasing service to the constructor and lets
 * the container supply the rest through Construct, which has to happen before the first Show.
 * Three flags describe the life of a window: _loading spans the load, _opening the part of it not
 * cancelled, and _isShow the time from the finished drawing until Hide. Work that suspends is
 * started on _life.
 */
#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "core/systempanels/SystemPanelsController.h"
#include "economy/InGamePurchasingServant.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "meta/upgrade/UpgradeSupportAbilityItem.h"
#include "meta/upgrade/UpgradeSupportAbilityWindow.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/io/AssetLoader.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Ref.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Upgrade {

// Lets a caller open and close the popup without depending on its window type or its purchase
// logic.
class IUpgradeSupportAbilityPopupController {
public:
    virtual ~IUpgradeSupportAbilityPopupController() = default;
    virtual void Show(IUpgradeSupportAbilityItemController* upgradeSupportAbilityItemController) = 0;
    virtual void Hide() = 0;
};

// Opens the grade window of a support cell and buys its grades one after another; refusals are
// toasts. A Hide while the window still loads cancels the opening: the window and its dimming go.
class UpgradeSupportAbilityWindowController final : public IUpgradeSupportAbilityPopupController {
public:
    MG_TYPE_NAME(UpgradeSupportAbilityWindowController, "Veltrane.App.Upgrade");

    // The colour tags are rich text markup, and {0} receives the required level. A click on a
    // locked row and a refused purchase share this text, so a required level of 12 reads "Hero
    // level must be 12." in both cases.
    static constexpr const char* HeroLevelMessage = "<color=#7FF100>Hero</color> level must be <color=#7FF100>{0}</color>.";
    static constexpr const char* NotEnoughFundsMessage = "Not enough funds.";

    UpgradeSupportAbilityWindowController(std::shared_ptr<Core::AddressablePanelData> upgradeSupportAbilityWindowData,
                                          std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant);

    // Second half of the setup, filled by injection after the constructor. The asset loader is
    // borrowed, not owned.
    void Construct(std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                   std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<UpgradeSupportController> upgradeSupportController,
                   std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   std::optional<std::shared_ptr<Core::SystemPanelsController>> systemPanelsController,
                   std::shared_ptr<UpgradeSupportAbilitiesConfig> upgradeSupportAbilitiesConfig, std::shared_ptr<PlayerData> playerData,
                   Platform::AssetLoader* assets);

    // Started without waiting by the cell's press.
    void Show(IUpgradeSupportAbilityItemController* upgradeSupportAbilityItemController) override;
    // Repeated calls are harmless: once neither _opening nor _isShow is set, it returns without
    // touching anything.
    void Hide() override;

    bool IsShow() const noexcept { return _isShow; }
    // Turns false as soon as Hide cancels the opening, although the load may still be running and
    // Show still refuses.
    bool IsOpening() const noexcept { return _opening; }
    // Hide does not reset this reference, so a non-null panel does not mean that the window is
    // open; IsShow answers that.
    UpgradeSupportAbilityWindow* Panel() const { return _panel.Get(); }
    // Fires one frame after a successful purchase, even if the window was closed in between.
    const Platform::Subject<IUpgradeSupportAbilityItemController*>& AbilityBought() const noexcept { return _abilityBought; }
    // The pointers belong to rows of the last opened window and may not be kept beyond it. The
    // list is emptied when the next opening starts, not on Hide.
    const std::vector<UpgradeGradeItem*>& GradeItems() const noexcept { return _upgradeSupportAbilityPopupItems; }
    // The buy press: the next grade.
    Platform::Task<> TryPurchaseAbility();

private:
    Platform::Task<> ShowAsync(IUpgradeSupportAbilityItemController* cell);
    SupportParameters GetParams() const;
    int32_t Progress() const;
    void InstantiateGradeItems();
    void UpdateGradeItems();
    // Returns the row to scroll to; the flag chooses between making rows and refilling the
    // existing ones.
    int32_t DrawGradeItems(bool create);
    void SetPrices();
    void OnItemClick(UpgradeGradeItem& row);
    void Toast(std::string text);

    std::shared_ptr<Core::AddressablePanelData> _upgradeSupportAbilityWindowData;
    Platform::Ref<UpgradeSupportAbilityWindow> _panel;
    bool _isShow = false;
    bool _opening = false;
    // A load under way, hidden or not: one at a time, so that a late one never shows another's
    // cell or takes another's background.
    bool _loading = false;
    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    Platform::Subject<IUpgradeSupportAbilityItemController*> _abilityBought;
    // Borrowed from the caller of Show, and null after a Hide that closed or cancelled something.
    // Helpers that dereference it without a check rely on being called while an ability is
    // current.
    IUpgradeSupportAbilityItemController* _upgradeSupportAbilityItemController = nullptr;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::SystemPanelsController> _systemPanelsController;
    std::vector<UpgradeGradeItem*> _upgradeSupportAbilityPopupItems;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<UpgradeSupportController> _upgradeSupportController;
    std::shared_ptr<IconsConfig> _iconsConfig;
    Platform::AssetLoader* _assets = nullptr;
    std::shared_ptr<UpgradeSupportAbilitiesConfig> _upgradeSupportAbilitiesConfig;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    // The open window's own dimming.
    Core::PanelsBackgroundHandle _background;
    // Declared last and therefore destroyed first, while the members that its tasks use still
    // exist.
    Platform::Lifetime _life;
};

// Makes the support screen's window controller, injected by the menu's container.
class UpgradeSupportAbilityWindowControllerFactory final
    : public Platform::IFactory<std::unique_ptr<UpgradeSupportAbilityWindowController>, std::shared_ptr<Core::AddressablePanelData>,
                                std::shared_ptr<InGamePurchasingServant>> {
public:
    // The container is borrowed and has to outlive the factory's use. This must run before Create,
    // which dereferences the pointer.
    void Construct(Platform::Container& container) { _container = &container; }
    // Injects before handing the controller over, so a caller never receives one without its
    // services. Each call makes a separate controller, owned by the caller.
    std::unique_ptr<UpgradeSupportAbilityWindowController> Create(std::shared_ptr<Core::AddressablePanelData> windowData,
                                                                  std::shared_ptr<InGamePurchasingServant> purchasing) override {
        auto controller = std::make_unique<UpgradeSupportAbilityWindowController>(std::move(windowData), std::move(purchasing));
        _container->Inject(*controller);
        return controller;
    }

private:
    Platform::Container* _container = nullptr;
};

using UpgradeSupportAbilityWindowControllers =
    Platform::Factory<std::unique_ptr<UpgradeSupportAbilityWindowController>, std::shared_ptr<Core::AddressablePanelData>,
                      std::shared_ptr<InGamePurchasingServant>>;

} // namespace Veltrane::App::Upgrade
