/*
 * Leads the player from the character tab to the gun's level-up and out of the popup again. Each
 * Show method resets the previous step and hands a coroutine to RunStep; the coroutine waits for
 * its control, lights it and subscribes to the event that ends the step, whose handler hides the
 * hand and calls CompleteStep. The steps must run in order, as the third one finds the guns window
 * that the fourth one reads. Analytics events are sent along the way as stages are reached.
 */
#include "flows/tutorial/UpgradeGunTutorialManager.h"

#include "meta/equipment/CharactersSkinPanelController.h"
#include "meta/equipment/EquipmentTabsBar.h"
#include "meta/equipment/EquipmentUpgradePanelControllers.h"
#include "meta/equipment/GunsEquipmentWindow.h"
#include "meta/equipment/GunsEquipmentWindowController.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"

namespace Veltrane::App {

namespace {

// Gives null when a link of the chain is missing, so it can be polled while the screen is still
// being built.
EquipmentTabsBar* TabsBar(const Equipment::EquipmentScreenPanelController& screen) {
    Equipment::CharactersSkinPanelController* skins = screen.CharactersSkinPanelController();
    Equipment::CharactersSkinPanelView* panel = skins != nullptr ? skins->Panel() : nullptr;
    return panel != nullptr ? panel->EquipmentTabsBar.Get() : nullptr;
}

} // namespace

void UpgradeGunTutorialManager::Construct(std::shared_ptr<Scenes::AnalyticsController> analyticsController,
                                          std::shared_ptr<Equipment::EquipmentScreenPanelController> equipmentScreenPanelController,
                                          std::shared_ptr<MenuTabsController> menuTabsController, Platform::Engine& engine) {
    _analyticsController = std::move(analyticsController);
    _equipmentScreenPanelController = std::move(equipmentScreenPanelController);
    Bind(std::move(menuTabsController), engine);
}

// 1: the character tab.
void UpgradeGunTutorialManager::ShowFirstTutorial() {
    Reset();
    RunStep([this] { return FirstStep(); });
}

Platform::Task<> UpgradeGunTutorialManager::FirstStep() {
    // The tab is looked up only after this wait, since its button may not be there yet.
    co_await AwaitMenuTabButtons(DestroyToken());
    _analyticsController->UpgradeGunTutorialStartEvent();
    MenuTabButton& tab = UnlockTab(MenuTabCategories::CharacterShop);
    Light(*tab.Button(), _mainMenuColor, _defaultTutorialSpotSize);
    Platform::Ref<MenuTabButton> button(tab);
    // The selected category is not checked, because the overlay leaves only the lit tab within
    // reach.
    _menuTabsController->MenuTabSelected().Subscribe(StepSubscriptions(),
                                                     [this, button](MenuTabCategories) { HideFirstTutorial(button.Get()); });
}

void UpgradeGunTutorialManager::HideFirstTutorial(MenuTabButton*) {
    HideTapHand();
    _analyticsController->UpgradeGunTutorialTabClickedEvent();
    CompleteStep();
}

// 2: the guns category of the character screen.
void UpgradeGunTutorialManager::ShowSecondTutorial() {
    Reset();
    RunStep([this] { return SecondStep(); });
}

Platform::Task<> UpgradeGunTutorialManager::SecondStep() {
    // Darkens before waiting, so the menu takes no stray taps while the category bar is still
    // missing.
    DarkWait(_secondTutorialSpotBackgroundColor);
    co_await Platform::Delay(0.1);
    const Equipment::EquipmentScreenPanelController& screen = *_equipmentScreenPanelController;
    // The skins panel is made at the tab's first show.
    co_await WaitFor([&screen] { return TabsBar(screen) != nullptr; }, "the character screen's category bar");
    // The wait gives back no value, so the bar is fetched again once it is known to exist.
    EquipmentTabsBar& bar = *TabsBar(screen);
    EquipmentTabButton* guns = bar.Find(EquipmentCategory::Guns);
    // Throwing ends the step with an error, where waiting for a category that is not there would
    // hold the overlay up.
    if (guns == nullptr) {
        throw Platform::InvalidOperationException("The character screen has no guns category");
    }
    Light(*guns, _secondTutorialSpotBackgroundColor, _tabButtonSpotSize);
    bar.EquipmentTabClicked().Subscribe(StepSubscriptions(), [this](EquipmentCategory) { HideSecondTutorial(); });
}

void UpgradeGunTutorialManager::HideSecondTutorial() {
    HideTapHand();
    _analyticsController->UpgradeGunTutorialGunTabClickedEvent();
    CompleteStep();
}

// The weak pointer is locked for this call only, so the result does not keep the window alive. Use
// it at once and don't store it; it is null when no window was found or it is gone.
Equipment::GunsEquipmentWindowController* UpgradeGunTutorialManager::GunsWindow() const {
    return _gunsEquipmentWindowController.lock().get();
}

// 3: the gun's enhance button in the guns window.
void UpgradeGunTutorialManager::ShowThirdTutorial() {
    Reset();
    RunStep([this] { return ThirdStep(); });
}

Platform::Task<> UpgradeGunTutorialManager::ThirdStep() {
    DarkWait(_secondTutorialSpotBackgroundColor);
    // Forgets a window found by an earlier run, so the fourth step cannot pick up a stale one.
    _gunsEquipmentWindowController.reset();
    // The guns window among the windows the character screen has open, once it stands with its
    // enhance button (it is still loading and popping in right after the category's click).
    auto find = [this]() -> Platform::Button* {
        Equipment::CharactersSkinPanelController* skins = _equipmentScreenPanelController->CharactersSkinPanelController();
        if (skins == nullptr) {
            return nullptr;
        }
        for (const auto& [key, window] : skins->EquipmentWindowControllers()) {
            if (auto guns = std::dynamic_pointer_cast<Equipment::GunsEquipmentWindowController>(window)) {
                // Remembered as soon as the window is found, even before its button is ready.
                _gunsEquipmentWindowController = guns;
                Equipment::GunsEquipmentWindow* panel = guns->Panel();
                Equipment::EquipmentEnhanceButton* enhance = panel != nullptr ? panel->EquipmentEnhanceButton.Get() : nullptr;
                Platform::Button* button = enhance != nullptr ? enhance->Button.Get() : nullptr;
                const bool standing = panel != nullptr && panel->CurrentState() == Core::PanelState::Showing;
                // The first guns window settles the search. While it is still popping in, standing
                // is false, null is returned and the wait goes on.
                return standing && button != nullptr && button->IsActiveAndEnabled() ? button : nullptr;
            }
        }
        return nullptr;
    };
    // The search is captured by reference, which holds because it lives in this coroutine's frame
    // for the whole wait.
    co_await WaitFor([&find] { return find() != nullptr; }, "the guns window's enhance button");
    _analyticsController->UpgradeGunTutorialGunScreenOpenEvent();
    Platform::Button& enhance = *find();
    Light(enhance, _secondTutorialSpotBackgroundColor, _buttonsSpotSize);
    // The click itself ends the step; whether the popup has opened is for the fourth step to find
    // out.
    enhance.OnClick().Subscribe(StepSubscriptions(), [this](Platform::Unit) { HideThirdTutorial(); });
}

void UpgradeGunTutorialManager::HideThirdTutorial() {
    HideTapHand();
    CompleteStep();
}

// 4: the popup's level-up button, then its close. No dark wait: the enhance button's opening stays
// until the popup is there.
void UpgradeGunTutorialManager::ShowFourTutorial() {
    Reset();
    RunStep([this] { return FourStep(); });
}

Platform::Task<> UpgradeGunTutorialManager::FourStep() {
    // Read afresh at each poll, because the window or its popup may not be there yet.
    auto popup = [this]() -> Equipment::GunsEquipmentUpgradePanelController* {
        Equipment::GunsEquipmentWindowController* window = GunsWindow();
        return window != nullptr ? window->GunsEquipmentUpgradePanelController() : nullptr;
    };
    co_await WaitFor(
        [&popup] {
            Equipment::GunsEquipmentUpgradePanelController* controller = popup();
            return controller != nullptr && controller->Panel() != nullptr;
        },
        "the gun's upgrade popup");
    _analyticsController->UpgradeGunTutorialPopupOpenEvent();
    Equipment::GunsEquipmentUpgradePanelController& controller = *popup();
    Equipment::GunsEquipmentUpgradeWindow& window = *controller.Panel();
    Platform::Button* levelUp = window.LevelUpButton.Get();
    Platform::Button* close = window.CloseButton.Get();
    // Both buttons are checked before anything is lit, so a popup without a close button fails
    // here and not after the player has paid.
    if (levelUp == nullptr || close == nullptr) {
        throw Platform::InvalidOperationException("The gun's upgrade popup has no level-up or close button");
    }
    Light(*levelUp, _secondTutorialSpotBackgroundColor, _buttonsSpotSize);
    // The purchase does not end the step: the popup's close does.
    Platform::Ref<Platform::Button> closeButton(*close);
    Platform::Ref<Platform::Text> closeText(window.CloseText.Get());
    // The handler runs after this coroutine has finished, so it captures the references by value
    // and not the local pointers.
    controller.SuccessBought().Subscribe(StepSubscriptions(), [this, closeButton, closeText](const auto&) {
        _analyticsController->UpgradeGunTutorialGunUpgradedEvent();
        if (Platform::Button* button = closeButton.Get()) {
            // The light moves on to the close button, and HideFourTutorial is handed over as the
            // callback that ends the step.
            ClosePopup(*button, closeText.Get(), _secondTutorialSpotBackgroundColor, _closeButtonSpotSize, [this] { HideFourTutorial(); });
        }
    });
}

// Reached through the callback set after a successful purchase, so the completed event follows the
// upgrade event.
void UpgradeGunTutorialManager::HideFourTutorial() {
    HideTapHand();
    CompleteStep();
    _analyticsController->UpgradeGunTutorialCompletedEvent();
}

} // namespace Veltrane::App
