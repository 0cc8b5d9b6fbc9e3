#pragma once

#include "core/panels/IPrimaryAction.h"
#include "economy/MenuTabs.h"
#include "flows/tutorial/ConcreteTutorialManager.h"
#include "flows/tutorial/UIDarkenSpotController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/Color.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Veltrane::App {

class MenuTabButton;
class MenuTabsController;

// What the menu's purchase tutorials share: one step at a time, each ended by the use of the one
// control left lit under the darkening overlay. A step's show runs as a task of this object and
// its subscriptions end with the step; an error in it, or a target that does not come within
// TargetWaitSeconds of frame time, ends the step with the error. The lit control is the bot's
// primary action; between steps nothing is.
class UpgradeTutorialManager : public ConcreteTutorialManager, public Core::IPrimaryAction {
public:
    // Authored.
    Platform::Ref<UIDarkenSpotController> _darkenSpotController;
    Platform::Ref<Platform::RectTransform> _tapHand;

    static constexpr double TargetWaitSeconds = 5.0;

    // A new completion source for the step that starts.
    void Reset();
    // The current step's end; its error when the step failed.
    Platform::Task<> Await() const { return _task.GetTask(); }
    // Until the tab bar has its panel (a failure after TargetWaitSeconds).
    Platform::Task<> AwaitMenuTabButtons(Platform::CancellationToken cancellationToken);
    void SetSpot(const glm::vec3& position, const Platform::Color& spotBackgroundColor, glm::vec2 spotSize);
    void SetTapHandPosition(const glm::vec3& position);

    // The closing step of a purchase popup: the opening and the hand half a label height below
    // the close label's centre (on the close button's centre for a popup without a label), and
    // `onClose` at the close button's click; the step's earlier subscriptions end.
    void ClosePopup(Platform::Button& closeButton, const Platform::Text* closeText, const Platform::Color& color, glm::vec2 spotSize,
                    std::function<void()> onClose);
    // Where the closing step's opening goes: x and y of the label's centre, y lowered by half its
    // height as the canvas shows it; without a label, the button's centre; z 0.
    static glm::vec3 ClosePopupSpot(const Platform::RectTransform& closeButton, const Platform::RectTransform* closeLabel);

    Platform::Button* PrimaryAction() override { return _litButton.Get(); }
    bool LeadsTheScreen() const override { return true; }

protected:
    void Bind(std::shared_ptr<MenuTabsController> menuTabsController, Platform::Engine& engine);

    // The whole screen dark and closed until the step places its opening (the show has reset).
    void DarkWait(const Platform::Color& color);
    // The step's opening over `button`'s control (its world position), the hand there.
    void Light(Platform::Button& button, const Platform::Color& color, glm::vec2 spotSize);
    void HideTapHand();
    // Ends the step's subscriptions and completes it.
    void CompleteStep();
    // The step's subscriptions, started anew.
    Platform::Lifetime& StepSubscriptions();
    // Runs a step's show as this object's task; what it throws ends the step with that error.
    void RunStep(std::function<Platform::Task<>()> show);
    // Frame by frame until `ready`; a failure naming `what` after TargetWaitSeconds.
    Platform::Task<> WaitFor(std::function<bool()> ready, std::string what, Platform::CancellationToken cancellationToken = {});
    // The first tab of that category of the bar, unlocked for the tutorial.
    MenuTabButton& UnlockTab(MenuTabCategories category);

    std::shared_ptr<MenuTabsController> _menuTabsController;
    Platform::Engine* _engine = nullptr;
    Platform::TaskCompletionSource<void> _task;
    std::optional<Platform::Lifetime> _buttonDisposable;

private:
    Platform::Task<> Guard(std::function<Platform::Task<>()> show);
    // The opening and the hand at `position`, `button` the lit control.
    void LightAt(Platform::Button& button, const glm::vec3& position, const Platform::Color& color, glm::vec2 spotSize);
    // The lit control and the step's subscriptions gone.
    void EndStep();

    Platform::Ref<Platform::Button> _litButton;
};

} // namespace Veltrane::App
