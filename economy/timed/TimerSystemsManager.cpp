/*
 * Connects the lives, daily-reward and time-validation systems to the status panel. Start
 * subscribes to their values and events: values rewrite labels and button states, while events
 * become short notifications. Button clicks travel the other way, into calls on the systems, whose
 * results come back through the same subscriptions. Every system and widget is held by a Ref and
 * checked at use, so a part that is not set is skipped. Widget fields must be filled before Start,
 * because buttons and the slider are wired only if present then.
 */
#include "economy/timed/TimerSystemsManager.h"

#include "economy/timed/DailyReward.h"
#include "economy/timed/ScaleAnimation.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/reactive/Observable.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <tuple>

namespace Veltrane::App::TimeBased {

// Has to run before Start; with an empty reference the time labels are simply not wired.
void TimerSystemsManager::Construct(Platform::Ref<Core::TimeValidator::TimeValidationSystem> validator) {
    _validator = std::move(validator);
}

void TimerSystemsManager::Start() {
    WireTimeValidation();
    WireDailyRewards();
    WireLives();
    WireButtons();
    if (Platform::GameObject* panel = notificationPanel.Get()) {
        panel->SetActive(false);
    }
}

// An unset or destroyed label is ignored, so callers need no check of their own.
void TimerSystemsManager::SetText(const Platform::Ref<Platform::Text>& field, const std::string& text) {
    if (Platform::Text* label = field.Get()) {
        label->SetText(text);
    }
}

void TimerSystemsManager::SetText(const Platform::Ref<Platform::Text>& field, const std::string& text, const Platform::Color& color) {
    if (Platform::Text* label = field.Get()) {
        label->SetText(text);
        label->SetColor(color);
    }
}

void TimerSystemsManager::WireTimeValidation() {
    Core::TimeValidator::TimeValidationSystem* validator = _validator.Get();
    if (validator == nullptr) {
        return;
    }
    // This value drives the lasting status line; the separate state-changed event below drives the
    // passing notification.
    validator->IsValidated().Subscribe(*this, [this](bool valid) {
        if (valid) {
            SetText(timeValidationStatusText, "Время синхронизировано", TimedColors::Green);
        } else {
            SetText(timeValidationStatusText, "Синхронизация...", TimedColors::Yellow);
        }
    });
    validator->ServerTime().Subscribe(
        *this, [this](const Platform::DateTime& time) { SetText(currentTimeText, Platform::Format("Время сервера: {0:HH:mm:ss}", time)); });
    validator->OnValidationStateChanged().Subscribe(*this, [this](bool valid) {
        if (valid) {
            ShowNotification("Время успешно синхронизировано", TimedColors::Green);
        } else {
            ShowNotification("Ошибка синхронизации времени", TimedColors::Red);
        }
    });
}

void TimerSystemsManager::WireDailyRewards() {
    DailyRewardSystemV2* daily = dailyRewardSystem.Get();
    if (daily == nullptr) {
        return;
    }
    // The label and the claim button follow the same value, so they cannot disagree.
    daily->CanClaimToday().Subscribe(*this, [this](bool can) {
        if (can) {
            SetText(dailyRewardStatusText, "Награда доступна!", TimedColors::Green);
        } else {
            SetText(dailyRewardStatusText, "Награда получена", TimedColors::Grey);
        }
        if (Platform::Button* button = claimDailyRewardButton.Get()) {
            button->SetInteractable(can);
        }
    });
    daily->TimeUntilNextClaim().Subscribe(*this, [this](const Platform::TimeSpan& left) {
        SetText(dailyRewardTimerText, left <= Platform::TimeSpan::Zero()
                                          ? std::string("Доступно сейчас!")
                                          : Platform::Format("Следующая награда через: {0:hh\\:mm\\:ss}", left));
    });
    // The longest streak is read only when the current one is published, so a change of the
    // maximum alone does not redraw the label. It shows 0 if the system is gone.
    daily->CurrentStreak().Subscribe(*this, [this](int streak) {
        const DailyRewardSystemV2* system = dailyRewardSystem.Get();
        SetText(streakText, Platform::Format("Серия: {0} дней\nМакс.: {1} дней", streak, system != nullptr ? system->GetMaxStreak() : 0));
    });
    // The pair holds the reward first and the day second, while the message names the day first.
    daily->OnRewardClaimed().Subscribe(*this, [this](const DailyRewardSystemV2::ClaimedReward& claimed) {
        ShowNotification(
            Platform::Format("Получена награда дня {0}: {1} x{2}", claimed.second, claimed.first.rewardName, claimed.first.rewardAmount),
            TimedColors::Yellow);
    });
    daily->OnStreakBroken().Subscribe(*this, [this](int previous) {
        ShowNotification(Platform::Format("Серия прервана! Предыдущая серия: {0} дней", previous), TimedColors::Red);
    });
}

void TimerSystemsManager::WireLives() {
    LivesSystem* lives = livesSystem.Get();
    if (lives == nullptr) {
        return;
    }
    // Either count may change alone, so the two are combined and the text is built from the latest
    // of both. Three lives and two bonus lives give "Жизни: 3 (+2)"; without bonus lives the
    // bracket is dropped. A bonus life alone keeps the button enabled.
    Platform::CombineLatest(lives->CurrentLives(), lives->BonusLives()).Subscribe(*this, [this](const std::tuple<int32_t, int32_t>& count) {
        const auto [current, bonus] = count;
        SetText(livesCountText, Platform::Format("Жизни: {0}{1}", current, bonus > 0 ? Platform::Format(" (+{0})", bonus) : std::string()));
        if (Platform::Button* button = useLiveButton.Get()) {
            button->SetInteractable(current > 0 || bonus > 0);
        }
    });
    lives->TimeToNextLife().Subscribe(*this, [this](const Platform::TimeSpan& left) {
        SetText(livesTimerText, left <= Platform::TimeSpan::Zero() ? std::string("Жизни восстанавливаются...")
                                                                   : Platform::Format("Следующая жизнь через: {0:mm\\:ss}", left));
    });
    lives->IsRegenerating().Subscribe(*this, [this](bool regenerating) {
        if (regenerating) {
            SetText(livesStatusText, "Восстановление...", TimedColors::Yellow);
        } else {
            SetText(livesStatusText, "Полные жизни", TimedColors::Green);
        }
    });
    if (livesProgressSlider.Get() != nullptr) {
        Platform::CombineLatest(lives->CurrentLives(), lives->TimeToNextLife())
            .Subscribe(*this, [this](const std::tuple<int32_t, Platform::TimeSpan>& latest) {
                Platform::Slider* slider = livesProgressSlider.Get();
                const LivesSystem* system = livesSystem.Get();
                if (slider == nullptr || system == nullptr) {
                    return;
                }
                const auto [current, left] = latest;
                // The maximum is set before the value, so the value is placed on the current
                // scale.
                slider->SetMaxValue(static_cast<float>(system->config.maxLives));
                float value = static_cast<float>(current);
                // While a life is growing back the bar shows the part already regained. With 2
                // lives of 5, 30 minutes per life and 12 minutes left, it is 2 + 1 - 12 / 30 =
                // 2.6, and it nears 3 as the time runs out. At full lives or with no time left the
                // whole count is shown; the last condition avoids a division by zero.
                if (current < system->config.maxLives && left > Platform::TimeSpan::Zero() &&
                    system->config.lifeRegenerationTimeMinutes > 0) {
                    value = static_cast<float>(current + 1 - left.TotalMinutes() / system->config.lifeRegenerationTimeMinutes);
                }
                slider->SetValue(value);
            });
    }
    lives->OnLifeLost().Subscribe(*this, [this](int32_t remaining) {
        ShowNotification(Platform::Format("Жизнь использована. Осталось: {0}", remaining), TimedColors::Red);
    });
    lives->OnLifeGained().Subscribe(
        *this, [this](int32_t total) { ShowNotification(Platform::Format("Жизнь восстановлена! Всего: {0}", total), TimedColors::Cyan); });
}

void TimerSystemsManager::WireButtons() {
    if (Platform::Button* button = forceValidateButton.Get()) {
        button->OnClick().Subscribe(*this, [this](const Platform::Unit&) { ForceTimeValidation(); });
    }
    if (Platform::Button* button = claimDailyRewardButton.Get()) {
        // The condition is checked again at the click, independent of whether the button was
        // disabled in time.
        button->OnClick()
            .Where([this](const Platform::Unit&) {
                const DailyRewardSystemV2* daily = dailyRewardSystem.Get();
                return daily != nullptr && daily->CanClaimToday().Value();
            })
            .Subscribe(*this, [this](const Platform::Unit&) { ClaimDailyReward(); });
    }
    if (Platform::Button* button = showRewardsButton.Get()) {
        button->OnClick().Subscribe(*this, [this](const Platform::Unit&) {
            if (DailyRewardSystemV2* daily = dailyRewardSystem.Get()) {
                daily->ShowRewardPanel();
            }
        });
    }
    if (Platform::Button* button = useLiveButton.Get()) {
        button->OnClick().Subscribe(*this, [this](const Platform::Unit&) { UseLive(); });
    }
    if (Platform::Button* button = refillLivesButton.Get()) {
        button->OnClick().Subscribe(*this, [this](const Platform::Unit&) {
            if (LivesSystem* lives = livesSystem.Get()) {
                lives->RefillLives();
            }
        });
    }
}

// The check runs as a task of the validator, not of this component. The message only announces the
// attempt; its outcome is reported by the subscription in WireTimeValidation.
void TimerSystemsManager::ForceTimeValidation() {
    if (Core::TimeValidator::TimeValidationSystem* validator = _validator.Get()) {
        Platform::StartTask(*validator, validator->ValidateTimeAsync());
    }
    ShowNotification("Принудительная синхронизация времени...", TimedColors::Blue);
}

// Started as a task of the daily system. Nothing is shown here, as a successful claim is announced
// through OnRewardClaimed.
void TimerSystemsManager::ClaimDailyReward() {
    if (DailyRewardSystemV2* daily = dailyRewardSystem.Get()) {
        Platform::StartTask(*daily, daily->ClaimDailyRewardAsync());
    }
}

// Only a refusal is reported here; a life that was used is announced by the OnLifeLost
// subscription. Without a lives system nothing happens.
void TimerSystemsManager::UseLive() {
    LivesSystem* lives = livesSystem.Get();
    if (lives != nullptr && !lives->ConsumeLife()) {
        ShowNotification("Нет доступных жизней!", TimedColors::Red);
    }
}

// Writes a snapshot to the log without changing anything. With no validator the time counts as not
// validated and a default DateTime is printed.
void TimerSystemsManager::ShowSystemStatus() {
    Platform::Log::Info("=== Timer Systems Status ===");
    const Core::TimeValidator::TimeValidationSystem* validator = _validator.Get();
    Platform::Log::Info(Platform::Format("Time Validated: {0}", validator != nullptr && validator->IsTimeValid()));
    Platform::Log::Info(
        Platform::Format("Server Time: {0}", validator != nullptr ? validator->ServerTime().Value() : Platform::DateTime()));
    if (const DailyRewardSystemV2* daily = dailyRewardSystem.Get()) {
        Platform::Log::Info(Platform::Format("Daily Reward - Can Claim: {0}", daily->CanClaimToday().Value()));
        Platform::Log::Info(Platform::Format("Daily Reward - Streak: {0}", daily->CurrentStreak().Value()));
    }
    if (const LivesSystem* lives = livesSystem.Get()) {
        Platform::Log::Info(Platform::Format("Lives - Current: {0}", lives->CurrentLives().Value()));
        Platform::Log::Info(Platform::Format("Lives - Regenerating: {0}", lives->IsRegenerating().Value()));
        Platform::Log::Info(Platform::Format("Lives - Total: {0}", lives->GetTotalLives()));
    }
}

// Reaches the two systems this manager refers to, each reset only if it is present.
void TimerSystemsManager::ResetAllSystems() {
    if (DailyRewardSystemV2* daily = dailyRewardSystem.Get()) {
        daily->DebugResetRewards();
    }
    if (LivesSystem* lives = livesSystem.Get()) {
        lives->DebugResetData();
    }
    ShowNotification("Все системы сброшены", TimedColors::Yellow);
}

void TimerSystemsManager::TestNotifications() { ShowNotification("Тестовое уведомление", TimedColors::Magenta); }

// Needs both the panel and its text; with either missing the message is dropped.
void TimerSystemsManager::ShowNotification(const std::string& message, const Platform::Color& color) {
    if (notificationPanel.Get() == nullptr || notificationText.Get() == nullptr) {
        return;
    }
    StartTask(Notify(message, color));
}

// The arguments are taken by value because the task goes on after the caller has returned, when a
// reference to a temporary message would be dangling.
Platform::Task<> TimerSystemsManager::Notify(std::string message, Platform::Color color) {
    // Not queued: a later one replaces the text, and each hides the panel when its own time is up.
    SetText(notificationText, message, color);
    // The panel may be destroyed during any of the waits below, so it is fetched from this Ref
    // again after each one.
    Platform::Ref<Platform::GameObject> panel = notificationPanel;
    if (Platform::GameObject* object = panel.Get()) {
        object->SetActive(true);
        // Scaled to zero as soon as it is switched on, so it is not drawn at full size before the
        // growth starts.
        object->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    // One notification lasts about 3.5 seconds: 0.3 growing, 3 standing and 0.2 shrinking.
    co_await ScaleAnimation::Run(panel, glm::vec3(0.0f), glm::vec3(1.0f), 0.3f);
    co_await Platform::Delay(3.0);
    if (Platform::GameObject* object = panel.Get()) {
        // Shrinks from the scale it has now and not from 1, since another notification may have
        // changed it meanwhile; this avoids a jump.
        co_await ScaleAnimation::Run(panel, object->GetTransform().LocalScale(), glm::vec3(0.0f), 0.2f);
    }
    if (Platform::GameObject* object = panel.Get()) {
        object->SetActive(false);
    }
}

} // namespace Veltrane::App::TimeBased
