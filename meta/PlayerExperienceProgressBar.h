#pragma once

#include "gamedata/PlayerData.h"
#include "meta/PlayerExperienceConfig.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>

namespace Veltrane::App {

// The player level on the home screen: the level shown from 1, the experience into it over the
// level's span, and a bar of the same.
class PlayerExperienceProgressBar final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(PlayerExperienceProgressBar, "Veltrane.App");

    static constexpr const char* ExpCountPattern = "{0}/{1}";

    void Construct(std::shared_ptr<PlayerExperienceConfig> playerExperienceConfig, std::shared_ptr<PlayerData> playerData);

    // Draws the saved state, and again at each of its changes for as long as the bar lives.
    void Initialize();
    void UpdateUI();
    // The bar of `stage` at cumulative experience `targetValue`; a stage without a range leaves it.
    void ChangeTextAmount(int64_t targetValue, int32_t stage);

    // Authored.
    Platform::Ref<Platform::Text> _stageText;
    Platform::Ref<Platform::Text> _expCountText;
    Platform::Ref<Platform::Slider> _progressSlider;

private:
    std::shared_ptr<PlayerExperienceConfig> _playerExperienceConfig;
    std::shared_ptr<PlayerData> _playerData;
    bool _following = false;
};

} // namespace Veltrane::App
