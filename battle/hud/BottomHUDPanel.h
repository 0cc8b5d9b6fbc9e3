#pragma once

#include "battle/flows/IPauseFlow.h"
#include "core/app/ApplicationLifecycle.h"
#include "core/audio/AudioServant.h"
#include "core/panels/AddressablePanelController.h"
#include "core/panels/Panel.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <memory>
#include <optional>
#include <utility>

namespace Veltrane::App::Scenes::Game {

// The battle's bottom bar: the pause button, and a pause when the game loses focus while no
// window is up. Escape is the phone's back key: it opens the pause as the button does, and in
// the pause (or the windows it opens) it goes one step back; it never leaves the level itself.
class BottomHUDPanel final : public Core::Panel {
    MG_CLASS(BottomHUDPanel, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Ref<Core::ApplicationLifecycle> applicationLifecycle,
                   std::optional<std::shared_ptr<Core::AudioServant>> audioServant,
                   Platform::Factory<std::shared_ptr<IPauseFlow>>* pauseFlows, Platform::Input* input = nullptr) {
        _addressablePanelController = std::move(addressablePanelController);
        _applicationLifecycle = std::move(applicationLifecycle);
        _audioServant = audioServant ? std::move(*audioServant) : nullptr;
        _pauseFlows = pauseFlows;
        _input = input;
    }

    // Authored.
    Platform::Ref<Platform::Button> _pauseMenu;

    void Initialize() override;
    Platform::Task<> OpenPauseWindow();
    bool PauseShowing() const noexcept { return _pauseShowing; }

    // The back key: the pause when nothing is up, else one step back in the pause's windows.
    void Back();

protected:
    void Update() override;

private:
    void ShowOnLostFocus(Core::ApplicationLifecycleEventType event);

    bool _pauseShowing = false;
    // The pause under way, for the back key.
    std::shared_ptr<IPauseFlow> _pause;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    Platform::Ref<Core::ApplicationLifecycle> _applicationLifecycle;
    std::shared_ptr<Core::AudioServant> _audioServant;
    Platform::Factory<std::shared_ptr<IPauseFlow>>* _pauseFlows = nullptr;
    Platform::Input* _input = nullptr;
};

} // namespace Veltrane::App::Scenes::Game
