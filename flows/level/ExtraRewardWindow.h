#pragma once

#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "gamedata/levels/Reward.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// One line a reward, in list order ("+120 coins").
std::string RewardLines(const std::vector<Reward>& rewards);

// The won level's rewards and the button that claims them.
class ExtraRewardWindow final : public Core::Window, public Core::IPrimaryAction {
    MG_CLASS(ExtraRewardWindow, "Veltrane.App.Scenes.Game");

    // Authored.
    Platform::Ref<Platform::Text> _rewardsText;
    Platform::Ref<Platform::Button> _claimButton;

    void Initialize() override;
    // One line per reward, in list order.
    void ShowRewards(const std::vector<Reward>& rewards);
    // The claim button (also for scripted runs).
    void Claim();

    Platform::Button* PrimaryAction() override { return _claimButton.Get(); }
};

} // namespace Veltrane::App::Scenes::Game
