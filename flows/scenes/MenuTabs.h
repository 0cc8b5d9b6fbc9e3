#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/panels/IPrimaryAction.h"
#include "core/panels/Panel.h"
#include "core/startup/AddressablePanelData.h"
#include "economy/MenuTabs.h"
#include "economy/shop/ShopScreenPanel.h"
#include "flows/scenes/MainScreenPanelController.h"
#include "flows/tutorial/TutorialManager.h"
#include "gamedata/TutorialData.h"
#include "gamedata/vocabularies/TutorialType.h"
#include "meta/equipment/EquipmentScreenPanelController.h"
#include "meta/talents/UpgradeTalentsScreenPanelController.h"
#include "meta/upgrade/UpgradeSupportScreenPanelController.h"
#include "platform/async/Lifetime.h"
#include "platform/async/SingleFlight.h"
#include "platform/base/Color.h"
#include "platform/di/Id.h"
#include "platform/di/Lazy.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/connectivity/InternetConnectionServant.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App {

// One tab of the menu's bottom bar: its selected look, its lock and its info badge.
class MenuTabButton final : public Platform::Component {
public:
    MG_TYPE_NAME(MenuTabButton, "Veltrane.App");

    // Authored.
    MenuTabCategories _menuTabCategory = MenuTabCategories::Home;
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Platform::Image> _background;
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::GameObject> _lock;
    Platform::Color _iconLockColor{0.45f, 0.45f, 0.45f, 1.0f};
    Platform::Ref<Platform::GameObject> _infoBadge;
    Platform::Ref<Platform::Text> _infoText;
    std::vector<Platform::Ref<Platform::RectTransform>> _borders;
    TutorialType _tutorialType = TutorialType::None;

    Platform::Button* Button() const { return _button.Get(); }
    MenuTabCategories MenuTabCategory() const noexcept { return _menuTabCategory; }
    TutorialType GetTutorialType() const noexcept { return _tutorialType; }
    bool IsLocked() const noexcept { return _lockState; }
    bool IsSelectedLook() const noexcept { return _selected; }

    void Enable();
    void Disable();
    void PlayShowAnimation() { Enable(); }
    void PlayHideAnimation() { Disable(); }
    void SetLockState(bool state);
    void SetInfoBadgeState(bool state, const std::string& text);

private:
    bool _lockState = false;
    bool _selected = false;
};

// The bottom bar: one button per tab, in the bar's order. A player who wants to play and finds
// another tab open (where a tutorial left them) goes home: that is the bar's primary action.
class MenuTabsPanel final : public Core::Panel, public Core::IPrimaryAction {
    MG_CLASS(MenuTabsPanel, "Veltrane.App");

    // Authored.
    std::vector<Platform::Ref<MenuTabButton>> _menuTabButtons;
    std::vector<Platform::Ref<Platform::RectTransform>> _borders;

    const std::vector<Platform::Ref<MenuTabButton>>& MenuTabButtons() const noexcept { return _menuTabButtons; }
    MenuTabButton* Find(MenuTabCategories category) const;

    // The home tab while another tab shows; nothing on the home tab or before a tab is selected.
    Platform::Button* PrimaryAction() override {
        MenuTabButton* home = Find(MenuTabCategories::Home);
        if (home == nullptr || home->IsSelectedLook()) {
            return nullptr;
        }
        for (const auto& tab : _menuTabButtons) {
            if (const MenuTabButton* other = tab.Get(); other != nullptr && other->IsSelectedLook()) {
                return home->Button();
            }
        }
        return nullptr;
    }

    static constexpr std::string_view TemplateKey = "UI/MenuTabsPanel";
};

