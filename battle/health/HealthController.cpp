/*
 * Holds the wall's health and drives its panel, its regeneration and the loss of the battle.
 * Initialize sets the starting value and then follows changes of the maximum. A strike that leaves
 * the wall standing, or a revive, restarts a delay in battle time, after which Heal adds health
 * tick by tick until the wall is full. One cancellation source, linked to the scene's token,
 * covers both the delay and the ticks, so a new strike interrupts either.
 */
#include "battle/health/HealthController.h"

#include "battle/health/IPlayerHealthCollector.h"
#include "battle/health/IPlayerRepairCollector.h"
#include "battle/session/SessionManager.h"
#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/base/Format.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Veltrane::App::Scenes::Game {

void HealthPanel::UpdateProgress(float currentLives, float maxLives) {
    if (Platform::Text* text = _livesText.Get()) {
        // Cut, not rounded: 99.7 shows as 99.
        text->SetText(std::to_string(static_cast<long long>(std::trunc(currentLives))));
    }
    if (Platform::Slider* slider = _progressSlider.Get()) {
        // Without a positive maximum the bar is empty, which avoids a division by zero.
        slider->SetValue(maxLives > 0.0f ? currentLives / maxLives : 0.0f);
    }
}

void HealthController::Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, Platform::CancellationToken cancellationToken,
                                 std::optional<Platform::Ref<HealthPanel>> healthPanel, std::shared_ptr<SessionManager> sessionManager,
                                 std::shared_ptr<IPlayerHealthCollector> sessionPlayerHealthCollector,
                                 std::shared_ptr<IPlayerRepairCollector> sessionPlayerRepairCollector,
                                 std::optional<std::shared_ptr<TweenTextFXController>> tweenTextFXController) {
    _tweenTextFXController = tweenTextFXController.value_or(nullptr);
    _timeScaleManager = std::move(timeScaleManager);
    _sceneToken = std::move(cancellationToken);
    _healthPanel = healthPanel.value_or(Platform::Ref<HealthPanel>());
    _sessionManager = std::move(sessionManager);
    _healthCollector = std::move(sessionPlayerHealthCollector);
    _repairCollector = std::move(sessionPlayerRepairCollector);
}

float HealthController::MaxLiveValue() const { return _healthCollector ? _healthCollector->GetTotalHealth().Value() : 0.0f; }

void HealthController::Initialize(std::optional<float> initialHealth) {
    const float max = MaxLiveValue();
    float health = max;
    // A missing, zero, negative or non-finite value starts the wall at full health; a larger one
    // is cut, so 150 with a maximum of 100 gives 100.
    if (initialHealth && *initialHealth > 0.0f && std::isfinite(*initialHealth)) {
        health = std::min(*initialHealth, max);
    }
    Health.Value(health);
    _cachedMaxHealth = max;
    Show(health);
    _livesUpdated.OnNext({HealthUpdateType::Initialize, health});
    if (_healthCollector) {
        // The current value arrives at once and is the one just taken.
        _maxSubscription = _healthCollector->GetTotalHealth().Skip(1).Subscribe([this](float) { OnMaxChanged(); });
    }
}

void HealthController::OnMaxChanged() {
    const float max = MaxLiveValue();
    // Whole parts are compared, as the panel shows them. A wall at 100 of 100 follows a new
    // maximum of 120 to 120, while one at 60 stays at 60.
    if (std::trunc(Health.Value()) == std::trunc(_cachedMaxHealth)) {
        Health.Value(max);
    }
    // Updated only now, since the test above needs the old maximum.
    _cachedMaxHealth = max;
    Show(Health.Value());
}

void HealthController::Show(float value) {
    if (HealthPanel* panel = _healthPanel.Get()) {
        panel->UpdateProgress(value, MaxLiveValue());
    }
}

void HealthController::AddHealth(HealthUpdateType healthUpdateType, float count, bool) {
    Health.Value(Health.Value() + count);
    if (healthUpdateType == HealthUpdateType::Healing) {
        // A tick never shows or reports more than the wall holds.
        Health.Value(std::clamp(Health.Value(), 0.0f, std::max(0.0f, MaxLiveValue())));
    }
    Show(Health.Value());
    _livesUpdated.OnNext({healthUpdateType, Health.Value()});
    if (healthUpdateType == HealthUpdateType::ReviveLives) {
        StartHealTimer();
    }
}

void HealthController::RemoveLives(int count) {
    // A fallen wall ignores further strikes, so Fail is called once per fall until health is added
    // again.
    if (Health.Value() <= 0.0f) {
        return;
    }
    Health.Value(Health.Value() - static_cast<float>(count));
    // A strike on the wall ends the kill streak.
    if (_tweenTextFXController) {
        _tweenTextFXController->ClearProgress();
    }
    if (Health.Value() <= 0.0f) {
        Health.Value(0.0f);
        // No heal loop may lift a fallen wall.
        if (_healCancellationTokenSource) {
            _healCancellationTokenSource->Cancel();
        }
        if (_sessionManager) {
            _sessionManager->Fail(App::FailType::Death);
        }
    } else {
        StartHealTimer();
    }
    Show(Health.Value());
}

void HealthController::StartHealTimer() {
    // Cancelling the old source stops a waiting timer or a running heal, so each strike makes the
    // wall wait the full delay again.
    if (_healCancellationTokenSource) {
        _healCancellationTokenSource->Cancel();
        _healCancellationTokenSource->Dispose();
    }
    _healCancellationTokenSource = Platform::CancellationTokenSource::CreateLinked({_sceneToken});
    _life.StartTask(HealTimer(_healCancellationTokenSource->Token()));
}

Platform::Task<> HealthController::HealTimer(Platform::CancellationToken token) {
    if (!_timeScaleManager || !_repairCollector) {
        co_return;
    }
    try {
        // The pair's first value is the delay before healing starts; its second is the rate that
        // Heal uses.
        co_await GameUtils::Wait(_repairCollector->PlayerTotalRepair().first, _timeScaleManager->DeltaTime, token);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    // The flag keeps a second loop from doubling the rate, and a full wall needs none.
    if (!_isHealing && Health.Value() < MaxLiveValue()) {
        _isHealing = true;
        _life.StartTask(Heal(token));
    }
}

Platform::Task<> HealthController::Heal(Platform::CancellationToken token) {
    // Rate times interval: a rate of 10 with an interval of 0.5 would add 5 per tick. It is read
    // once, so a changed rate counts from the next loop.
    const float perTick = _repairCollector->PlayerTotalRepair().second * HealInterval;
    try {
        while (Health.Value() < MaxLiveValue()) {
            co_await GameUtils::Wait(HealInterval, _timeScaleManager->DeltaTime, token);
            AddHealth(HealthUpdateType::Healing, perTick, false);
        }
    } catch (const Platform::OperationCanceledException&) {}
    // Reached after a cancellation too; left set, the flag would block all later healing.
    _isHealing = false;
}

void HealthController::Dispose() {
    if (_healCancellationTokenSource) {
        _healCancellationTokenSource->Cancel();
        _healCancellationTokenSource->Dispose();
        // The empty pointer makes a second Dispose skip this block.
        _healCancellationTokenSource.reset();
    }
    _maxSubscription.Dispose();
    _life.End();
}

} // namespace Veltrane::App::Scenes::Game
