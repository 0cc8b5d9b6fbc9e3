/*
 * Runs the menu's bottom bar: it loads the bar and the screens behind its tabs, and switches
 * screens on a press. Each screen is reached through three bound steps kept in _screens, where
 * LoadScreen, HideTabPanel and ShowTabPanel look them up. _currentTabButton is the shared truth
 * about the selection: both ways of selecting set it before the screen is shown, and ShowTabPanel
 * reads it again afterwards. Show has to find the panel before selections, badges or unlocks can
 * reach a button.
 */
#include "flows/scenes/MenuTabs.h"

#include "core/widgets/Theme.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/WhenAll.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace Veltrane::App {

namespace {

constexpr Platform::Color SelectedTab{0.271f, 0.455f, 0.231f, 1.0f};
constexpr Platform::Color IdleTab{0.098f, 0.149f, 0.106f, 0.92f};

} // namespace

// The flag is set even when there is no background image, because the panel's PrimaryAction reads
// it through IsSelectedLook to learn whether a tab is open.
void MenuTabButton::Enable() {
    _selected = true;
    if (Platform::Image* back = _background.Get()) {
        back->SetColor(SelectedTab);
    }
}

void MenuTabButton::Disable() {
    _selected = false;
    if (Platform::Image* back = _background.Get()) {
        back->SetColor(IdleTab);
    }
}

