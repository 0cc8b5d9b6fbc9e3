/*
 * Drives the support tutorial's on-screen steps: open the tab, tap the fire-ball cell, buy in its
 * popup and close it. Each Show method installs a fresh completion source and starts a step
 * coroutine, which waits for its target, lights it and subscribes to the event that leads to the
 * step's end. The matching Hide method then hides the hand, reports progress and completes the
 * source. Construct must come first, as the steps use the injected controllers directly.
 */
#include "flows/tutorial/UpgradeSupportTutorialManager.h"

#include "meta/upgrade/UpgradeSupportAbilityItem.h"
#include "meta/upgrade/UpgradeSupportAbilityWindow.h"
#include "meta/upgrade/UpgradeSupportAbilityWindowController.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"

namespace Veltrane::App {

void UpgradeSupportTutorialManager::Construct(
    std::shared_ptr<Scenes::AnalyticsController> analyticsController, std::shared_ptr<MenuTabsController> menuTabsController,
    std::shared_ptr<Upgrade::UpgradeSupportScreenPanelController> upgradeSupportScreenPanelController, Platform::Engine& engine) {
    _analyticsController = std::move(analyticsController);
    _upgradeSupportScreenPanelController = std::move(upgradeSupportScreenPanelController);
    Bind(std::move(menuTabsController), engine);
}

// 1: the support tab.
void UpgradeSupportTutorialManager::ShowFirstTutorial() {
    // Reset comes before RunStep so that a step failing at once records its error in the new
    // source, not in the settled one.
    Reset();
    RunStep([this] { return FirstStep(); });
}

Platform::Task<> UpgradeSupportTutorialManager::FirstStep() {
    // Waiting here also keeps the start event from being reported when the tab bar never comes.
    co_await AwaitMenuTabButtons(DestroyToken());
    _analyticsController->UpgradeSupportTutorialStartEvent();
    MenuTabButton& tab = UnlockTab(MenuTabCategories::UpgradeActiveAbilities);
    Light(*tab.Button(), _mainMenuColor, _defaultTutorialSpotSize);
    Platform::Ref<MenuTabButton> button(tab);
    _menuTabsController->MenuTabSelected().Subscribe(StepSubscriptions(),
                                                     [this, button](MenuTabCategories) { HideFirstTutorial(button.Get()); });
}

void UpgradeSupportTutorialManager::HideFirstTutorial(MenuTabButton*) {
    HideTapHand();
    _analyticsController->UpgradeSupportTutorialTabClickedEvent();
    // Completion comes last: it drops this step's subscription and settles the source the run
    // waits on, so later work here could touch the next step.
    CompleteStep();
}

// 2: the fire-ball cell, whichever cells the screen shows.
void UpgradeSupportTutorialManager::ShowSecondTutorial() {
    Reset();
    RunStep([this] { return SecondStep(); });
}

Platform::Task<> UpgradeSupportTutorialManager::SecondStep() {
    // Clears the spot left on the tab by step 1 while the cells are awaited.
    DarkWait(_spotBackgroundColor);
    co_await Platform::Delay(0.1);
    Upgrade::UpgradeSupportScreenPanelController& screen = *_upgradeSupportScreenPanelController;
    auto fireBall = [&screen]() -> Upgrade::UpgradeSupportAbilityItemController* {
        // Null entries are skipped, and the search repeats on each call, so no cell pointer is
        // kept across a wait.
        for (const auto& item : screen.ItemControllers()) {
            if (item != nullptr && item->AbilityType() == AbilityType::FireBall) {
                return item.get();
            }
        }
        return nullptr;
    };
    // The cells are made at the tab's first show.
    co_await WaitFor([&fireBall] { return fireBall() != nullptr; }, "the support screen's fire-ball cell");
    _analyticsController->UpgradeSupportTutorialScreenOpenEvent();
    Upgrade::UpgradeSupportAbilityItemController& item = *fireBall();
    Upgrade::UpgradeSupportAbilityItemView* view = item.UpgradeSupportAbilityItemView();
    Platform::Button* button = view != nullptr ? view->Button() : nullptr;
    if (button == nullptr) {
        throw Platform::InvalidOperationException("The fire-ball cell has no button");
    }
    Light(*button, _spotBackgroundColor, _itemSpotSize);
    item.ButtonClick().Subscribe(StepSubscriptions(), [this](Upgrade::IUpgradeSupportAbilityItemController*) { HideSecondTutorial(); });
}

void UpgradeSupportTutorialManager::HideSecondTutorial() {
    HideTapHand();
    _analyticsController->UpgradeSupportTutorialAbilityClickedEvent();
    CompleteStep();
}

// 3: the ability popup's buy button, then its close.
void UpgradeSupportTutorialManager::ShowThirdTutorial() {
    Reset();
    RunStep([this] { return ThirdStep(); });
}

Platform::Task<> UpgradeSupportTutorialManager::ThirdStep() {
    DarkWait(_spotBackgroundColor);
    Upgrade::UpgradeSupportScreenPanelController& screen = *_upgradeSupportScreenPanelController;
    auto popup = [&screen]() -> Upgrade::UpgradeSupportAbilityWindowController* {
        Upgrade::UpgradeSupportAbilityWindowController* controller = screen.UpgradeSupportAbilityWindowController();
        // All three conditions matter: a controller can exist while its popup is hidden or before
        // its panel is there.
        return controller != nullptr && controller->IsShow() && controller->Panel() != nullptr ? controller : nullptr;
    };
    co_await WaitFor([&popup] { return popup() != nullptr; }, "the fire-ball popup");
    _analyticsController->UpgradeSupportTutorialPopupOpenEvent();
    Upgrade::UpgradeSupportAbilityWindowController& controller = *popup();
    Upgrade::UpgradeSupportAbilityWindow& window = *controller.Panel();
    Platform::Button* buy = window.BuyButton();
    Platform::Button* close = window.CloseButton();
    // Both buttons are checked before the purchase, so a popup without a close button fails the
    // step here, where the guard passes the error to the run.
    if (buy == nullptr || close == nullptr) {
        throw Platform::InvalidOperationException("The fire-ball popup has no buy or close button");
    }
    Light(*buy, _spotBackgroundColor, _buttonsSpotSize);
    // The purchase does not end the step: the popup's close does.
    Platform::Ref<Platform::Button> closeButton(*close);
    // The label may be null; ClosePopup then aims at the button's centre.
    Platform::Ref<Platform::Text> closeText(window.CloseText());
    controller.AbilityBought().Subscribe(
        StepSubscriptions(), [this, closeButton, closeText](Upgrade::IUpgradeSupportAbilityItemController*) {
            _analyticsController->UpgradeSupportTutorialSupportUpgradedEvent();
            // The button may be gone by the time the purchase is reported.
            if (Platform::Button* button = closeButton.Get()) {
                // ClosePopup takes a new subscription lifetime, which ends the purchase
                // subscription: a second purchase does not light the close button again.
                ClosePopup(*button, closeText.Get(), _spotBackgroundColor, _closeButtonSpotSize, [this] { HideThirdTutorial(); });
            }
        });
}

void UpgradeSupportTutorialManager::HideThirdTutorial() {
    HideTapHand();
    _analyticsController->UpgradeSupportTutorialCompletedEvent();
    CompleteStep();
}

} // namespace Veltrane::App