// Loads the bar and the tab screens, switches the screen when a tab is pressed, keeps the tabs
// locked until their tutorials are recorded and carries the badges. A tab whose screen is not
// built, or failed to load, stays as it is when pressed.
class MenuTabsController final : public IMenuTabsController, public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(MenuTabsController, "Veltrane.App");
    using Interfaces = Platform::InterfaceList<IMenuTabsController, Platform::IInitializable, Platform::IDisposable>;

    void Construct(
        std::optional<std::shared_ptr<Core::InternetConnectionServant>> internetConnectionServant,
        std::optional<std::shared_ptr<TutorialData>> tutorialData,
        std::shared_ptr<Scenes::MainScreenPanelController> mainScreenPanelController,
        std::shared_ptr<ShopScreenPanelController> shopScreenPanelController,
        std::shared_ptr<Upgrade::UpgradeTalentsScreenPanelController> upgradeTalentsScreenPanelController,
        Platform::Id<"MenuTabsPanel", std::shared_ptr<Core::AddressablePanelData>> menuTabsPanelData,
        std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
        std::optional<Platform::Lazy<Upgrade::UpgradeSupportScreenPanelController>> upgradeSupportScreenPanelController = std::nullopt,
        std::optional<std::shared_ptr<TutorialManager>> tutorialManager = std::nullopt,
        std::optional<std::shared_ptr<Equipment::EquipmentScreenPanelController>> equipmentScreenPanelController = std::nullopt);

    // The menu's entry drives the bar (MenuEntryPointFlow); here the tabs only learn of tutorials
    // recorded later.
    void Initialize() override;
    void Dispose() override;

    // Every screen loaded once, the home screen first. A screen that fails is logged and its tab
    // stays inert; the home screen's failure ends the load with its error.
    Platform::Task<> LoadPanels();
    Platform::Task<> Show(MenuTabCategories initTabCategory);
    Platform::Task<> ForceTabSelect(MenuTabCategories menuTabCategory);

    void ChangeInfoBadgeState(MenuTabCategories category, bool state, std::string text) override;
    Platform::Observable<MenuTabCategories> MenuTabSelected() const override { return _menuTabSelected.AsObservable(); }
    Platform::Observable<Platform::Unit> MenuTabsShowing() const override { return _menuTabsShowing.AsObservable(); }

    MenuTabButton* CurrentTabButton() const { return _currentTabButton.Get(); }
    MenuTabsPanel* GetMenuTabsPanel() const { return _menuTabsPanel.Get(); }

    // The press of a tab, as the bar's buttons send it.
    void OnTabSelect(MenuTabButton& button);
    // The bar's and the button's borders: the selected tab has none of its own.
    void SetBordersState(MenuTabButton& button);
    // Puts a screen behind a tab (Construct binds the five; `controller` gives anything with the
    // screen's Load, Show and TemporaryHide when the bar first uses it).
    template <class Get>
    void BindScreen(MenuTabCategories category, Get controller) {
        Screen& screen = _screens[static_cast<size_t>(category)];
        screen.load = [controller] { return controller()->Load(); };
        screen.show = [controller] { return controller()->Show(); };
        screen.hide = [controller] { controller()->TemporaryHide(); };
    }

private:
    // What the bar does with one tab's screen: the screens have no common base, so each is held
    // by its three steps.
    struct Screen {
        std::function<Platform::Task<>()> load;
        std::function<Platform::Task<>()> show;
        std::function<void()> hide;
        // One load at a time, shared by the entry's loading and an early press.
        Platform::SingleFlight<void> loading;
        bool loaded = false;
        bool failed = false;
    };
    Screen* ScreenOf(MenuTabCategories category);
    Platform::Task<> LoadScreen(MenuTabCategories category);
    Platform::Task<> LoadScreenOnce(MenuTabCategories category);

    Platform::Task<> OnShopClick(Platform::Ref<MenuTabButton> button);
    void HideTabPanel(MenuTabCategories category);
    Platform::Task<> ShowTabPanel(MenuTabCategories category);
    void TrySetLock(MenuTabButton& button);
    void SubscribeButton(MenuTabButton& button);
    // A tutorial recorded while the bar is up unlocks its tab at once.
    void OnTutorialRecorded(TutorialType tutorialType);
    // Made when the bar loads its screens: it takes the bar's badge back (a lazy breaks the circle).
    std::optional<Platform::Lazy<Upgrade::UpgradeSupportScreenPanelController>> _upgradeSupportScreenPanelController;

    Platform::Ref<MenuTabsPanel> _menuTabsPanel;
    Platform::Ref<MenuTabButton> _currentTabButton;
    Platform::Subject<MenuTabCategories> _menuTabSelected;
    Platform::ReplaySubject<Platform::Unit> _menuTabsShowing;
    std::shared_ptr<Scenes::MainScreenPanelController> _mainScreenPanelController;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _menuTabsPanelData;
    std::shared_ptr<ShopScreenPanelController> _shopScreenPanelController;
    std::shared_ptr<Equipment::EquipmentScreenPanelController> _equipmentScreenPanelController;
    std::shared_ptr<Upgrade::UpgradeTalentsScreenPanelController> _upgradeTalentsScreenPanelController;
    std::shared_ptr<TutorialData> _tutorialData;
    std::shared_ptr<Core::InternetConnectionServant> _internetConnectionServant;
    std::shared_ptr<TutorialManager> _tutorialManager;
    std::array<Screen, 5> _screens;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App
