/*
 * Supplies the step machinery shared by the upgrade tutorials: waiting for a target, lighting it,
 * pointing the hand at it and settling the step. A step starts with Reset and RunStep, subscribes
 * through StepSubscriptions and ends in CompleteStep or, on an error, in Guard; both outcomes land
 * in _task. The lit button and the subscription lifetime belong to the current step and are
 * cleared together. Bind must supply the tab controller before a step looks for a tab.
 */
#include "flows/tutorial/UpgradeTutorialManager.h"

#include "flows/scenes/MenuTabs.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/RectUtility.h"

#include <exception>
#include <string>

namespace Veltrane::App {

void UpgradeTutorialManager::Bind(std::shared_ptr<MenuTabsController> menuTabsController, Platform::Engine& engine) {
    _menuTabsController = std::move(menuTabsController);
    _engine = &engine;
}

void UpgradeTutorialManager::Reset() { _task = Platform::TaskCompletionSource<void>(); }

// The predicate and the text are taken by value so that they live in the coroutine's frame:
// AwaitMenuTabButtons returns the task after its own lambda is gone.
Platform::Task<> UpgradeTutorialManager::WaitFor(std::function<bool()> ready, std::string what,
                                                 Platform::CancellationToken cancellationToken) {
    double waited = 0.0;
    while (!ready()) {
        // Readiness is tested first, so a target that appears on the frame the limit is reached
        // still counts.
        if (waited >= TargetWaitSeconds) {
            throw Platform::TimeoutException("The tutorial's target did not come: " + what);
        }
        co_await Platform::NextFrame(cancellationToken);
        // Without an engine a frame counts as 1/60 s, so 60 frames add about one second.
        waited += _engine != nullptr ? _engine->Time().UnscaledDeltaTime() : 1.0 / 60.0;
    }
}

Platform::Task<> UpgradeTutorialManager::AwaitMenuTabButtons(Platform::CancellationToken cancellationToken) {
    return WaitFor([this] { return _menuTabsController != nullptr && _menuTabsController->GetMenuTabsPanel() != nullptr; },
                   "the menu's tab bar", std::move(cancellationToken));
}

void UpgradeTutorialManager::SetSpot(const glm::vec3& position, const Platform::Color& spotBackgroundColor, glm::vec2 spotSize) {
    UIDarkenSpotController* spot = _darkenSpotController.Get();
    if (spot == nullptr) {
        throw Platform::InvalidOperationException("The tutorial has no darkening overlay");
    }
    // The canvas draws over the screen: world units are screen pixels.
    const glm::vec2 screen = Platform::RectUtility::WorldToScreenPoint(nullptr, position);
    spot->Initialize();
    spot->SetSpot(screen);
    spot->SetColor(spotBackgroundColor);
    spot->SetSize(spotSize.x, spotSize.y);
}

void UpgradeTutorialManager::SetTapHandPosition(const glm::vec3& position) {
    Platform::RectTransform* hand = _tapHand.Get();
    if (hand == nullptr) {
        return;
    }
    hand->GetGameObject().SetActive(true);
    Platform::Transform* parent = hand->GetTransform().Parent();
    auto* parentRect = parent != nullptr ? parent->GetGameObject().GetComponent<Platform::RectTransform>() : nullptr;
    if (parentRect == nullptr) {
        return;
    }
    const glm::vec2 screen = Platform::RectUtility::WorldToScreenPoint(nullptr, position);
    glm::vec2 local{0.0f};
    // The anchored position is in the parent's space, so the world position goes through screen
    // space; a failed conversion leaves the hand where it was.
    if (Platform::RectUtility::ScreenPointToLocalPointInRectangle(*parentRect, screen, nullptr, local)) {
        hand->SetAnchoredPosition(local);
    }
}

void UpgradeTutorialManager::DarkWait(const Platform::Color& color) {
    // No button is lit and the spot has zero size until the step finds its target.
    _litButton = nullptr;
    SetSpot(glm::vec3(0.0f), color, {0.0f, 0.0f});
}

void UpgradeTutorialManager::Light(Platform::Button& button, const Platform::Color& color, glm::vec2 spotSize) {
    LightAt(button, button.GetTransform().Position(), color, spotSize);
}

void UpgradeTutorialManager::LightAt(Platform::Button& button, const glm::vec3& position, const Platform::Color& color,
                                     glm::vec2 spotSize) {
    // SetSpot goes first because it can throw; the button is then not recorded as lit.
    SetSpot(position, color, spotSize);
    SetTapHandPosition(position);
    _litButton = &button;
}

glm::vec3 UpgradeTutorialManager::ClosePopupSpot(const Platform::RectTransform& closeButton, const Platform::RectTransform* closeLabel) {
    if (closeLabel == nullptr) {
        // A close button without a label (a drawn cross): half its own height down would light
        // only its lower edge, and a tap on the hand there would miss it.
        const glm::vec3 centre = closeButton.Position();
        return {centre.x, centre.y, 0.0f};
    }
    // With the label at y 400, height 40 and a vertical scale of 1.5, the spot lands at 400 - 0.5
    // * 40 * 1.5 = 370.
    const glm::vec3 centre = closeLabel->Position();
    // Half the label's height in the world's units (screen pixels): the canvas scales the label's
    // own units, and the unscaled height would miss the label on any screen but the reference one.
    return {centre.x, centre.y - 0.5f * closeLabel->SizeDelta().y * closeLabel->LossyScale().y, 0.0f};
}

void UpgradeTutorialManager::ClosePopup(Platform::Button& closeButton, const Platform::Text* closeText, const Platform::Color& color,
                                        glm::vec2 spotSize, std::function<void()> onClose) {
    closeButton.OnClick().Subscribe(StepSubscriptions(), [onClose = std::move(onClose)](Platform::Unit) { onClose(); });
    const Platform::RectTransform* button = closeButton.GetGameObject().GetComponent<Platform::RectTransform>();
    if (button == nullptr) {
        throw Platform::InvalidOperationException("The popup's close button has no rectangle");
    }
    LightAt(closeButton, ClosePopupSpot(*button, closeText != nullptr ? &closeText->GetRectTransform() : nullptr), color, spotSize);
}

void UpgradeTutorialManager::HideTapHand() {
    if (Platform::RectTransform* hand = _tapHand.Get()) {
        hand->GetGameObject().SetActive(false);
    }
}

// Each call destroys the previous lifetime, so a step needing several subscriptions at once must
// call this once and reuse the result.
Platform::Lifetime& UpgradeTutorialManager::StepSubscriptions() { return _buttonDisposable.emplace(); }

void UpgradeTutorialManager::EndStep() {
    _litButton = nullptr;
    _buttonDisposable.reset();
}

void UpgradeTutorialManager::CompleteStep() {
    // Subscriptions go before the source is settled, so ending this step cannot remove ones that
    // the next step has made.
    EndStep();
    _task.TrySetResult();
}

void UpgradeTutorialManager::RunStep(std::function<Platform::Task<>()> show) { StartTask(Guard(std::move(show))); }

// The callable is kept in this coroutine's frame: a lambda coroutine reads its captures through
// the closure, which must outlive it.
Platform::Task<> UpgradeTutorialManager::Guard(std::function<Platform::Task<>()> show) {
    try {
        co_await show();
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation leaves _task unsettled here; other errors are stored in it for the run to
        // receive.
        throw;
    } catch (...) {
        EndStep();
        _task.TrySetException(std::current_exception());
    }
}

// Callers dereference the tab's button without a check, relying on the throw below.
MenuTabButton& UpgradeTutorialManager::UnlockTab(MenuTabCategories category) {
    MenuTabsPanel* panel = _menuTabsController != nullptr ? _menuTabsController->GetMenuTabsPanel() : nullptr;
    MenuTabButton* button = panel != nullptr ? panel->Find(category) : nullptr;
    if (button == nullptr || button->Button() == nullptr) {
        throw Platform::InvalidOperationException("The menu's tab bar has no " +
                                                  std::string(Platform::Enums::NameOf(category).value_or("?")) + " tab");
    }
    button->SetLockState(false);
    return *button;
}

} // namespace Veltrane::App
