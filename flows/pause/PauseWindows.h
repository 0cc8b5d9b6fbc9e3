#pragma once

#include "abilities/SessionAbilitiesUpgradingController.h"
#include "battle/flows/IPauseFlow.h"
#include "core/audio/AudioServant.h"
#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "flows/level/InGameRewardsPanel.h"
#include "gamedata/levels/Reward.h"
#include "platform/async/Task.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltrane::App::Abilities {
class SessionSelectedAbilitiesPanelController;
}

namespace Veltrane::App::Scenes::Game {

// The pause window: back to the battle, the settings, or home (asked again by LoseLiveWindow).
class PauseWindow final : public Core::WindowOf<PauseWindowResult>, public Core::IPrimaryAction {
    MG_CLASS(PauseWindow, "Veltrane.App.Scenes.Game");
    using Result = PauseWindowResult;

    void Construct(std::optional<std::shared_ptr<Core::AudioServant>> audioServant) {
        _audioServant = audioServant ? std::move(*audioServant) : nullptr;
    }

    // Authored.
    Platform::Ref<InGameRewardsPanel> _inGameRewardsPanel;
    Platform::Ref<Platform::Button> _mainButton;
    Platform::Ref<Platform::Button> _continueButton;
    Platform::Ref<Platform::Button> _settingsButton;
    Platform::Ref<Abilities::SessionSelectedAbilitiesPanelController> _sessionSelectedAbilitiesPanelController;

    void Initialize() override;
    Platform::Task<> SetResult(Result result) override;
    // What a win would give now, its cells all at once.
    void GenerateRewards(const std::vector<Reward>& rewards);
    // The owned abilities in their two rows, as the level-up window shows them.
    void GenerateAbilities(const std::map<Abilities::AbilityActionType, std::vector<Abilities::SessionSelectedAbilitiesData>>& rows);

    Platform::Button* PrimaryAction() override { return _continueButton.Get(); }
    // The back key: back to the battle, as the continue button.
    void Back();

protected:
    // A pause window that goes without an answer lets the battle go on.
    Result DismissalResult() const override { return Result::Continue; }

private:
    std::shared_ptr<Core::AudioServant> _audioServant;
};

// Asks whether to leave the battle: Ok leaves (the level is lost), Close goes back.
class LoseLiveWindow final : public Core::Window {
    MG_CLASS(LoseLiveWindow, "Veltrane.App.Scenes.Game");

    // Authored.
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::Button> _loseButton;

    void Initialize() override;
    // The back key: back to the pause, as the close button.
    void Back();
};

} // namespace Veltrane::App::Scenes::Game
