#pragma once

#include "battle/flows/IPauseFlow.h"
#include "core/app/ApplicationLifecycle.h"
#include "core/audio/AudioServant.h"
#include "core/panels/AddressablePanelController.h"
#include "core/panels/Panel.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <memory>
#include <optional>
#include <utility>

namespace Veltrane::App::Scenes::Game {

// The battle's bottom bar: the pause button, and a pause when the game loses focus while no
// window is up.
class BottomHUDPanel final : public Core::Panel {
    MG_CLASS(BottomHUDPanel, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Ref<Core::ApplicationLifecycle> applicationLifecycle,
                   std::optional<std::shared_ptr<Core::AudioServant>> audioServant,
                   Platform::Factory<std::shared_ptr<IPauseFlow>>* pauseFlows) {
        _addressablePanelController = std::move(addressablePanelController);
        _applicationLifecycle = std::move(applicationLifecycle);
        _audioServant = audioServant ? std::move(*audioServant) : nullptr;
        _pauseFlows = pauseFlows;
    }

    // Authored.
    Platform::Ref<Platform::Button> _pauseMenu;

    void Initialize() override;
    Platform::Task<> OpenPauseWindow();
    bool PauseShowing() const noexcept { return _pauseShowing; }

private:
    void ShowOnLostFocus(Core::ApplicationLifecycleEventType event);

    bool _pauseShowing = false;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    Platform::Ref<Core::ApplicationLifecycle> _applicationLifecycle;
    std::shared_ptr<Core::AudioServant> _audioServant;
    Platform::Factory<std::shared_ptr<IPauseFlow>>* _pauseFlows = nullptr;
};

} // namespace Veltrane::App::Scenes::Game
