#pragma once

#include "battle/time/TimeScaleManager.h"
#include "core/systempanels/AdResult.h"
#include "gamedata/GameData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/base/Clock.h"
#include "platform/base/EnumInfo.h"
#include "platform/di/Container.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

enum class SpeedUpButtonState : int { AdState = 0, SpeedUpAvailable = 1, SpeedUpEnableWithTimer = 2, SpeedUpEnableUnlimited = 3 };
MG_ENUM(SpeedUpButtonState, AdState, SpeedUpAvailable, SpeedUpEnableWithTimer, SpeedUpEnableUnlimited);

// Runs the battle clock faster: twice for 30 minutes of real time after a rewarded ad, six times
// for good once bought. The timed speed-up's end is saved, so it runs on between battles.
class SpeedUpButton final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(SpeedUpButton, "Veltrane.App.Scenes.Game");

    static constexpr int MultiplierBought = 6;
    static constexpr int MultiplierDefault = 2;
    static constexpr int BoosterDurationMinutes = 1800; // added as seconds: 30 minutes

    // Sets the button up.
    void Construct(std::shared_ptr<GameData> gameData, std::shared_ptr<TimeScaleManager> timeScaleManager,
                   std::shared_ptr<AnalyticsController> analyticsController,
                   std::optional<std::shared_ptr<Core::ShowRewardedAdServant>> showRewardedAdServant, Platform::IClock& clock,
                   Platform::CancellationToken cancellationToken);

    // Authored.
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Platform::Image> _background;
    Platform::Ref<Platform::Text> _speedText;
    Platform::Ref<Platform::Text> _timerText;
    Platform::Ref<Platform::GameObject> _adIcon;
    Platform::Ref<Platform::GameObject> _speedUpIcon;
    std::shared_ptr<Platform::Sprite> _enabledSprite;
    std::shared_ptr<Platform::Sprite> _disableSprite;

    SpeedUpButtonState State() const noexcept { return _speedUpButtonState; }
    bool SpeedUpEnabled() const noexcept {
        return _speedUpButtonState == SpeedUpButtonState::SpeedUpEnableWithTimer ||
               _speedUpButtonState == SpeedUpButtonState::SpeedUpEnableUnlimited;
    }
    void OnSpeedUpButtonClick();

private:
    void SetState(SpeedUpButtonState state);
    Platform::Task<> TryEnableSpeedUp();
    void StartBooster();
    Platform::Task<> TimerLoop(Platform::CancellationToken token);
    Platform::Task<> DurationLoop();
    void EndTimer();
    void ShowTimeLeft();

    std::shared_ptr<GameData> _gameData;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    std::shared_ptr<AnalyticsController> _analyticsController;
    std::shared_ptr<Core::ShowRewardedAdServant> _showRewardedAdServant;
    Platform::IClock* _clock = nullptr;
    Platform::CancellationToken _cancellationToken;
    SpeedUpButtonState _speedUpButtonState = SpeedUpButtonState::SpeedUpAvailable;
    // One timer display at a time: a new start cancels the one before.
    Platform::CancellationTokenSource _timerLoop;
    // The battle clock's hold while the speed-up's ad is up.
    PauseHandle _adPause;
    bool _durationLoopRunning = false;
};

} // namespace Veltrane::App::Scenes::Game
