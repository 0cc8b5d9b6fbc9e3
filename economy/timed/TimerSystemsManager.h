/*
 * Declares a scene component that brings the time validation, the daily reward and the lives
 * together on one panel. The two reward systems and the widgets are public references, while the
 * validator is passed to Construct and held privately. The private Wire methods split the set-up
 * into one part for each system and one for the buttons. The public commands take no arguments, so
 * a button or a debug command can call them directly.
 */
#pragma once

#include "economy/timed/DailyRewardSystemV2.h"
#include "economy/timed/LivesSystem.h"
#include "platform/base/Color.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/time/TimeValidationSystem.h"

#include <glm/vec3.hpp>
#include <string>

namespace Veltrane::App::TimeBased {

// The status panel of the timed rewards: the validation state, the daily streak and the lives,
// buttons to claim, spend and refill, and short notifications. Every reference is optional; a
// missing one turns off only what needs it.
class TimerSystemsManager final : public Platform::Component, public Platform::IInjectable {
public:
    MG_CLASS(TimerSystemsManager, "Veltrane.App.TimeBased");

    void Construct(Platform::Ref<Core::TimeValidator::TimeValidationSystem> validator);

    Platform::Ref<DailyRewardSystemV2> dailyRewardSystem;
    Platform::Ref<LivesSystem> livesSystem;
    Platform::Ref<Platform::Text> timeValidationStatusText;
    Platform::Ref<Platform::Text> currentTimeText;
    Platform::Ref<Platform::Button> forceValidateButton;
    Platform::Ref<Platform::Text> dailyRewardStatusText;
    Platform::Ref<Platform::Text> dailyRewardTimerText;
    Platform::Ref<Platform::Text> streakText;
    Platform::Ref<Platform::Button> claimDailyRewardButton;
    Platform::Ref<Platform::Button> showRewardsButton;
    Platform::Ref<Platform::Text> livesCountText;
    Platform::Ref<Platform::Text> livesTimerText;
    Platform::Ref<Platform::Text> livesStatusText;
    Platform::Ref<Platform::Button> useLiveButton;
    Platform::Ref<Platform::Button> refillLivesButton;
    Platform::Ref<Platform::Slider> livesProgressSlider;
    Platform::Ref<Platform::GameObject> notificationPanel;
    Platform::Ref<Platform::Text> notificationText;

    void ForceTimeValidation();
    void ClaimDailyReward();
    void UseLive();
    // Debug commands ("Show System Status", "Reset All Systems", "Test Notifications").
    void ShowSystemStatus();
    void ResetAllSystems();
    void TestNotifications();

    void ShowNotification(const std::string& message, const Platform::Color& color);

private:
    void Start() override;

    void WireTimeValidation();
    void WireDailyRewards();
    void WireLives();
    void WireButtons();
    // Static, so neither overload can reach the panel's state: the text to write is passed in each
    // time.
    static void SetText(const Platform::Ref<Platform::Text>& field, const std::string& text);
    static void SetText(const Platform::Ref<Platform::Text>& field, const std::string& text, const Platform::Color& color);
    // Takes the message and the color by value, because a coroutine keeps its parameters in its
    // own frame. With references, as in ShowNotification, they could dangle once the caller has
    // returned and the task is still suspended.
    Platform::Task<> Notify(std::string message, Platform::Color color);

    Platform::Ref<Core::TimeValidator::TimeValidationSystem> _validator;
};

} // namespace Veltrane::App::TimeBased
