/*
 * Leads the player through a talent purchase: talents tab, first talent, popup purchase, home tab.
 * A Show method renews the completion source and runs a step that lights a target and subscribes
 * to its event; the Hide method called from that event completes the source. The list's dragging
 * is state that spans steps: step 2 turns it off once the talent is lit, and it comes back on
 * after the purchase in step 3 or on destruction.
 */
#include "flows/tutorial/UpgradeTreeTutorialManager.h"

#include "flows/scenes/MenuTabs.h"
#include "platform/anim/Ease.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"

namespace Veltrane::App {

void UpgradeTreeTutorialManager::Construct(
    std::shared_ptr<Scenes::AnalyticsController> analyticsController, std::shared_ptr<MenuTabsController> menuTabsController,
    std::shared_ptr<Upgrade::UpgradeTalentsScreenPanelController> upgradeTalentsScreenPanelController, Platform::Engine& engine) {
    _analyticsController = std::move(analyticsController);
    _upgradeTalentsScreenPanelController = std::move(upgradeTalentsScreenPanelController);
    Bind(std::move(menuTabsController), engine);
}

// Does nothing when the panel or its list is missing, so it can be called during teardown.
void UpgradeTreeTutorialManager::SetListDragging(bool on) {
    Upgrade::UpgradeTalentsScreenPanel* panel = _upgradeTalentsScreenPanelController->Panel();
    if (Platform::RecyclingListView* list = panel != nullptr ? panel->Scroller() : nullptr) {
        list->Scroller().SetEnabled(on);
    }
}

void UpgradeTreeTutorialManager::OnDestroy() {
    // The controller is null if destruction comes before Construct.
    if (_upgradeTalentsScreenPanelController) {
        SetListDragging(true);
    }
    UpgradeTutorialManager::OnDestroy();
}

// 1: the talents tab.
void UpgradeTreeTutorialManager::ShowFirstTutorial() {
    Reset();
    RunStep([this] { return FirstStep(); });
}

Platform::Task<> UpgradeTreeTutorialManager::FirstStep() {
    // Bound to the destroy token, so the wait can end if this object is destroyed before the tab
    // bar appears.
    co_await AwaitMenuTabButtons(DestroyToken());
    _analyticsController->UpgradeTreeTutorialStartEvent();
    MenuTabButton& tab = UnlockTab(MenuTabCategories::UpgradeTalents);
    Light(*tab.Button(), _mainMenuColor, _defaultTutorialSpotSize);
    Platform::Ref<MenuTabButton> button(tab);
    _menuTabsController->MenuTabSelected().Subscribe(StepSubscriptions(),
                                                     [this, button](MenuTabCategories) { HideFirstTutorial(button.Get()); });
}

void UpgradeTreeTutorialManager::HideFirstTutorial(MenuTabButton*) {
    HideTapHand();
    _analyticsController->UpgradeTreeTutorialTabClickedEvent();
    CompleteStep();
}

// 2: the first talent, once the list has scrolled it into place.
void UpgradeTreeTutorialManager::ShowSecondTutorial() {
    Reset();
    RunStep([this] { return SecondStep(); });
}

Platform::Task<> UpgradeTreeTutorialManager::SecondStep() {
    DarkWait(_backgroundColor);
    Upgrade::UpgradeTalentsScreenPanelController& screen = *_upgradeTalentsScreenPanelController;
    co_await WaitFor([&screen] { return screen.IsShowing(); }, "the talents tab");
    co_await Platform::Delay(0.1);
    _analyticsController->UpgradeTreeTutorialScreenOpenEvent();
    auto [view, dataIndex] = screen.FirstDefaultUpgradeTalentsGroupController();
    Upgrade::UpgradeTalentsScreenPanel* panel = screen.Panel();
    Platform::RecyclingListView* list = panel != nullptr ? panel->Scroller() : nullptr;
    if (view == nullptr || list == nullptr) {
        throw Platform::InvalidOperationException("The talents tab has no list of talents");
    }
    // Taken before the scroll: the cell may be recycled or destroyed while the list moves.
    const Platform::Ref<Upgrade::UpgradeTalentView> before(*view);
    Platform::TaskCompletionSource<void> scrolled;
    // The callback owns a copy of the source that shares its completion, so it does not refer to
    // this coroutine's locals if the scroll ends after the step is gone.
    list->JumpToDataIndex(dataIndex, panel->ScrollOffset(), panel->CellOffset(), false, Platform::Ease::Linear, _showDuration,
                          [scrolled]() mutable { scrolled.TrySetResult(); });
    // Polling puts the common time limit on the scroll; awaiting the source directly would hang if
    // the callback never came.
    co_await WaitFor([&scrolled] { return scrolled.IsCompleted(); }, "the talents list's scroll");
    // Placed where the talent is now that the list has stopped: the list is asked again, as the
    // cell it gave may show another talent by now.
    Upgrade::UpgradeTalentView* live = screen.FirstDefaultUpgradeTalentsGroupController().first;
    // Falls back to the earlier cell, which reads as null if it was destroyed; hence the second
    // check.
    if (live == nullptr) {
        live = before.Get();
    }
    if (live == nullptr || live->Button() == nullptr) {
        throw Platform::InvalidOperationException("The first talent has no button");
    }
    Light(*live->Button(), _backgroundColor, _defaultTutorialSpotSize);
    // Frozen after the scroll has finished, so the player cannot drag the talent away from the
    // spot and the hand. It stays off through step 3.
    SetListDragging(false);
    live->Button()->OnClick().Subscribe(StepSubscriptions(), [this](Platform::Unit) { HideSecondTutorial(); });
}

void UpgradeTreeTutorialManager::HideSecondTutorial() {
    HideTapHand();
    _analyticsController->UpgradeTreeTutorialPopupOpenEvent();
    CompleteStep();
}

// 3: the popup's buy button.
void UpgradeTreeTutorialManager::ShowThirdTutorial() {
    Reset();
    RunStep([this] { return ThirdStep(); });
}

Platform::Task<> UpgradeTreeTutorialManager::ThirdStep() {
    DarkWait(_backgroundColor);
    Upgrade::UpgradeTalentsScreenPanelController& screen = *_upgradeTalentsScreenPanelController;
    co_await WaitFor([&screen] { return screen.IsShowing(); }, "the talents tab");
    co_await Platform::Delay(0.1);
    // The popup, its view and the button are resolved afresh on each call. A button that stays
    // disabled counts as absent and ends in a timeout.
    auto buyButton = [&screen]() -> Platform::Button* {
        UpgradeTalents::UpgradeTalentPopupController* popup = screen.UpgradeTalentPopupController();
        Upgrade::UpgradeTalentPopupView* view = popup != nullptr && popup->IsShow() ? popup->View() : nullptr;
        Platform::Button* buy = view != nullptr ? view->BuyButton() : nullptr;
        return buy != nullptr && buy->IsActiveAndEnabled() ? buy : nullptr;
    };
    co_await WaitFor([&buyButton] { return buyButton() != nullptr; }, "the talent popup's buy button");
    Light(*buyButton(), _backgroundColor, _defaultTutorialSpotSize);
    SetListDragging(false);
    // Ends on the purchase, not the click, so a tap that buys nothing leaves the step open. The
    // popup exists here because buyButton just went through it.
    screen.UpgradeTalentPopupController()->TalentBought().Subscribe(StepSubscriptions(),
                                                                    [this](const Upgrade::UpgradeTalentData&) { HideThirdTutorial(); });
}

void UpgradeTreeTutorialManager::HideThirdTutorial() {
    HideTapHand();
    // Gives the list back before completion lets the run move on.
    SetListDragging(true);
    _analyticsController->UpgradeTreeTutorialAbilityUpgradedEvent();
    CompleteStep();
}

// 4: back to the home tab.
void UpgradeTreeTutorialManager::ShowFourTutorial() {
    Reset();
    // FourStep is a plain function; the wrapper gives RunStep the task it expects, and an
    // exception still reaches the guard.
    RunStep([this]() -> Platform::Task<> {
        FourStep();
        co_return;
    });
}

void UpgradeTreeTutorialManager::FourStep() {
    // Step 1 already waited for the tab bar, so there is no wait here; UnlockTab throws if it is
    // missing.
    MenuTabButton& tab = UnlockTab(MenuTabCategories::Home);
    Light(*tab.Button(), _backgroundColor, _defaultTutorialSpotSize);
    Platform::Ref<MenuTabButton> button(tab);
    _menuTabsController->MenuTabSelected().Subscribe(StepSubscriptions(),
                                                     [this, button](MenuTabCategories) { HideFourTutorial(button.Get()); });
}

void UpgradeTreeTutorialManager::HideFourTutorial(MenuTabButton*) {
    HideTapHand();
    _analyticsController->UpgradeTreeTutorialCompletedEvent();
    CompleteStep();
}

} // namespace Veltrane::App