// A tab without a lock object cannot be locked: the early return comes before _lockState is
// written, so such a tab keeps its button pressable and goes on accepting badges.
void MenuTabButton::SetLockState(bool state) {
    Platform::GameObject* lock = _lock.Get();
    if (lock == nullptr) {
        return;
    }
    _lockState = state;
    if (Platform::Image* icon = _icon.Get()) {
        icon->SetColor(state ? _iconLockColor : Platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    lock->SetActive(state);
    if (Platform::Button* button = _button.Get()) {
        button->SetInteractable(!state);
    }
}

void MenuTabButton::SetInfoBadgeState(bool state, const std::string& text) {
    Platform::GameObject* badge = _infoBadge.Get();
    // A locked tab drops the change, text and visibility alike, and keeps no copy. A badge sent
    // during the lock must be sent again after the unlock.
    if (badge == nullptr || _lockState) {
        return;
    }
    if (Platform::Text* label = _infoText.Get()) {
        label->SetText(text);
    }
    badge->SetActive(state);
}

// Destroyed buttons are skipped and the first match wins, so callers must be ready for null when
// the bar has no live button of this category.
MenuTabButton* MenuTabsPanel::Find(MenuTabCategories category) const {
    for (const auto& button : _menuTabButtons) {
        if (MenuTabButton* live = button.Get(); live != nullptr && live->MenuTabCategory() == category) {
            return live;
        }
    }
    return nullptr;
}

void MenuTabsController::Construct(
    std::optional<std::shared_ptr<Core::InternetConnectionServant>> internetConnectionServant,
    std::optional<std::shared_ptr<TutorialData>> tutorialData, std::shared_ptr<Scenes::MainScreenPanelController> mainScreenPanelController,
    std::shared_ptr<ShopScreenPanelController> shopScreenPanelController,
    std::shared_ptr<Upgrade::UpgradeTalentsScreenPanelController> upgradeTalentsScreenPanelController,
    Platform::Id<"MenuTabsPanel", std::shared_ptr<Core::AddressablePanelData>> menuTabsPanelData,
    std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
    std::optional<Platform::Lazy<Upgrade::UpgradeSupportScreenPanelController>> upgradeSupportScreenPanelController,
    std::optional<std::shared_ptr<TutorialManager>> tutorialManager,
    std::optional<std::shared_ptr<Equipment::EquipmentScreenPanelController>> equipmentScreenPanelController) {
    _equipmentScreenPanelController = equipmentScreenPanelController.value_or(nullptr);
    _upgradeSupportScreenPanelController = std::move(upgradeSupportScreenPanelController);
    _internetConnectionServant = internetConnectionServant.value_or(nullptr);
    _tutorialData = tutorialData.value_or(nullptr);
    _mainScreenPanelController = std::move(mainScreenPanelController);
    _shopScreenPanelController = std::move(shopScreenPanelController);
    _upgradeTalentsScreenPanelController = std::move(upgradeTalentsScreenPanelController);
    _menuTabsPanelData = std::move(menuTabsPanelData).value;
    _addressablePanelController = std::move(addressablePanelController);
    _tutorialManager = tutorialManager.value_or(nullptr);
    // The bindings capture raw pointers, so they come after the moves above: the shared_ptr
    // members own the controllers and keep those pointers valid.
    BindScreen(MenuTabCategories::Home, [home = _mainScreenPanelController.get()] { return home; });
    BindScreen(MenuTabCategories::Shop, [shop = _shopScreenPanelController.get()] { return shop; });
    BindScreen(MenuTabCategories::UpgradeTalents, [talents = _upgradeTalentsScreenPanelController.get()] { return talents; });
    // An optional controller that was not supplied leaves its slot without a load step. ScreenOf
    // then answers null and a press on that tab does nothing.
    if (_upgradeSupportScreenPanelController) {
        // The lazy is resolved inside the lambda, when a step first runs, and not here; resolving
        // it during Construct would bring back the circular dependency.
        BindScreen(MenuTabCategories::UpgradeActiveAbilities, [this] { return _upgradeSupportScreenPanelController->Get(); });
    }
    if (_equipmentScreenPanelController) {
        BindScreen(MenuTabCategories::CharacterShop, [hero = _equipmentScreenPanelController.get()] { return hero; });
    }
}

void MenuTabsController::Initialize() {
    if (_tutorialManager) {
        _tutorialManager->TutorialRecorded().Subscribe(_life, [this](TutorialType type) { OnTutorialRecorded(type); });
    }
}

// The panel is reached through its Ref, so one that is already gone is skipped. _life holds the
// tutorial subscription and the tasks started by presses, whose closures use this controller.
void MenuTabsController::Dispose() {
    if (MenuTabsPanel* panel = _menuTabsPanel.Get()) {
        panel->Dispose();
    }
    _life.End();
}

MenuTabsController::Screen* MenuTabsController::ScreenOf(MenuTabCategories category) {
    const auto index = static_cast<size_t>(category);
    // An index past the five slots and a slot nobody bound both count as no screen. A negative
    // category would turn into a huge size_t and fail the same range test.
    if (index >= _screens.size() || !_screens[index].load) {
        return nullptr;
    }
    return &_screens[index];
}

Platform::Task<> MenuTabsController::LoadScreen(MenuTabCategories category) {
    Screen* screen = ScreenOf(category);
    // A failed screen is not tried again: later calls complete at once, and the caller has to look
    // at the loaded flag to tell success from failure.
    if (screen == nullptr || screen->loaded || screen->failed) {
        return Platform::CompletedTask();
    }
    return screen->loading.Run([this, category] { return LoadScreenOnce(category); });
}

Platform::Task<> MenuTabsController::LoadScreenOnce(MenuTabCategories category) {
    // The dereference relies on LoadScreen, the caller, having already found the screen.
    Screen& screen = *ScreenOf(category);
    try {
        co_await screen.load();
        screen.loaded = true;
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation is not a failure. Neither flag is set, so a later call can start the load
        // again.
        throw;
    } catch (...) {
        // Set before the rethrow below, so the home screen is marked as failed too.
        screen.failed = true;
        const std::string what = Platform::Describe(std::current_exception());
        Platform::Log::Error("The menu's " + std::string(Platform::Enums::NameOf(category).value_or("?")) +
                             " screen failed to load: " + what);
        if (category == MenuTabCategories::Home) {
            // A menu without its home screen has no way on.
            throw;
        }
    }
}

Platform::Task<> MenuTabsController::LoadPanels() {
    std::vector<Platform::Task<>> loads;
    for (MenuTabCategories category : {MenuTabCategories::Home, MenuTabCategories::UpgradeTalents, MenuTabCategories::CharacterShop,
                                       MenuTabCategories::Shop, MenuTabCategories::UpgradeActiveAbilities}) {
        // The tasks are gathered first and awaited together, so no load waits in line for the one
        // before it. A tab without a screen adds a task that is already complete.
        loads.push_back(LoadScreen(category));
    }
    co_await Platform::WhenAll(loads);
}

Platform::Task<> MenuTabsController::Show(MenuTabCategories initTabCategory) {
    auto* panel =
        co_await _addressablePanelController->LoadPanel<MenuTabsPanel>(_menuTabsPanelData->AssetReference, _menuTabsPanelData->Root.Get());
    if (panel == nullptr) {
        co_return;
    }
    _menuTabsPanel = panel;
    // The task is awaited only after the loop, so locks, click handlers and idle colours are set
    // without waiting for the panel's showing to finish.
    Platform::Task<> shown = panel->ShowAsync();
    for (const auto& button : panel->MenuTabButtons()) {
        if (MenuTabButton* live = button.Get()) {
            TrySetLock(*live);
            SubscribeButton(*live);
            // The initial tab is only spared the idle look here. It becomes the current one
            // through ForceTabSelect or a press.
            if (live->MenuTabCategory() != initTabCategory) {
                live->Disable();
            }
        }
    }
    co_await shown;
    // The subject replays, so a subscriber that arrives after the bar is up still hears of it.
    _menuTabsShowing.OnNext(Platform::Unit{});
}

// Meant for when no other tab is current: it hides no earlier screen and resets no earlier button,
// and it does not look at the lock. Unlike a press, it lets the caller wait until the screen is
// shown.
Platform::Task<> MenuTabsController::ForceTabSelect(MenuTabCategories menuTabCategory) {
    MenuTabsPanel* panel = _menuTabsPanel.Get();
    MenuTabButton* button = panel != nullptr ? panel->Find(menuTabCategory) : nullptr;
    if (button == nullptr) {
        co_return;
    }
    _currentTabButton = button;
    button->Enable();
    _menuTabSelected.OnNext(menuTabCategory);
    SetBordersState(*button);
    co_await ShowTabPanel(menuTabCategory);
}

// A badge for a tab that is not in the bar, or sent before Show has found the panel, is dropped.
void MenuTabsController::ChangeInfoBadgeState(MenuTabCategories category, bool state, std::string text) {
    MenuTabsPanel* panel = _menuTabsPanel.Get();
    if (MenuTabButton* button = panel != nullptr ? panel->Find(category) : nullptr) {
        button->SetInfoBadgeState(state, text);
    }
}

void MenuTabsController::SubscribeButton(MenuTabButton& button) {
    Platform::Button* press = button.Button();
    if (press == nullptr) {
        return;
    }
    Platform::Ref<MenuTabButton> ref(&button);
    // The closure holds a Ref and not the reference, so a button destroyed in the meantime is
    // noticed. The shop takes its own path because it must first ask, asynchronously, whether it
    // can open.
    press->OnClick().Subscribe(button, [this, ref] {
        MenuTabButton* live = ref.Get();
        if (live == nullptr) {
            return;
        }
        if (live->MenuTabCategory() == MenuTabCategories::Shop) {
            _life.StartTask(OnShopClick(ref));
        } else {
            OnTabSelect(*live);
        }
    });
}

void MenuTabsController::OnTabSelect(MenuTabButton& button) {
    // A screen that is still loading passes this check: its tab is selected at once and the screen
    // follows when the load ends.
    const Screen* screen = ScreenOf(button.MenuTabCategory());
    if (screen == nullptr || screen->failed) {
        // No screen to show (not built, or it failed to load): the tab stays as it is.
        return;
    }
    if (MenuTabButton* current = _currentTabButton.Get()) {
        if (current->MenuTabCategory() == button.MenuTabCategory()) {
            return;
        }
        current->PlayHideAnimation();
        HideTabPanel(current->MenuTabCategory());
    }
    // This must come before ShowTabPanel starts, which hides any screen whose tab is not current.
    // Going from Home to Talents, Home's button turns idle and its screen hides, then Talents
    // becomes current and its screen is shown.
    _currentTabButton = &button;
    button.PlayShowAnimation();
    _menuTabSelected.OnNext(button.MenuTabCategory());
    SetBordersState(button);
    _life.StartTask(ShowTabPanel(button.MenuTabCategory()));
}

// When the shop is ready, the tab is selected without waiting for the connection panel's task.
// When it is not, the selection stays where it was and only the connection panel is tried.
Platform::Task<> MenuTabsController::OnShopClick(Platform::Ref<MenuTabButton> button) {
    const bool ready = co_await _shopScreenPanelController->TryShowShop();
    // Looked up again because the button may have been destroyed during the wait.
    MenuTabButton* live = button.Get();
    if (live == nullptr) {
        co_return;
    }
    const Platform::CancellationToken token = live->DestroyToken();
    if (ready) {
        if (_internetConnectionServant) {
            _life.StartTask(_internetConnectionServant->TryShowNoInternetPanel(token));
        }
        OnTabSelect(*live);
    } else if (_internetConnectionServant) {
        co_await _internetConnectionServant->TryShowNoInternetPanel(token);
    }
}

void MenuTabsController::HideTabPanel(MenuTabCategories category) {
    // A screen still loading has nothing to hide; its late show checks the tab itself.
    if (Screen* screen = ScreenOf(category); screen != nullptr && screen->loaded) {
        screen->hide();
    }
}

Platform::Task<> MenuTabsController::ShowTabPanel(MenuTabCategories category) {
    // The pointer stays good across the waits below, since _screens is a fixed array that never
    // moves its elements.
    Screen* screen = ScreenOf(category);
    if (screen == nullptr) {
        co_return;
    }
    co_await LoadScreen(category);
    // Not loaded after the wait means the load failed, now or earlier, and was logged then.
    if (!screen->loaded) {
        co_return;
    }
    co_await screen->show();
    // Shown late (its load or first animation outlasted a press of another tab): it stays only
    // while its tab is the current one.
    MenuTabButton* current = _currentTabButton.Get();
    // For example, Talents is pressed and then Home while Talents still loads. When its show ends,
    // the current category is Home, so the Talents screen is hidden again.
    if (current == nullptr || current->MenuTabCategory() != category) {
        screen->hide();
    }
}

void MenuTabsController::TrySetLock(MenuTabButton& button) {
    if (button.GetTutorialType() == TutorialType::None) {
        button.SetLockState(false);
        return;
    }
    // Without tutorial data nothing can be proved complete, so a tab that has a tutorial stays
    // locked.
    button.SetLockState(_tutorialData == nullptr || !_tutorialData->IsComplete(button.GetTutorialType()));
}

void MenuTabsController::OnTutorialRecorded(TutorialType tutorialType) {
    MenuTabsPanel* panel = _menuTabsPanel.Get();
    // None has to be refused here: tabs without a tutorial carry that value too and would match in
    // the loop.
    if (panel == nullptr || tutorialType == TutorialType::None) {
        return;
    }
    for (const auto& button : panel->MenuTabButtons()) {
        if (MenuTabButton* live = button.Get(); live != nullptr && live->GetTutorialType() == tutorialType) {
            live->SetLockState(false);
        }
    }
}

// The order matters: the panel's list also contains the buttons' own pieces, so all are shown
// first and the selected tab's are hidden after. With five tabs and one top edge there are six
// pieces, of which five stay visible.
void MenuTabsController::SetBordersState(MenuTabButton& button) {
    if (MenuTabsPanel* panel = _menuTabsPanel.Get()) {
        for (const auto& border : panel->_borders) {
            if (Platform::RectTransform* piece = border.Get()) {
                piece->GetGameObject().SetActive(true);
            }
        }
    }
    for (const auto& border : button._borders) {
        if (Platform::RectTransform* piece = border.Get()) {
            piece->GetGameObject().SetActive(false);
        }
    }
}

} // namespace Veltrane::App
