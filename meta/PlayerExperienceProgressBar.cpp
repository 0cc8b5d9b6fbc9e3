/*
 * Shows the player's level and the progress within it. Construct hands over the config and the
 * data, Initialize subscribes to the experience state, and each change runs UpdateUI, which passes
 * the current state to ChangeTextAmount for the slider and the two texts.
 */
#include "meta/PlayerExperienceProgressBar.h"

#include "platform/base/Format.h"

namespace Veltrane::App {

void PlayerExperienceProgressBar::Construct(std::shared_ptr<PlayerExperienceConfig> playerExperienceConfig,
                                            std::shared_ptr<PlayerData> playerData) {
    _playerExperienceConfig = std::move(playerExperienceConfig);
    _playerData = std::move(playerData);
}

void PlayerExperienceProgressBar::Initialize() {
    if (_playerData == nullptr) {
        return;
    }
    // The flag keeps a second Initialize from subscribing twice; it just redraws.
    if (!_following) {
        _following = true;
        // The property answers at once, which draws the bar.
        _playerData->PlayerExperienceState.Subscribe(*this, [this](const ExperienceState&) { UpdateUI(); });
        return;
    }
    UpdateUI();
}

void PlayerExperienceProgressBar::UpdateUI() {
    if (_playerData == nullptr) {
        return;
    }
    const ExperienceState state = _playerData->PlayerExperienceState.Value();
    ChangeTextAmount(state.ExpCount, state.StageNumber);
}

void PlayerExperienceProgressBar::ChangeTextAmount(int64_t targetValue, int32_t stage) {
    if (_playerExperienceConfig == nullptr) {
        return;
    }
    const std::optional<int64_t> min = stage <= 0 ? std::optional<int64_t>(0) : _playerExperienceConfig->GetMinExpCount(stage);
    const std::optional<int64_t> max = _playerExperienceConfig->GetMaxExpCount(stage);
    if (!min || !max) {
        return;
    }
    // In a stage from 101 to 250, 176 experience gives a current of 75 and a width of 149, shown
    // as 75/150. The added 1 counts both ends of the range; stage 0 starts at 0 and needs none.
    const int64_t current = targetValue - *min;
    const int64_t width = *max - *min;
    if (Platform::Slider* slider = _progressSlider.Get()) {
        // A stage one value wide would divide by zero, so its bar is drawn full.
        slider->SetValue(width > 0 ? static_cast<float>(current) / static_cast<float>(width) : 1.0f);
    }
    if (Platform::Text* text = _expCountText.Get()) {
        text->SetText(Platform::Format(ExpCountPattern, current, stage <= 0 ? width : width + 1));
    }
    if (Platform::Text* text = _stageText.Get()) {
        text->SetText(std::to_string(stage + 1));
    }
}

} // namespace Veltrane::App
